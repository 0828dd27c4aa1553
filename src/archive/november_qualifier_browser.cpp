// The archived November qualifier, a track race without a course: the universities in their
// places, or the player's runners in the order of the whole field.
#include "archive/archive_browser.h"
#include "archive/browser_parts.h"
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "race/archive_reader.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "race/record_tables.h"
#include "ui/formats.h"
#include "ui/input.h"

static bool ran(const runner_record& r) { return history_entry(r, r.november_qualifier) == 0; }

static void rank_runners() {
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        const runner_record& r = runners_snapshot[slot];
        runner_order[slot] = slot;
        runner_sort_keys[slot] = ran(r) ? history_time(r, r.november_qualifier) : NO_TIME_D;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
}

// The archived rows are not the live slots: the runner listed with a new best after the last
// race is found by his serial id, and the mark stands only where the archived row itself holds
// that best, set in this race (his best 10000 m is this time, dated with it).
static int set_best_here(const runner_record& r) {
    bool listed = false;
    for (int32_t slot : personal_best_list)
        if (slot >= 0 && slot < RUNNER_COUNT && runners[slot].serial_id == r.serial_id) listed = true;
    const int t = record_seconds(history_time(r, r.november_qualifier));
    const race_date& best = r.best_10000_date;
    const race_date& recent = r.recent_10000_date;
    return listed && r.best_10000 == t && r.recent_10000 == t && best.year == archive_year &&
           best.year == recent.year && best.month == recent.month && best.day == recent.day;
}

static player_result_row player_rows[RUNNERS_PER_UNIVERSITY];
static const int PLAYER_COLUMNS[2][4] = {{0, 70, 200, 280}, {510, 580, 710, 790}};

static void draw_player_runners() {
    int count = 0;
    for (int k = 0; k < RUNNER_COUNT && count < RUNNERS_PER_UNIVERSITY; ++k) {
        const runner_record& r = runners_snapshot[runner_order[k]];
        if (r.university != player_university || !ran(r)) continue;
        player_rows[count++] = {&r, k + 1, history_time(r, r.november_qualifier), set_best_here(r)};
    }
    const int u = player_university >= 0 && player_university < UNIVERSITY_COUNT ? player_university : 0;
    draw_player_result_rows(universities_snapshot[u].name, player_rows, count, PLAYER_COLUMNS);
}

static void draw_november_qualifier_archive() {
    plat_clear_screen();
    draw_button(BROWSER_LEAVE, green());
    plat_draw_formatted(0, 30, grey(), font_normal, "%d年11月駅伝予選", archive_year);
    plat_draw_text(228, 30, temperature_word(archive_temperature_class), grey(), font_normal);
    plat_draw_text(280, 30, wind_word(archive_wind_class), grey(), font_normal);
    if (result_view_mode == 1) draw_player_runners();
    else draw_november_qualifier_places(universities_snapshot);
    plat_draw_text(100, 751, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_normal);
    plat_flip_screen();
}

void browse_november_qualifier_archive(int year) {
    if (read_race_archive(archive_kinds[ARCHIVE_NOVEMBER_QUALIFIER], year) != ARCHIVE_LOOKUP_FOUND) return;
    rank_runners();
    draw_november_qualifier_archive();
    if (!wait_fresh_input()) return;
    while (!quit_requested()) {
        if (poll_button(BROWSER_LEAVE) == 1) return;
        if (toggle_view_by_keys(result_view_mode)) draw_november_qualifier_archive();
        if (!pump_and_sleep()) return;
    }
}
