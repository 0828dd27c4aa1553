// The choice of university of an easy start, which is also an editor of the starting world:
// name, fame, request limits, facilities, seeds, uniform colours and a swap of all runners.
#pragma once

// Draws the screen of university_cursor and flips.
void draw_university_choice();
// Loops until "この大学で決定" passes its seed checks (the choice is university_cursor; every
// university's funds are then recomputed from its facilities) or game_mode becomes 1.
void run_university_choice();

// The ranking the screen shows: universities by the sum of their ten best potential half times
// into university_order (ties keep the lower index first); answers u's rank from 1.
int half_potential_rank(int u);
// Money a starting facility brings (万円 per owned row; 0 for rows not listed).
int facility_start_money(int row);
