// A new world: facilities, money, 1600 runners, fame and training power, seeds, empty records,
// the calendar and weather of the first turn, and the player's start type, university and
// salary.
#pragma once

// game_mode 10 with season_screen 3 when a new game was made; unchanged when the player
// declined; 1 when a data file is missing or unusable, the freshman allocation failed or the
// window closed. Every data file is read and checked before anything is changed, in memory or
// on disk.
void start_new_game();

// data/meisei/shokiti.txt or data/ikuseiryoku/shokiti.txt: values[u] for every university that
// has a value (has_value[u] 1). 0 when the file is missing.
int read_initial_value_list(const char* path, int* values, int* has_value);
