// The New Year qualifier and the student half marathon: road half marathons on the one road-race
// engine, every runner on his own clock. The qualifier sums each team's ten leading runners
// step by step and plays itself back on a strip; the student half is an individual race with
// fame for the first eight of school years 1 to 3.
#include <cstring>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/saturating.h"
#include "core/state.h"
#include "entry/course_file.h"
#include "entry/course_pages.h"
#include "plat.h"
#include "race/archive.h"
#include "race/ekiden_results.h"
#include "race/fame_table.h"
#include "race/live/live_view.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "race/record_tables.h"
#include "race/road_race.h"
#include "ui/formats.h"
#include "ui/input.h"

// One pack gap in seconds for each stage of a step, read as gaps[stage] in update_packs. A runner
// joins the pack ahead when his order time is less than this gap behind the pack head's.
#define QUALIFIER_GAPS {1.5, 1.0, 0.5}
// One range for each stage, read as chance_range[stage]. A draw from plat_random(range) is
// compared with a runner's willpower to decide a break or a drop, so a larger range makes both
// less likely.
#define QUALIFIER_CHANCES {9999, 999, 199}

// Leading-runner scoring makes every step add up each taking-part team's first
// NEW_YEAR_QUALIFIER_COUNTED runners in race order. own_clock_order ranks runners by their own
// section_elapsed rather than a team clock, since all start together.
const road_event new_year_qualifier_event = {
    .folder = "yosen01",
    .race_id = RACE_NEW_YEAR_QUALIFIER,
    .required_sections = 1,
    .history = &runner_record::new_year_qualifier,
    .taking_part = &university_record::in_new_year_qualifier,
    .team_history = &university_record::new_year_qualifier_history,
    .pack_gap_first_section = QUALIFIER_GAPS,
    .pack_gap_other_sections = QUALIFIER_GAPS,
    .chance_range = QUALIFIER_CHANCES,
    .fatigue = 25,
    .archive = ARCHIVE_NEW_YEAR_QUALIFIER,
    .team_scoring = TEAMS_LEADING_RUNNERS,
    .team_counted = NEW_YEAR_QUALIFIER_COUNTED,
    .own_clock_order = 1,
};

// With no taking_part or team_history and with TEAMS_NONE, start_road_race leaves university times
// alone and no team result is kept. fame_path makes prepare_race read the fame awarded for each
// place.
const road_event student_half_event = {
    .folder = "half03",
    .required_sections = 1,
    .history = &runner_record::student_half,
    .pack_gap_first_section = QUALIFIER_GAPS,
    .pack_gap_other_sections = QUALIFIER_GAPS,
    .chance_range = QUALIFIER_CHANCES,
    .fatigue = 25,
    .fame_path = "data/meisei/half03.txt",
    .fame_name = "half03.txt",
    .archive = ARCHIVE_STUDENT_HALF,
    .team_scoring = TEAMS_NONE,
    .own_clock_order = 1,
};

// ---- results shared by the two half marathons ---------------------------------------------

static int finisher_slots[RUNNER_COUNT];
// Parallel to finisher_slots: entry k is the time of the k-th finisher, and both are filled in
// finishing order.
static double finisher_times[RUNNER_COUNT];

// Runs after record_road_section_results has put runner_order in finishing order. Finishers are
// collected in that order, so record_track_results gets the order its rules need, while personal
// bests are applied in slot order.
void record_half_marathon_results(const road_event& event, int s) {
    record_road_section_results(event, s);   // runner_order and places
    int count = 0;
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        const runner_record& r = runners[runner_order[i]];
        // Only runners on the road this section count, so count ends as the number of finishers.
        if (r.race_running != 1) continue;
        finisher_slots[count] = runner_order[i];
        // The time for the current school year, summed step by step in store_step.
        finisher_times[count++] = (r.*event.history).time[r.grade - 1];
    }
    clear_personal_best_list();
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_record& r = runners[slot];
        if (r.race_running != 1) continue;
        // The time is handed over in whole seconds, because record_seconds truncates: 3725.9 s
        // becomes 3725.
        apply_personal_best(r, slot, record_seconds((r.*event.history).time[r.grade - 1]),
                            &runner_record::recent_half, &runner_record::recent_half_date,
                            &runner_record::best_half, &runner_record::best_half_date);
    }
    // An equal time later in the list ranks below an earlier finisher's, so finishing order
    // decides ties.
    record_track_results(DISTANCE_HALF, finisher_slots, finisher_times, count);
}

// ---- the race, up to its results ---------------------------------------------------------

static int32_t fame_to_award[UNIVERSITY_COUNT];
// Set to 1 for a team that cannot finish. It is cleared at each simulation and read by
// record_team_results and by the passing rule.
static int team_unfinished[UNIVERSITY_COUNT];

// Course, fame file and archive are checked before any state of the race changes.
static int prepare_race(const road_event& event) {
    // Every failure returns 0 before simulate runs. A wrong section count or an unreadable fame
    // file also shows the file name and sets MODE_QUIT.
    if (!load_course_profile(event.folder)) return 0;
    // Both half marathons must have exactly one section, as required_sections says.
    if (course_section_count != event.required_sections) {
        show_read_failure("kukansuu.txt");
        game_mode = MODE_QUIT;
        return 0;
    }
    // Only the student half has a fame_path. The qualifier's is left null by its designated
    // initializer, so the read is skipped.
    if (event.fame_path && !read_fame_table_file(event.fame_path, fame_to_award)) {
        show_read_failure(event.fame_name);
        game_mode = MODE_QUIT;
        return 0;
    }
    if (!check_archive_writable(archive_kinds[event.archive])) {
        game_mode = MODE_QUIT;
        return 0;
    }
    return 1;
}

// A taking-part team with fewer runners on the road than it counts does not finish.
static void note_short_teams(const road_event& event) {
    // Counts the runners on the road this section, per university.
    int on_road[UNIVERSITY_COUNT] = {};
    for (const runner_record& r : runners)
        if (r.race_running == 1) ++on_road[r.university];
    // A team with, say, 9 runners on the road against 10 counted can never complete a step's
    // segment time. So it is marked unfinished here, before the section runs.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i)
        if (universities[i].*event.taking_part == 1 && on_road[i] < event.team_counted) team_unfinished[i] = 1;
}

// Returns 0 when run_road_section stops on a quit, leaving runners and teams as far as the race
// got. The unfinished marks are cleared first, so none carry over from an earlier holding.
static int simulate(const road_event& event) {
    for (int& unfinished : team_unfinished) unfinished = 0;
    start_road_race(event);
    for (int s = 0; s < course_section_count; ++s) {
        start_road_section(event, s);
        if (event.team_scoring == TEAMS_LEADING_RUNNERS) note_short_teams(event);
        if (!run_road_section(event, s)) return 0;
        record_half_marathon_results(event, s);
    }
    return 1;
}

static int write_archive(const road_event& event) {
    // A failed write sets MODE_QUIT, and only a successful write lets fatigue and passing follow.
    if (write_race_archive(archive_kinds[event.archive])) return 1;
    game_mode = MODE_QUIT;
    return 0;
}

// ---- New Year qualifier --------------------------------------------------------------------

// Only a team that took part and finished passes; the seeds join them.
static void pass_new_year_teams() {
    // Walks teams by their position p in university_order, as the team results left it, so passing
    // is decided by place.
    for (int p = 0; p < UNIVERSITY_COUNT; ++p) {
        const int i = university_order[p];
        university_record& u = universities[i];
        // Every team's in_new_year is overwritten. A team inside the passing places that did not
        // take part or did not finish leaves its place empty; the next team does not move up.
        u.in_new_year = p < NEW_YEAR_QUALIFIER_PASSING && u.in_new_year_qualifier == 1 && !team_unfinished[i];
    }
    // Seeds are set afterwards, so a seed enters whatever its qualifier result.
    for (university_record& u : universities)
        if (u.new_year_seed == 1) u.in_new_year = 1;
}

// Each stage needs the one before. Results need the simulated times, and the archive is written
// before fatigue and passing change runners and teams. Only a complete chain sets event_done.
static int simulate_new_year_qualifier() {
    const road_event& event = new_year_qualifier_event;
    if (!prepare_race(event) || !simulate(event)) return 0;
    record_team_results(event, team_unfinished);
    if (!write_archive(event)) return 0;
    apply_road_fatigue(event);
    pass_new_year_teams();
    // Playback starts paused at clock 0, which is the one state that shows the start prompt.
    race_clock = 0;
    race_paused = 1;
    // With event_done set, a later call to run_new_year_qualifier only plays the race back.
    event_done = 1;
    return 1;
}

// ---- New Year qualifier playback -------------------------------------------------------------

static constexpr int STRIP_PIXELS_PER_STEP = 5;
// How many pixels along the strip a team has reached, STRIP_PIXELS_PER_STEP per 100 m step.
static int team_pixel[UNIVERSITY_COUNT];

// The course length in 100 m steps.
static int course_step_total() {
    int total = 0;
    for (int s = 0; s < course_section_count; ++s) total += course_section_lengths[s];
    return total;
}

// Where a team is at race_clock, each 100 m taking its ten's average time.
static void locate_team(int i) {
    // Teams that are not taking part, and teams past their last step, keep section -1, pixel 0 and
    // distance 0.
    const university_record& u = universities[i];
    team_section[i] = -1;
    team_pixel[i] = 0;
    team_distance[i] = 0;
    if (u.in_new_year_qualifier != 1) return;
    double start = 0;
    int steps = 0;
    for (int s = 0; s < course_section_count; ++s)
        for (int w = 0; w < course_section_lengths[s]; ++w, ++steps) {
            // The counted runners' summed time divided by their count gives one runner's average,
            // e.g. 300 s for ten runners is 30 s for the 100 m.
            const double t = u.segment_times[s][w] / NEW_YEAR_QUALIFIER_COUNTED;
            // The first step that ends after race_clock is where the team is. With one step done
            // in 30 s and the next taking 30 s, a clock of 45 gives 100*1 + 100*15/30 = 150 m.
            if (start + t > race_clock) {
                team_section[i] = s;
                team_pixel[i] = STRIP_PIXELS_PER_STEP * steps;
                team_distance[i] = 100.0 * steps + 100.0 * (race_clock - start) / t;
                return;
            }
            start += t;
        }
}

// Scrolls the strip by the furthest taking-part team. Up to pixel 450 nothing scrolls. Beyond that
// the leader is held at x 700, e.g. pixel 600 gives offset -150. Once the leader is within 700
// pixels of the strip's end, that check comes first and pins the offset at 700 minus the strip
// length.
static int strip_offset() {
    int m = 0;
    for (int i = 0; i < UNIVERSITY_COUNT; ++i)
        if (universities[i].in_new_year_qualifier == 1 && team_pixel[i] > m) m = team_pixel[i];
    const int p = STRIP_PIXELS_PER_STEP * course_step_total();
    if (m > p - 700) return 700 - p;
    if (m > 450) return 450 - m;
    return 0;
}

// Kilometre marks restart in each section, one every 10 steps and labelled k/10. A second walk
// then draws a goal line at each section end.
static void draw_strip_marks(int offset) {
    int steps = 0;
    for (int s = 0; s < course_section_count; ++s) {
        for (int k = 10; k <= course_section_lengths[s]; k += 10) {
            const int x = offset + STRIP_PIXELS_PER_STEP * (steps + k) + 274;
            // A mark at x 250 or less would cover the team name column, so it is not drawn.
            if (x <= 250) continue;
            plat_draw_box(x, 100, x + 2, 733, line_grey(), 1);
            plat_draw_formatted(x - 16, 735, grey(), font_normal, "%dkm", k / 10);
        }
        steps += course_section_lengths[s];
    }
    steps = 0;
    for (int s = 0; s < course_section_count; ++s) {
        steps += course_section_lengths[s];
        const int x = offset + STRIP_PIXELS_PER_STEP * steps + 274;
        if (x <= 250) continue;
        plat_draw_box(x, 100, x + 2, 733, yellow(), 1);
        plat_draw_text(x - 32, 80, "ゴール", grey(), font_normal);
    }
}

// Running teams rank by distance covered, after every team that has finished.
static void rank_on_strip() {
    // Sorting is on team_distance. Teams past the goal, whose distance locate_team left at 0,
    // therefore sort behind every running team.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_order[i] = i;
        university_sort_keys[i] = team_distance[i];
    }
    rank_descending(university_order, university_sort_keys, UNIVERSITY_COUNT);
    finished_team_count = 0;
    for (int p = 0; p < UNIVERSITY_COUNT; ++p) {
        const int i = university_order[p];
        const int taking_part = universities[i].in_new_year_qualifier == 1;
        team_display_rank[i] = taking_part ? p : -1;
        // Before race_clock passes 1 every team is also at distance 0, so the clock guard stops
        // all of them reading as finished at the start.
        team_finished[i] = taking_part && race_clock > 1 && team_distance[i] < 0.001;
        finished_team_count += team_finished[i];
    }
    // Running teams are ranked after every finished team: the road leader with 3 teams already
    // home gets rank index 3.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i)
        if (universities[i].in_new_year_qualifier == 1) team_display_rank[i] += finished_team_count;
}

// Places are 0-based: 0 to 2 are red, 3 to 9 yellow and the rest grey.
static unsigned place_colour(int place) {
    if (place <= 2) return red();
    if (place <= 9) return yellow();
    return grey();
}

// The name tag trails the sprite only while the team is running. A finished team shows its
// recorded place and team time in place of the live rank.
static void draw_team_row(int i, int y, int offset) {
    const university_record& u = universities[i];
    const int x = offset + team_pixel[i] + 250;
    const int started = race_clock > 0.1;
    if (started && !team_finished[i]) {
        // strnlen keeps the width inside the name array even when the name fills it. The tag
        // allows 8 pixels per character.
        const int n = (int)strnlen(u.name, sizeof u.name);
        plat_draw_box(x - 8 * n - 16, y, x, y + 18, black(), 1);
        plat_draw_formatted(x - 8 * n - 16, y, grey(), font_normal, "%s", u.name);
    }
    plat_draw_image_mirrored(x, y, runner_sprite_small, 1);
    plat_draw_box(40, y, 136, y + 16, black(), 1);
    plat_draw_formatted(40, y, grey(), font_normal, "%s", u.name);
    plat_draw_box(0, y, 32, y + 16, black(), 1);
    if (!started) return;
    if (team_finished[i]) {
        const int place = u.new_year_qualifier_history.rank[0];
        // The whole seconds are split for display, e.g. 37845 s shows as 10時間30分45秒.
        const int t = (int)u.new_year_qualifier_history.team_time[0];
        plat_draw_formatted(0, y, place_colour(place), font_normal, "%2d位", place + 1);
        plat_draw_box(280, y, 392, y + 16, black(), 1);
        plat_draw_formatted(280, y, grey(), font_normal, "%02d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
    } else {
        plat_draw_formatted(0, y, place_colour(team_display_rank[i]), font_normal, "%2d位",
                            team_display_rank[i] + 1);
    }
}

static void draw_playback_header() {
    plat_draw_text(890, 0, "イベント終了＞＞", green(), font_normal);
    plat_draw_text(800, 30, "コース紹介", green(), font_normal);
    plat_draw_formatted(0, 30, grey(), font_normal, "%d年%d月正月予選", current_year, current_month);
    plat_draw_text(150, 30, temperature_word(temperature_class), grey(), font_normal);
    plat_draw_text(200, 30, wind_word(wind_class), grey(), font_normal);
    plat_draw_text(10, 751,
                   "スペースキーで一時停止/再開、←→キーで経過時間1分ずつ変更、SHIFTキー同時押しで10分、CTRLキー同時押しで1時間",
                   grey(), font_normal);
    plat_draw_text(0, 80, "※順位は速報値に基づく暫定です　上位10人の平均タイムで疑似表示しています ", grey(), font_normal);
    const int clock = (int)race_clock;
    plat_draw_formatted(300, 30, grey(), font_normal, "経過時間：%02d時間%02d分%02d秒", clock / 3600,
                        clock % 3600 / 60, clock % 60);
    if (race_paused == 1) plat_draw_text(500, 65, "一時停止中", yellow(), font_normal);
    else plat_draw_formatted(500, 65, grey(), font_normal, "↑↓で再生速度調整(%+d)", playback_speed);
}

// locate_team must run first, because strip_offset reads team_pixel and rank_on_strip reads
// team_distance. rank_on_strip must come before the rows, which read team_finished and
// team_display_rank.
void draw_new_year_qualifier_view() {
    plat_clear_screen();
    draw_playback_header();
    int row = 0;
    for (const university_record& u : universities) {
        if (u.in_new_year_qualifier != 1) continue;
        const int y = 100 + 20 * row;
        // Stripes go on every other taking-part row, in the same index order the rows are drawn
        // in.
        if (row++ % 2 == 0) plat_draw_box(0, y, 1023, y + 20, stripe_green(), 1);
    }
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) locate_team(i);
    const int offset = strip_offset();
    draw_strip_marks(offset);
    rank_on_strip();
    row = 0;
    for (int i = 0; i < UNIVERSITY_COUNT; ++i)
        if (universities[i].in_new_year_qualifier == 1) draw_team_row(i, 100 + 20 * row++, offset);
    // The start prompt appears only while paused at the very start.
    if (race_paused == 1 && race_clock < 0.00001) {
        plat_draw_box(300, 300, 700, 340, black(), 1);
        plat_draw_text(300, 300, "SPACEキーでスタート", yellow(), font_title);
    }
    plat_flip_screen();
}

static void run_qualifier_playback() {
    // During a holiday the race is simulated but not watched.
    if (holiday_active == 1) return;
    draw_new_year_qualifier_view();
    wait_fresh_input();
    draw_new_year_qualifier_view();
    if (game_mode == MODE_QUIT) return;
    for (;;) {
        if (poll_click(890, 0, 1023, 16) == 1 || poll_key_press(KEY_RETURN)) {
            if (confirm_end_of_event() || game_mode == MODE_QUIT) return;
        }
        if (poll_click(800, 30, 896, 46) == 1) {
            show_qualifier_course();
            plat_wait_ms(200);
        }
        seek_by_held_keys();
        change_speed_and_pause();
        if (race_paused != 1) {
            // The clock moves 1 + 0.1 × playback_speed race seconds per loop, e.g. 1.5 s at speed
            // 5, and stops at 360000.
            race_clock += 1 + 0.1 * playback_speed;
            if (race_clock > 360000) race_clock = 360000;
        }
        // Playback ends when pump_and_sleep returns 0.
        if (!pump_and_sleep()) return;
        draw_new_year_qualifier_view();
        if (game_mode == MODE_QUIT) return;
    }
}

void run_new_year_qualifier() {
    // The race is simulated once per holding, and a failure returns before any playback.
    if (event_done == 0 && !simulate_new_year_qualifier()) return;
    run_qualifier_playback();
}

// ---- student half -------------------------------------------------------------------------

// The first eight of school years 1 to 3 earn their place's fame; a fourth-year's goes to nobody.
static void award_student_half_fame() {
    // Copies the per-place fame read in prepare_race. fame_table also supplies the fame shown on
    // the results screen.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) fame_table[i] = fame_to_award[i];
    // Only the first eight in finishing order are looked at. A fourth-year's place awards nothing,
    // and the ninth finisher does not move up.
    for (int i = 0; i < 8; ++i) {
        const runner_record& r = runners[runner_order[i]];
        // A runner whose student_half history entry is not section 0 did not run, and gets
        // nothing.
        if (history_entry(r, r.student_half) != 0) continue;
        // saturating_add keeps a university's fame from overflowing.
        if (r.grade <= 3) universities[r.university].fame = saturating_add(universities[r.university].fame, fame_table[i]);
    }
}

static int simulate_student_half() {
    const road_event& event = student_half_event;
    if (!prepare_race(event) || !simulate(event)) return 0;
    // Fame is awarded only after the archive has been written.
    if (!write_archive(event)) return 0;
    apply_road_fatigue(event);
    award_student_half_fame();
    event_done = 1;
    return 1;
}

// The race has one section, so entry 0 means the runner ran it.
static int ran_student_half(const runner_record& r) { return history_entry(r, r.student_half) == 0; }

// For each place from 0 to 7 every runner is searched. Rows therefore come in place order, and two
// runners sharing a place both get a row.
static void draw_student_half_top_eight() {
    int rows = 0;
    for (int i = 0; i < 8; ++i)
        for (const runner_record& r : runners) {
            if (!ran_student_half(r) || r.student_half.place[r.grade - 1] != i) continue;
            const int y = 80 + 40 * rows++;
            const char* university = universities[r.university].name;
            const int t = (int)r.student_half.time[r.grade - 1];
            plat_draw_formatted(10, y, grey(), font_large, "%2d位", i + 1);
            plat_draw_formatted(100, y, grey(), font_large, "%s(%d) %s", r.name, r.grade, university);
            plat_draw_formatted(500, y, grey(), font_large, "%d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
            // The fame line appears only for school years 1 to 3, matching
            // award_student_half_fame.
            if (r.grade <= 3)
                plat_draw_formatted(700, y, grey(), font_large, "%sに+%d名声", university, fame_table[i]);
        }
}

// Holds at most one row per runner of a university.
static player_result_row player_rows[RUNNERS_PER_UNIVERSITY];
static const int player_columns[2][4] = {{0, 70, 200, 280}, {510, 580, 710, 790}};

// Walking runner_order lists the player's runners in finishing order, with k + 1 as the overall
// place. The walk stops once the rows are full.
static void draw_student_half_player_view() {
    int count = 0;
    for (int k = 0; k < RUNNER_COUNT && count < RUNNERS_PER_UNIVERSITY; ++k) {
        const runner_record& r = runners[runner_order[k]];
        if (r.university != player_university || !ran_student_half(r)) continue;
        player_rows[count++] = {&r, k + 1, r.student_half.time[r.grade - 1], listed_personal_best(runner_order[k])};
    }
    draw_player_result_rows(universities[player_university].name, player_rows, count, player_columns);
}

void draw_student_half_results() {
    plat_clear_screen();
    plat_draw_text(890, 0, "イベント終了＞＞", green(), font_normal);
    plat_draw_text(800, 30, "コース紹介", green(), font_normal);
    plat_draw_formatted(0, 30, grey(), font_normal, "%d年%d月学生ハーフ", current_year, current_month);
    plat_draw_text(150, 30, temperature_word(temperature_class), grey(), font_normal);
    plat_draw_text(200, 30, wind_word(wind_class), grey(), font_normal);
    // result_view_mode 0 shows the top eight; any other value shows the player's university.
    if (result_view_mode == 0) draw_student_half_top_eight();
    else draw_student_half_player_view();
    plat_draw_text(100, 701, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_normal);
    plat_draw_text(2, 748, "※学生ハーフでは、4年生には名声ポイントは与えられませんm(__)m", grey(), font_normal);
    plat_flip_screen();
}

void run_student_half() {
    if (event_done == 0 && !simulate_student_half()) return;
    // During a holiday the results screen is skipped once the simulation is done.
    if (holiday_active == 1) return;
    run_result_screen(draw_student_half_results, show_student_half_course);
}
