/*
 * Ranks every runner by predicted time, reads and writes the current school year's entry in a
 * runner's race history, for all runners or only the player's, and draws the entered or
 * not-entered word of a race or meet row.
 */
#include "entry/entry_ranking.h"

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/runner_potentials.h"
#include "core/state.h"
#include "plat.h"

void rank_runners_by_predicted_time(double metres) {
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_order[s] = s;
        // An injured runner gets the fixed INJURED_RANKING_TIME in place of a prediction, so the
        // ascending sort puts him behind the healthy runners.
        runner_sort_keys[s] = runners[s].injured == 1 ? INJURED_RANKING_TIME : predicted_time(runners[s], metres);
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
}

int* history_entry_field(int slot, race_history runner_record::*h) {
    // One static int shared by every call, so a write through the returned pointer changes no
    // runner.
    static int scratch;
    runner_record& r = runners[slot];
    if (!has_school_year(r)) {
        scratch = -1;
        return &scratch;
    }
    // The grade picks the element: a runner in grade 1 uses entry[0], and a runner in grade 4 uses
    // entry[3].
    return &(r.*h).entry[r.grade - 1];
}

void reset_history_entries(race_history runner_record::*h, int value) {
    for (runner_record& r : runners) set_history_entry(r, r.*h, value);
}

void set_player_history_entries(race_history runner_record::*h, int value) {
    for (runner_record& r : runners)
        if (r.university == player_university) set_history_entry(r, r.*h, value);
}

void set_player_flags(int32_t runner_record::*flag, int value) {
    for (runner_record& r : runners)
        if (r.university == player_university) r.*flag = value;
}

void draw_race_entry_word(int y, int value) {
    plat_draw_text(2, y, value == -1 ? "不出場" : "出場", green(), font_normal);
}

void draw_meet_entry_word(int y, int value) {
    plat_draw_text(2, y, value == 0 ? "不出場" : "出場", green(), font_normal);
}
