// The player screen's frame, drawn once (run_player_screen in season_screens.h is its loop).
#pragma once

// Clears, draws the frame, the lists, the help lines and the runner panel of selected_runner,
// and flips.
void draw_player_screen();
