// Stand-ins for screens that are not built yet. Every caller of these is a screen still to be
// written.
#pragma once

// Shows the name until a click on "戻る(ENTER)＞＞" or Enter. Answers 1 when the player went on,
// 0 when the window closed (game_mode is then 1).
int run_stand_in_screen(const char* name);

// A season screen not built yet: its name under the season frame, whose tabs and
// "進む(ENTER)＞＞" work as on every season screen, so the stand-in never traps the game.
void run_season_stand_in(int screen, const char* name);
