// The summer camp of August 5: every university's camp length, the player's days and
// participants on the entry roster, and the check of the cost (paid while the camp runs).
#pragma once

// 40 days with the camp lodge, else 30.
int camp_days_limit(int university);
// Sets every university's days, asks the player's (off holiday), sends every computer runner
// and none of the player's; false when the window closed.
bool prepare_summer_camp();
// The proceed check: no injured participant, the cost covered; then the confirmation page.
// Answers 1 confirmed, 0 back to the screen, -1 window closed (game_mode 1).
int summer_camp_proceed_check();

void run_summer_camp();
void draw_camp_list();
