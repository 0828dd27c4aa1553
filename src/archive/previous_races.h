// The previous-race menu, the fourth season screen, and the archive browsers it opens.
#pragma once

// The season screen loop of the menu; returns to game_main_root after a tab, 進む or Enter, or
// the end of the game.
void run_previous_races_screen();
// The year of a past holding to show (1 to current_year), or -1 on Esc or a closing window.
int ask_archive_year();
