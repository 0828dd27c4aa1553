/*
 * Draws one university's result page for one of five races, picking the race's row in
 * SUMMARY_RACES by its race id. Qualifiers get a team line and the university's runners by place.
 * Ekidens get one row per section with the passing place, the runner, his section place and his
 * time. Both layouts read universities_snapshot and runners_snapshot and overwrite the shared
 * order and key arrays with each ranking. The ekiden layout adds segment times to the team times
 * section by section and reranks after each section, so the sections must be taken in order from
 * the first. show_last_race_summary first checks participation in the live universities and shows
 * a notice when the university did not take part.
 */
#include "screens/last_race_summary.h"

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/saturating.h"
#include "core/state.h"
#include "core/team_rankings.h"
#include "plat.h"
#include "ui/formats.h"
#include "ui/message_page.h"
#include "ui/season_frame.h"

// One race's page: the title format and member pointers to where its history and results live, so
// one drawing path serves all five races.
struct summary_race {
    int race_id = 0;
    const char* title = nullptr;          // the archived year (and the next one), the live name
    int title_x = 300;
    // When 1, the title gets the archive year and the year after it, filling the two %d of the
    // qualifier title.
    int title_names_next_year = 0;        // the New Year qualifier closes the season before
    event_history university_record::*history = nullptr;
    race_history runner_record::*results = nullptr;
    // Set only for the ekidens; the qualifiers leave it null and carry a team_line instead.
    int32_t university_record::*taking_part = nullptr;   // the ekidens' flag in the archive
    const char* team_line = nullptr;      // the qualifiers' team place and total
    // The most runner rows drawn: 12 or 8.
    int runner_rows = 0;                  // the qualifiers' runners counted
};

static const summary_race SUMMARY_RACES[5] = {
    {.race_id = RACE_OCTOBER_EKIDEN,
     .title = "%d年10月駅伝　%.12s 結果概要",
     .history = &university_record::october_history,
     .results = &runner_record::october_ekiden,
     .taking_part = &university_record::in_october},
    {.race_id = RACE_NOVEMBER_EKIDEN,
     .title = "%d年11月駅伝　%.12s 結果概要",
     .history = &university_record::november_history,
     .results = &runner_record::november_ekiden,
     .taking_part = &university_record::in_november},
    {.race_id = RACE_NEW_YEAR_EKIDEN,
     .title = "%d年正月駅伝　%.12s 結果概要",
     .history = &university_record::new_year_history,
     .results = &runner_record::new_year_ekiden,
     .taking_part = &university_record::in_new_year},
    {.race_id = RACE_NEW_YEAR_QUALIFIER,
     .title = "%d年に行われた%d年正月駅伝予選　%.12s 結果概要",
     .title_x = 200,
     .title_names_next_year = 1,
     .history = &university_record::new_year_qualifier_history,
     .results = &runner_record::new_year_qualifier,
     .team_line = "上位10人合計%2d位 %d時間%02d分%02d秒",
     .runner_rows = 12},
    {.race_id = RACE_NOVEMBER_QUALIFIER,
     .title = "%d年11月駅伝予選　%.12s 結果概要",
     .title_x = 200,
     .history = &university_record::november_qualifier_history,
     .results = &runner_record::november_qualifier,
     .team_line = "8人合計%2d位 %d時間%02d分%02d秒",
     .runner_rows = 8},
};

// Null for any race id that is not one of the five.
static const summary_race* summary_race_of(int race_id) {
    for (const summary_race& race : SUMMARY_RACES)
        if (race.race_id == race_id) return &race;
    return nullptr;
}

static bool valid_university(int u) { return u >= 0 && u < UNIVERSITY_COUNT; }

int university_took_part(int university, int race_id) {
    const summary_race* race = summary_race_of(race_id);
    // A race history whose first rank is -1 counts as not taking part; an unknown race or a
    // university out of range answers 0.
    return race && valid_university(university) && (universities[university].*race->history).rank[0] != -1;
}

// The format takes a place, then hours, minutes and seconds; for example, 3725 whole seconds shows
// as 1, 02 and 05.
static void draw_hours(int x, int y, const char* format, int place, double seconds) {
    const int t = whole_seconds(seconds);
    plat_draw_formatted(x, y, grey(), font_normal, format, place, t / 3600, t % 3600 / 60, t % 60);
}

// ---- qualifiers ------------------------------------------------------------------------------

static void draw_qualifier_summary(const summary_race& race, int u) {
    const event_history& h = universities_snapshot[u].*race.history;
    // Ranks are kept from 0, so 1 is added for display, saturating so the sum cannot overflow.
    draw_hours(200, 80, race.team_line, saturating_add(h.rank[0], 1), h.team_time[0]);
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        const runner_record& r = runners_snapshot[i];
        const race_history& result = r.*race.results;
        runner_order[i] = i;
        // The university's runners with history entry 0 are keyed by their place, and every other
        // runner by NO_TIME_D, so they sort after them.
        runner_sort_keys[i] = r.university == u && history_entry(r, result) == 0 ? history_place(r, result) : NO_TIME_D;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
    // Only the university's own runners have rows (fewer than the count leave the rest empty).
    for (int k = 0; k < race.runner_rows && runner_sort_keys[k] < NO_TIME_D; ++k) {
        const int y = 140 + 30 * k;
        const runner_record& r = runners_snapshot[runner_order[k]];
        // The time shown is the runner's own time from the race's history.
        const int t = whole_seconds(history_time(r, r.*race.results));
        plat_draw_formatted(200, y, grey(), font_normal, "%3d位",
                            saturating_add(history_place(r, r.*race.results), 1));
        plat_draw_formatted(300, y, grey(), font_normal, "%.12s(%d)", r.name, r.grade);
        plat_draw_formatted(500, y, grey(), font_normal, "%d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
    }
}

// ---- ekidens ---------------------------------------------------------------------------------

struct section_row {
    int passing_place;
    int runner;            // row of runners_snapshot, -1 none
    int section_place;
    double section_time;
};

// Clamps a value into 0..high; for example, clamped(-3, 10) is 0 and clamped(12, 10) is 10.
static int clamped(int value, int high) { return value < 0 ? 0 : value > high ? high : value; }

// The teams' elapsed times after section l (the earlier sections already added) and the
// university's passing place there.
static int passing_place_after(int l, int length, int u) {
    // team_time carries over from the calls for earlier sections, which draw_ekiden_summary makes
    // for l = 0, 1, 2 and so on, so the keys are totals up to section l.
    for (int v = 0; v < UNIVERSITY_COUNT; ++v) {
        university_record& uni = universities_snapshot[v];
        for (int w = 0; w < length; ++w) uni.team_time += uni.segment_times[l][w];
        university_order[v] = v;
        university_sort_keys[v] = uni.team_time;
    }
    rank_ascending(university_order, university_sort_keys, UNIVERSITY_COUNT);
    // The position is counted from 0; the row shows it plus 1.
    return university_position(u);
}

// The runners of section l by their section time; the university's runner with his place.
static void rank_section(const summary_race& race, int l, int length, int u, section_row* row) {
    // The row stays at -1 until a runner of the university on section l is found, and only the
    // first one found is taken.
    row->runner = -1;
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        runner_record& r = runners_snapshot[i];
        runner_order[i] = i;
        // Runners who did not run section l keep NO_TIME_D and rank after all who did.
        r.section_elapsed = NO_TIME_D;
        if (history_entry(r, r.*race.results) == l) {
            const double* splits = split_times_of(r);
            r.section_elapsed = 0;
            // A runner's section time is the sum of his first length split times.
            for (int w = 0; w < length; ++w) r.section_elapsed += splits[w];
            if (row->runner < 0 && r.university == u) row->runner = i;
        }
        runner_sort_keys[i] = r.section_elapsed;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
    // With no runner the place is 0, and the row is skipped when drawn.
    row->section_place = row->runner >= 0 ? runner_position(row->runner) : 0;
    row->section_time = row->runner >= 0 ? runners_snapshot[row->runner].section_elapsed : NO_TIME_D;
}

static void draw_ekiden_summary(const summary_race& race, int u) {
    // The archive's section count and section lengths are clamped so that rows and segment_times
    // stay within bounds.
    const int sections = clamped(archive_section_count, MAX_SECTIONS);
    // Teams taking part start at 0 and all others at NO_TIME_D, which places the others last in
    // every passing ranking.
    for (university_record& uni : universities_snapshot) uni.team_time = uni.*race.taking_part == 1 ? 0 : NO_TIME_D;
    section_row rows[MAX_SECTIONS];
    for (int l = 0; l < sections; ++l) {
        const int length = clamped(archive_section_lengths[l], MAX_STEPS);
        rows[l].passing_place = passing_place_after(l, length, u);
        rank_section(race, l, length, u, &rows[l]);
    }
    // The overall line uses the passing place after the last section, and it is not drawn when
    // there are no sections.
    if (sections > 0)
        draw_hours(200, 80, "総合%2d位 %d時間%02d分%02d秒", rows[sections - 1].passing_place + 1,
                   universities_snapshot[u].team_time);
    plat_draw_text(200, 110, "通過順位　選手名(学年)　区間順位　区間走破タイム", grey(), font_normal);
    for (int l = 0; l < sections; ++l) {
        const int y = 140 + 30 * l;
        plat_draw_formatted(200, y, grey(), font_normal, "%2d区", l + 1);
        plat_draw_formatted(250, y, grey(), font_normal, "%2d位", rows[l].passing_place + 1);
        // A section without the university's runner shows only its number and the passing place.
        if (rows[l].runner < 0) continue;
        const runner_record& r = runners_snapshot[rows[l].runner];
        const int t = whole_seconds(rows[l].section_time);
        plat_draw_formatted(300, y, grey(), font_normal, "%.12s(%d)", r.name, r.grade);
        plat_draw_formatted(450, y, grey(), font_normal, "%2d位", rows[l].section_place + 1);
        plat_draw_formatted(500, y, grey(), font_normal, "%d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
    }
}

// ---- the page --------------------------------------------------------------------------------

void draw_last_race_summary(int university, int race_id) {
    plat_clear_screen();
    draw_back_button();
    const summary_race* race = summary_race_of(race_id);
    // An unknown race or university draws only the back button.
    if (race && valid_university(university)) {
        const char* name = universities[university].name;
        if (race->title_names_next_year)
            plat_draw_formatted(race->title_x, 50, grey(), font_normal, race->title, archive_year,
                                saturating_add(archive_year, 1), name);
        else
            plat_draw_formatted(race->title_x, 50, grey(), font_normal, race->title, archive_year, name);
        // A team_line selects the qualifier layout; otherwise the ekiden layout is used.
        if (race->team_line) draw_qualifier_summary(*race, university);
        else draw_ekiden_summary(*race, university);
    }
    plat_flip_screen();
}

void show_last_race_summary(int university, int race_id) {
    // Participation is judged on the live universities, and when the university did not take part
    // a notice waits for any key instead of showing the page.
    if (!university_took_part(university, race_id)) {
        show_message_page({{400, 300, "前回大会は出場していません"}, {400, 500, "Hit Any Key"}}, WAIT_KEY);
        return;
    }
    // Otherwise the page is handed to run_back_page, with draw_last_race_summary as its drawing
    // function.
    run_back_page(draw_last_race_summary, university, race_id);
}
