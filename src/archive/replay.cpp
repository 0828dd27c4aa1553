/*
 * Starts the race view only on the first replay of a visit, then runs the live race loop over the
 * archived race.
 */
#include "archive/replay.h"

#include "core/state.h"
#include "race/live/live_view.h"

int32_t replay_initialised = 0;

void run_replay(const road_event& event) {
    if (replay_initialised == 0) {
        start_race_view();
        replay_initialised = 1;
    }
    run_live_race_loop({event, archived_race_source});
}
