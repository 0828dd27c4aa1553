// What every turn does to every runner, apart from the date's event.
#pragma once

#include "core/records.h"

// Training and growth of every runner who is not injured (fourth-years stop from January).
void run_growth_pass();
// The summer camp itself: camp_days growth steps per participant, 1 a day paid for each.
void run_camp_growth();
// Predicted times of every row and the speed and stamina letters they give.
void update_potentials_and_letters();
// Condition, injuries and fatigue of every runner.
void update_runner_states();
// Fame stops short of the int range.
void cap_fame();

// The runner updates of a turn, one runner at a time (each draws from plat_random).
void walk_condition(runner_record& r);
void roll_injury(runner_record& r);
void recover_fatigue(runner_record& r, int facility_recovery);
