/*
 * Runs the season's time-trial meets, each described by one of five constant meet_event tables.
 * run_meet computes a meet while event_done is 0, then shows its result screen. compute_meet times
 * every entered runner, ranks the field, adds fatigue, stores recent times and personal bests and
 * hands the ranked finishers to the track record tables; on a fame date it first reads a per-place
 * fame table, then writes fame history and university fame. Shared globals link the steps:
 * runner_order holds rank_field's ranking for later steps and the screens, and personal_best_list
 * collects the player's new bests for the PB marks.
 */
#include "race/meets.h"

#include "core/file_io.h"
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/record_ranges.h"
#include "core/runner_potentials.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"
#include "race/fame_table.h"
#include "race/record_tables.h"
#include "race/road_race.h"
#include "ui/formats.h"
#include "ui/input.h"

// player_columns holds the x of place, name, time and PB mark for result rows 0-19 and for the
// rows after them.
const meet_event track_5000_meet = {
    .distance = 5000,
    .slope = SLOPE_FLAT,
    .entry = &runner_record::meet_5000_entry,
    .fatigue = 10,
    .recent = &runner_record::recent_5000,
    .recent_date = &runner_record::recent_5000_date,
    .best = &runner_record::best_5000,
    .best_date = &runner_record::best_5000_date,
    .record_distance = DISTANCE_5000M,
    .fame_turn = FAME_5000_TURN,
    .fame_history = &runner_record::fame_5000,
    .fame_path = "data/meisei/meisei5000.txt",
    .fame_name = "meisei5000.txt",
    .title = "5000m記録会",
    .fame_title = "名声獲得5千ｍ",
    .player_columns = {{100, 170, 300, 380}, {600, 670, 800, 880}},
};

const meet_event track_10000_meet = {
    .distance = 10000,
    .slope = SLOPE_FLAT,
    .entry = &runner_record::meet_10000_entry,
    .fatigue = 15,
    .recent = &runner_record::recent_10000,
    .recent_date = &runner_record::recent_10000_date,
    .best = &runner_record::best_10000,
    .best_date = &runner_record::best_10000_date,
    .record_distance = DISTANCE_10000M,
    .fame_turn = FAME_10000_TURN,
    .fame_history = &runner_record::fame_10000,
    .fame_path = "data/meisei/meisei10000.txt",
    .fame_name = "meisei10000.txt",
    .title = "10000m記録会",
    .fame_title = "名声獲得1万ｍ",
    .player_columns = {{0, 70, 200, 280}, {510, 580, 710, 790}},
};

// With record_distance -1 and no best, fame_turn or fame fields, this meet keeps no records or
// bests, and is_fame_date never holds for it because its month stays 0.
const meet_event uphill_meet = {
    .distance = 5000,
    .slope = SLOPE_UP,
    .entry = &runner_record::uphill_meet_entry,
    .fatigue = 15,
    .recent = &runner_record::recent_uphill_5000,
    .recent_date = &runner_record::recent_uphill_date,
    .record_distance = -1,
    .title = "登り5千記録会",
    .fame_title = "登り5千記録会",
    .player_columns = {{0, 70, 200, 280}, {510, 580, 710, 790}},
};

const meet_event downhill_meet = {
    .distance = 5000,
    .slope = SLOPE_DOWN,
    .entry = &runner_record::downhill_meet_entry,
    .fatigue = 15,
    .recent = &runner_record::recent_downhill_5000,
    .recent_date = &runner_record::recent_downhill_date,
    .record_distance = -1,
    .title = "下り5千記録会",
    .fame_title = "下り5千記録会",
    .player_columns = {{0, 70, 200, 280}, {510, 580, 710, 790}},
};

// The half runs 21097.5 metres, and its slow-down terms are applied in the fatigue-grouped order.
const meet_event half_meet = {
    .distance = 21097.5,
    .slope = SLOPE_FLAT,
    .slow_down = SLOW_DOWN_FATIGUE_GROUPED,
    .entry = &runner_record::half_meet_entry,
    .fatigue = 15,
    .recent = &runner_record::recent_half,
    .recent_date = &runner_record::recent_half_date,
    .best = &runner_record::best_half,
    .best_date = &runner_record::best_half_date,
    .record_distance = DISTANCE_HALF,
    .fame_turn = FAME_HALF_TURN,
    .fame_history = &runner_record::fame_half,
    .fame_path = "data/meisei/meiseihalf.txt",
    .fame_name = "meiseihalf.txt",
    .title = "市民ハーフ",
    .fame_title = "名声獲得ハーフ",
    .player_columns = {{0, 70, 200, 280}, {510, 580, 710, 790}},
};


// ---- times ------------------------------------------------------------------------------

// The road model's gradient factors at a constant 6 % grade.
static double slope_speed_factor(const runner_record& r, int slope) {
    // An uphill aptitude of 50 gives 1 - 6 × (0.044 - 0.005525) ≈ 0.769, so the runner is slower.
    if (slope == SLOPE_UP) return 1 - 6 * (0.044 - r.uphill_aptitude * 0.00017 * 0.65);
    // A downhill aptitude of 50 gives 1 + 6 × (0.00522 + 0.00965) ≈ 1.089.
    if (slope == SLOPE_DOWN) return 1 + 6 * (r.downhill_aptitude * 0.00018 * 0.58 + 0.00965);
    return 1;
}

double meet_running_time(runner_record& r, const meet_event& meet) {
    const double metres = meet.distance;
    const double t = predicted_time(r, metres);
    const double v = metres / t;
    // The average speed of the predicted flat time is kept in race_speed as well as used here.
    r.race_speed = v;
    const double running =
        meet.slope == SLOPE_FLAT ? metres / v : metres / (slope_speed_factor(r, meet.slope) * v);
    // A track or a road that never climbs above its start: no cold term.
    const double u = slow_down_in_order(slow_down_terms_of(r, 0.0), meet.slow_down);
    // u is a fraction added to the running time: u 0.02 on 900 s gives 918 s.
    return running * u + running;
}

// ---- personal bests ---------------------------------------------------------------------

void clear_personal_best_list() {
    // -1 marks a free place in the list.
    for (int32_t& slot : personal_best_list) slot = -1;
}

static void list_personal_best(int slot) {
    // Each best takes the first free place; when none is free the slot is not listed.
    for (int32_t& listed : personal_best_list)
        if (listed == -1) {
            listed = slot;
            return;
        }
}

static race_date today() { return race_date{current_year, current_month, current_day}; }

int apply_personal_best(runner_record& r, int slot, int t, int32_t runner_record::*recent,
                        race_date runner_record::*recent_date, int32_t runner_record::*best,
                        race_date runner_record::*best_date) {
    r.*recent = t;
    r.*recent_date = today();
    // A meet without a best field stops after the recent time; a time equal to the best is not a
    // new best.
    if (!best || !(t < r.*best)) return 0;
    r.*best = t;
    r.*best_date = today();
    // A new best raises stability by 3 plus plat_random(3), capped at 99.
    r.stability += 3 + plat_random(3);
    if (r.stability > 99) r.stability = 99;
    if (r.university == player_university) list_personal_best(slot);
    return 1;
}

// ---- the meet core ----------------------------------------------------------------------

int is_fame_date(const meet_event& meet) {
    // Month 0 means the meet has no fame turn.
    return meet.fame_turn.month != 0 && current_month == meet.fame_turn.month &&
           current_day == meet.fame_turn.day;
}

// Only an entry value of exactly 1 counts as entered.
static int entered(const runner_record& r, const meet_event& meet) { return r.*meet.entry == 1; }

static void time_entrants(const meet_event& meet) {
    for (runner_record& r : runners)
        if (entered(r, meet)) r.meet_time = meet_running_time(r, meet);
}

static void rank_field(const meet_event& meet) {
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_order[slot] = slot;
        // Non-entrants get NO_TIME_D and so follow every entrant in the ranking.
        runner_sort_keys[slot] = entered(runners[slot], meet) ? runners[slot].meet_time : NO_TIME_D;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
    // Every runner receives a 0-based meet_place, non-entrants included, after the entrants.
    for (int i = 0; i < RUNNER_COUNT; ++i) runners[runner_order[i]].meet_place = i;
}

static void store_fame_history(const meet_event& meet) {
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        runner_record& r = runners[runner_order[i]];
        // i is the 0-based place in the field.
        if (entered(r, meet)) set_meet_result(r, r.*meet.fame_history, i, r.meet_time);
    }
}

static void add_fatigue(const meet_event& meet) {
    for (runner_record& r : runners)
        if (entered(r, meet)) r.fatigue = fatigue_after_race(r.fatigue, meet.fatigue);
}

static void store_recent_and_bests(const meet_event& meet) {
    // The list is cleared each meet, so PB marks refer to this meet only.
    clear_personal_best_list();
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_record& r = runners[slot];
        if (!entered(r, meet)) continue;
        // The stored time is the meet time after record_seconds, not the raw double.
        apply_personal_best(r, slot, record_seconds(r.meet_time), meet.recent, meet.recent_date,
                            meet.best, meet.best_date);
    }
}

static int finisher_slots[RUNNER_COUNT];
static double finisher_times[RUNNER_COUNT];

static void store_records(const meet_event& meet) {
    if (meet.record_distance < 0) return;
    int count = 0;
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        const runner_record& r = runners[runner_order[i]];
        if (!entered(r, meet)) continue;
        finisher_slots[count] = runner_order[i];
        // This reads the recent time just written by store_recent_and_bests, so that step must run
        // first.
        finisher_times[count++] = r.*meet.recent;
    }
    record_track_results(meet.record_distance, finisher_slots, finisher_times, count);
}

static void award_fame(const meet_event& meet, const int32_t* table) {
    // The table is copied into fame_table so the top-eight screen can show each place's award.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) fame_table[i] = table[i];
    // Only the first eight places earn fame; a place held by a non-entrant, as in a field under
    // eight, earns nothing.
    for (int m = 0; m < 8; ++m) {
        const runner_record& r = runners[runner_order[m]];
        if (entered(r, meet)) universities[r.university].fame = saturating_add(universities[r.university].fame, fame_table[m]);
    }
}

// The fame file is read before the meet changes anything, so a missing one changes nothing.
static int32_t fame_to_award[UNIVERSITY_COUNT];

static void compute_meet(const meet_event& meet) {
    const int fame_date = is_fame_date(meet);
    // The fame file is read before any runner changes; on failure the game is set to quit and
    // event_done stays 0.
    if (fame_date && !read_fame_table_file(meet.fame_path, fame_to_award)) {
        show_read_failure(meet.fame_name);
        game_mode = MODE_QUIT;
        return;
    }
    time_entrants(meet);
    rank_field(meet);
    if (fame_date) store_fame_history(meet);
    add_fatigue(meet);
    store_recent_and_bests(meet);
    store_records(meet);
    if (fame_date) award_fame(meet, fame_to_award);
    event_done = 1;
}

void run_meet(const meet_event& meet, void (*draw)()) {
    if (event_done == 0) {
        compute_meet(meet);
        // A failed computation returns without any result screen.
        if (event_done == 0) return;
    }
    // On a holiday the meet is still computed but no screen is shown.
    if (holiday_active == 1) return;
    run_result_screen(draw);
}

// ---- result screens ---------------------------------------------------------------------

int listed_personal_best(int slot) {
    for (int32_t listed : personal_best_list)
        if (listed == slot) return 1;
    return 0;
}

void draw_player_result_rows(const char* university, const player_result_row* rows, int count,
                             const int columns[2][4]) {
    plat_draw_formatted(100, 50, grey(), font_normal, "あなたの大学　%.13sの選手の結果", university);
    for (int j = 0; j < count; ++j) {
        // Rows 0-19 fill the first column and later rows the second: row 23 sits in columns[1] at
        // y 152.
        const int* x = columns[j < 20 ? 0 : 1];
        const int y = 80 + 24 * (j < 20 ? j : j - 20);
        const runner_record& r = *rows[j].runner;
        // The time is cut to whole seconds before it is split into minutes.
        const int seconds = (int)rows[j].time;
        plat_draw_formatted(x[0], y, grey(), font_normal, "%4d位", rows[j].place);
        plat_draw_formatted(x[1], y, grey(), font_normal, "%s(%d)", r.name, r.grade);
        plat_draw_formatted(x[2], y, grey(), font_normal, "%02d分%02d秒", seconds / 60, seconds % 60);
        if (rows[j].personal_best) plat_draw_text(x[3], y, "※PB", grey(), font_normal);
    }
}

static void draw_meet_header(const char* title) {
    plat_draw_text(890, 0, "イベント終了＞＞", green(), font_normal);
    plat_draw_text(0, 30, title, grey(), font_normal);
    plat_draw_text(150, 30, temperature_word(temperature_class), grey(), font_normal);
    plat_draw_text(200, 30, wind_word(wind_class), grey(), font_normal);
}

static void draw_meet_top_eight(const meet_event& meet, int fame_date) {
    int rows = 0;
    for (int i = 0; i < 8; ++i)
        for (const runner_record& r : runners) {
            // meet_place is unique per runner, so each place 0-7 draws at most one row.
            if (!entered(r, meet) || r.meet_place != i) continue;
            const int y = 80 + 40 * rows++;
            const char* university = universities[r.university].name;
            const int m = (int)(r.meet_time / 60);
            // A time of 905.7 gives 15 minutes and 5 seconds.
            const int s = (int)(r.meet_time - 60 * m);
            plat_draw_formatted(10, y, grey(), font_large, "%2d位", i + 1);
            plat_draw_formatted(100, y, grey(), font_large, "%s(%d) %s", r.name, r.grade, university);
            plat_draw_formatted(500, y, grey(), font_large, "%02d分%02d秒", m, s);
            if (fame_date)
                plat_draw_formatted(700, y, grey(), font_large, "%sに+%d名声", university, fame_table[i]);
        }
}

static player_result_row player_rows[RUNNERS_PER_UNIVERSITY];

static void draw_meet_player_view(const meet_event& meet) {
    int count = 0;
    // At most RUNNERS_PER_UNIVERSITY rows are gathered, in ranking order, with places from 1.
    for (int i = 0; i < RUNNER_COUNT && count < RUNNERS_PER_UNIVERSITY; ++i) {
        const runner_record& r = runners[runner_order[i]];
        if (r.university != player_university || !entered(r, meet)) continue;
        player_rows[count++] = {&r, i + 1, r.meet_time, listed_personal_best(runner_order[i])};
    }
    draw_player_result_rows(universities[player_university].name, player_rows, count, meet.player_columns);
}

void draw_meet_results(const meet_event& meet) {
    const int fame_date = is_fame_date(meet);
    plat_clear_screen();
    draw_meet_header(fame_date ? meet.fame_title : meet.title);
    plat_draw_text(100, 751, "↑↓で全体上位表示とあなたの大学の結果表示を切替", grey(), font_normal);
    // result_view_mode 0 shows the top eight; any other value shows the player's runners.
    if (result_view_mode == 0) draw_meet_top_eight(meet, fame_date);
    else draw_meet_player_view(meet);
    plat_flip_screen();
}

void run_result_screen(void (*draw)(), void (*course)()) {
    draw();
    // The screen is drawn once before this wait, so it is visible while input settles.
    wait_fresh_input();
    for (;;) {
        // Redrawing each pass shows a view toggle at once.
        draw();
        if (game_mode == MODE_QUIT) return;
        // The box at (890, 0) is the "イベント終了" text drawn by draw_meet_header.
        if (poll_click(890, 0, 1023, 16) == 1 || poll_key_press(KEY_RETURN)) {
            plat_wait_ms(200);
            return;
        }
        // The course button only works when a course callback is given.
        if (course && poll_click(800, 30, 896, 46) == 1) {
            course();
            plat_wait_ms(200);
        }
        // result_view_mode is changed here and read by the draw callback on the next pass.
        toggle_view_by_keys(result_view_mode);
        if (!pump_and_sleep()) return;
    }
}

// These wrappers take no arguments, matching the draw callback run_result_screen expects.
void draw_track_meet_5000_results() { draw_meet_results(track_5000_meet); }
void draw_track_meet_10000_results() { draw_meet_results(track_10000_meet); }
void draw_uphill_meet_results() { draw_meet_results(uphill_meet); }
void draw_downhill_meet_results() { draw_meet_results(downhill_meet); }
void draw_half_meet_results() { draw_meet_results(half_meet); }

void run_track_meet_5000() { run_meet(track_5000_meet, draw_track_meet_5000_results); }
void run_track_meet_10000() { run_meet(track_10000_meet, draw_track_meet_10000_results); }
void run_uphill_meet() { run_meet(uphill_meet, draw_uphill_meet_results); }
void run_downhill_meet() { run_meet(downhill_meet, draw_downhill_meet_results); }
void run_half_meet() { run_meet(half_meet, draw_half_meet_results); }
