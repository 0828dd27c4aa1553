// The steps the calendar runs (see turn_advance.cpp). They take no arguments and report through
// game_mode, season_screen, event_prepared and event_done. Declared here so that the turn
// advance needs no header of the entry or race code above it.
#pragma once

// Entry screens (each prepares its event once a turn, then shows its screen unless on holiday).
void run_new_year_ekiden_entry();
void run_october_ekiden_entry();
void run_november_ekiden_entry();
void run_new_year_qualifier_entry();
void run_november_qualifier_entry();
void run_student_half_entry();
void run_track_meet_5000_entry();
void run_track_meet_10000_entry();
void run_uphill_meet_entry();
void run_downhill_meet_entry();
void run_half_meet_entry();

// Races and meets (each simulates once a turn, guarded by event_done).
void run_new_year_ekiden();
void run_october_ekiden();
void run_november_ekiden();
void run_new_year_qualifier();
void run_november_qualifier();
void run_student_half();
void run_track_meet_5000();
void run_track_meet_10000();
void run_uphill_meet();
void run_downhill_meet();
void run_half_meet();

// Season management steps.
void run_year_end_accounts();
void run_summer_camp();
void run_graduation_and_admission();
