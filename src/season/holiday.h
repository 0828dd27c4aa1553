// The holiday skip: turns advance by themselves until a chosen month, without entry screens or
// race views.
#pragma once

// The menu's "ルンルン休暇": asks the years and the month, then starts the skip (refused while the
// turn's entry screen is prepared).
void set_up_holiday();
// One turn of the skip (season_screen 999): shows the holiday, ends it when Esc is held, and sets
// game_mode 55 so that the next pass plays one turn.
void run_holiday_step();
// "ルンルン休暇を中断して復帰しました！": Esc held during a turn of the skip.
void show_holiday_interrupted();
// After the calendar step: ends the skip when its month has come.
void end_holiday_if_due();
