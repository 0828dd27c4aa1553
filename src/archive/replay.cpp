#include "archive/replay.h"

#include "core/state.h"
#include "race/live/live_view.h"

int32_t replay_initialised = 0;

static void start_replay() {
    race_clock = 0;
    race_paused = 1;
    fixed_point_metres = 0;
    fixed_point_section = 0;
    fixed_point_step = 0;
    fixed_point_active = 0;
    camera_university = -1;
    camera_rank = 0;
    replay_initialised = 1;
}

void run_replay(const road_event& event) {
    if (replay_initialised == 0) start_replay();
    run_live_race_loop({event, archived_race_source});
}
