// What the entry preparations share: the ranking of all runners by predicted time and the
// counts of the player's entries.
#pragma once

#include "core/records.h"

constexpr double INJURED_RANKING_TIME = 360001.0;

// runner_order and runner_sort_keys: all 1600 slots by predicted time over metres, fastest
// first, injured runners after every healthy one, equal times in slot order.
void rank_runners_by_predicted_time(double metres);

// The current school year's element of h for a runner, the entry field of the races; a row
// without a school year answers a scratch int, so a caller never indexes out of the arrays.
int* history_entry_field(int slot, race_history runner_record::*h);

// The current school year's entry of every slot set to value.
void reset_history_entries(race_history runner_record::*h, int value);
// The same for the player's runners only.
void set_player_history_entries(race_history runner_record::*h, int value);
void set_player_flags(int32_t runner_record::*flag, int value);

// The entry word of the races with entered 0 / not entered -1 and of the meets with 1 / 0.
void draw_race_entry_word(int y, int value);
void draw_meet_entry_word(int y, int value);
