// The student half (March 5): school years 1 to 3, 1 万円 a runner.
#pragma once

// Loads the course, enters every healthy runner of years 1 to 3 of every university (the
// computer universities pay at once) and clears the player's picks when his funds are below
// 1; false when the course failed.
bool prepare_student_half_entry();
// The player's entries paid for (an empty team always passes), or the refusal page.
bool student_half_proceed_check();

void run_student_half_entry();
void draw_student_half_entry();
