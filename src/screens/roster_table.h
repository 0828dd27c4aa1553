// The roster table (所属選手タイム一覧): the 40 runners of one university, sortable, with best or
// recent times, 40 rows on one page or 20 rows on two.
#pragma once

// Shows the roster of university_cursor until "戻る" or a name click. A name click selects the
// runner for the player screen (selected_runner, university_cursor, season_screen 1,
// game_mode 10); while setup_in_progress is 1 names and training cells do nothing.
void run_roster_table();
// Draws the table of one university and flips, rebuilding roster_rows.
void draw_roster_table(int university);

// One step of the training ring shared with the player screen:
// 5千 -> 1万 -> 23k -> special 1 .. special 10 -> 5千 (forward 1), the other way back (0).
void step_runner_training(int slot, int forward);
