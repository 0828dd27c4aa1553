// The November qualifier: a track 10000 m in closed form, each team decided by the sum of its
// eight times; the first seven and the seeded universities run the November ekiden.
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/record_ranges.h"
#include "core/runner_potentials.h"
#include "core/state.h"
#include "plat.h"
#include "race/archive.h"
#include "race/ekiden_results.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "race/record_tables.h"
#include "race/road_race.h"
#include "ui/formats.h"

// The team ranking and history of the qualifier, through the shared team results.
static const road_event november_qualifier_event = {
    .folder = "yosen11",
    .race_id = RACE_NOVEMBER_QUALIFIER,
    .history = &runner_record::november_qualifier,
    .taking_part = &university_record::in_november_qualifier,
    .team_history = &university_record::november_qualifier_history,
    .fatigue = 20,
    .archive = ARCHIVE_NOVEMBER_QUALIFIER,
    .team_scoring = TEAMS_NONE,
};

// Metres of the qualifier; the same figure feeds the pace-model prediction and the race_speed
// division below.
static constexpr double DISTANCE = 10000;

// A runner takes part when history_entry of his November qualifier history reads 0. Timing,
// ranking, personal bests, team sums, fatigue and the player view all filter on this one test, so
// they always agree on who ran.
static int entered(const runner_record& r) { return history_entry(r, r.november_qualifier) == 0; }

static double qualifier_time(runner_record& r) {
    const double t = predicted_time(r, DISTANCE);
    r.race_speed = DISTANCE / t;
    return t * (1 + slow_down_left_to_right(slow_down_terms_of(r, 0.0)));
}

// Each time goes into the slot of the runner's current grade, so grade 1 writes time[0] and grade
// 4 writes time[3].
static void time_entrants() {
    for (runner_record& r : runners)
        if (entered(r)) r.november_qualifier.time[r.grade - 1] = qualifier_time(r);
}

// Sized for every runner slot, but only the first count entries that rank_entrants returns are
// meaningful. They are rebuilt on each computation.
static int finisher_slots[RUNNER_COUNT];
static double finisher_times[RUNNER_COUNT];

// Finishing order and places; finisher_slots/_times hold the entrants in that order.
static int rank_entrants() {
    // Non-entrants get NO_TIME_D as their key. The place drawing treats that value as the ceiling
    // of real times, so they sort behind every entrant.
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_order[slot] = slot;
        runner_sort_keys[slot] = entered(runners[slot]) ? history_time(runners[slot], runners[slot].november_qualifier) : NO_TIME_D;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
    int count = 0;
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        runner_record& r = runners[runner_order[i]];
        if (!entered(r)) continue;
        // The place is 0-based over the whole ordered field. The fastest entrant gets 0, which the
        // player view shows as 1 through k + 1.
        r.november_qualifier.place[r.grade - 1] = i;
        finisher_slots[count] = runner_order[i];
        finisher_times[count++] = r.november_qualifier.time[r.grade - 1];
    }
    return count;
}

// The list is cleared first so that listed_personal_best reflects only this race. The time is cut
// to whole seconds by record_seconds before the check, so 1836.9 s is compared as 1836.
static void store_personal_bests() {
    clear_personal_best_list();
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_record& r = runners[slot];
        if (!entered(r)) continue;
        apply_personal_best(r, slot, record_seconds(r.november_qualifier.time[r.grade - 1]),
                            &runner_record::recent_10000, &runner_record::recent_10000_date,
                            &runner_record::best_10000, &runner_record::best_10000_date);
    }
}

// A taking-part team short of its eight does not finish: it follows every finisher, no time.
static int team_unfinished[UNIVERSITY_COUNT];

// A taking-part team starts from 0 and gets every entered runner's time added to it. Any other
// team keeps NO_TIME_D. A taking-part team with fewer than NOVEMBER_QUALIFIER_RUNNERS counted is
// marked unfinished: with 7 entrants its team_time still holds the 7-runner sum, and only the flag
// tells the team results to rank it behind the finishers.
static void sum_team_times() {
    int counted[UNIVERSITY_COUNT] = {};
    for (university_record& u : universities) u.team_time = u.in_november_qualifier == 1 ? 0.0 : NO_TIME_D;
    for (const runner_record& r : runners) {
        university_record& u = universities[r.university];
        if (!entered(r) || u.in_november_qualifier != 1) continue;
        u.team_time += r.november_qualifier.time[r.grade - 1];
        ++counted[r.university];
    }
    for (int i = 0; i < UNIVERSITY_COUNT; ++i)
        team_unfinished[i] = universities[i].in_november_qualifier == 1 && counted[i] < NOVEMBER_QUALIFIER_RUNNERS;
}

// Only entrants tire, each by the event's fatigue of 20 as fatigue_after_race combines it with
// what he already carries.
static void add_fatigue() {
    for (runner_record& r : runners)
        if (entered(r)) r.fatigue = fatigue_after_race(r.fatigue, november_qualifier_event.fatigue);
}

// Only a team that took part and finished passes; the seeds join them.
static void pass_teams() {
    // Every university's in_november is overwritten here, so earlier values never carry over. A
    // team passes only if it sits in the first NOVEMBER_QUALIFIER_PASSING positions of
    // university_order, took part and is not unfinished. Seeds are set to 1 afterwards regardless
    // of their place.
    for (int p = 0; p < UNIVERSITY_COUNT; ++p) {
        const int i = university_order[p];
        university_record& u = universities[i];
        u.in_november = p < NOVEMBER_QUALIFIER_PASSING && u.in_november_qualifier == 1 && !team_unfinished[i];
    }
    for (university_record& u : universities)
        if (u.november_seed == 1) u.in_november = 1;
}

// The archive is checked before anything changes, so a failure quits with event_done still 0 and
// the turn untouched. Personal bests are taken before the record tables, and team sums before the
// team results. The archive is written before fatigue and passing are applied. event_done is set
// only at the end, so a failed write also leaves the turn undone.
static void compute_qualifier() {
    const archive_kind& archive = archive_kinds[ARCHIVE_NOVEMBER_QUALIFIER];
    if (!check_archive_writable(archive)) {
        game_mode = MODE_QUIT;
        return;
    }
    time_entrants();
    const int count = rank_entrants();
    store_personal_bests();
    record_track_results(DISTANCE_10000M, finisher_slots, finisher_times, count);
    sum_team_times();
    record_team_results(november_qualifier_event, team_unfinished);
    if (!write_race_archive(archive)) {
        game_mode = MODE_QUIT;
        return;
    }
    add_fatigue();
    pass_teams();
    event_done = 1;
}

// The computation runs once per turn. If it failed, event_done stays 0 and no screen is shown. On
// a holiday the result is still computed but not displayed.
void run_november_qualifier() {
    if (event_done == 0) {
        compute_qualifier();
        if (event_done == 0) return;
    }
    if (holiday_active == 1) return;
    run_result_screen(draw_november_qualifier_results);
}

// ---- result screen ----------------------------------------------------------------------


void draw_november_qualifier_places(const university_record* table) {
    // Rows are drawn for places 0 to 31 only. For each place, the universities are scanned for the
    // one whose latest rank equals it, and the scan stops at the first match. Example time: 14523
    // s is 14523 / 3600 = 4 hours, 14523 % 3600 / 60 = 2 minutes and 14523 % 60 = 3 seconds, shown
    // as 4時間02分03秒. "通過" needs both a top-seven place and a real team time.
    plat_draw_text(350, 50, "11月駅伝予選結果表示（上位7校通過）", grey(), font_normal);
    for (int i = 0; i < 32; ++i) {
        const int y = 80 + 20 * i;
        for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
            const event_history& h = table[u].november_qualifier_history;
            if (h.rank[0] != i) continue;
            const int t = whole_seconds(h.team_time[0]);
            if (i < NOVEMBER_QUALIFIER_PASSING && h.team_time[0] < NO_TIME_D)
                plat_draw_text(200, y, "通過", grey(), font_normal);
            plat_draw_formatted(250, y, grey(), font_normal, "%2d位", i + 1);
            plat_draw_formatted(300, y, grey(), font_normal, "%.13s", table[u].name);
            plat_draw_formatted(420, y, grey(), font_normal, "%d時間%02d分%02d秒", t / 3600,
                                t % 3600 / 60, t % 60);
            break;
        }
    }
}

static player_result_row player_rows[RUNNERS_PER_UNIVERSITY];
// X positions of place, name, time and ※PB. The right column repeats the left one 510 pixels
// further over.
static const int player_columns[2][4] = {{0, 70, 200, 280}, {510, 580, 710, 790}};

// This reads runner_order as rank_entrants left it, so the rows come in finishing order and k + 1
// is the place in the whole field. It stops after RUNNERS_PER_UNIVERSITY rows.
static void draw_player_view() {
    int count = 0;
    for (int k = 0; k < RUNNER_COUNT && count < RUNNERS_PER_UNIVERSITY; ++k) {
        const runner_record& r = runners[runner_order[k]];
        if (r.university != player_university || !entered(r)) continue;
        player_rows[count++] = {&r, k + 1, r.november_qualifier.time[r.grade - 1], listed_personal_best(runner_order[k])};
    }
    draw_player_result_rows(universities[player_university].name, player_rows, count, player_columns);
}

// result_view_mode 0 shows the team places, and any other value shows the player's runners. The
// result screen loop switches the mode with Up and Down and redraws through this function.
void draw_november_qualifier_results() {
    plat_clear_screen();
    plat_draw_text(890, 0, "イベント終了＞＞", green(), font_normal);
    plat_draw_text(0, 30, "11月駅伝予選", grey(), font_normal);
    plat_draw_text(150, 30, temperature_word(temperature_class), grey(), font_normal);
    plat_draw_text(200, 30, wind_word(wind_class), grey(), font_normal);
    if (result_view_mode == 0) draw_november_qualifier_places(universities);
    else draw_player_view();
    plat_draw_text(100, 751, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_normal);
    plat_flip_screen();
}
