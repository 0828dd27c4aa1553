// The replays (VTR) of past ekidens: the race view and its loop over the archived race that an
// archive browser has read into the snapshot copies.
#pragma once

#include <cstdint>

#include "race/events.h"

// 0 until a replay has set its start; leaving the archive browser clears it, so a replay opened
// again from the same browser goes on where it was left and the next visit starts afresh.
extern int32_t replay_initialised;

// Plays the archived ekiden of the event until the player leaves it (at once, on "戻る" or
// Enter) or the window closes (game_mode 1). The first call of a visit starts at clock 0,
// paused, the camera on the leader and no fixed point; speed, step, view, zoom, camera side and
// the fixed-point list keep what the player chose last, here or in a live race.
void run_replay(const road_event& event);
