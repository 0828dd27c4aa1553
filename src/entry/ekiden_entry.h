// The entries of the New Year, October and November ekidens.
#pragma once

#include "core/records.h"

struct ekiden_entry_event {
    const char* folder = nullptr;               // course folder
    int sections = 0;                           // sections of its course and cells of the panel
    race_history runner_record::*field = nullptr; // entry: 0-based section, -1 not entered
    int32_t university_record::*taking_part = nullptr;
    double distance = 0;                        // metres of the computer's ranking time
    const char* title = nullptr;                // with current_year
    const int* computer_order = nullptr;        // section indices, fastest runner first
    int order_count = 0;
    int climber_and_descender = 0;              // 1: 5区 and 6区 by aptitude first (New Year)
};
extern const ekiden_entry_event new_year_entry_event;
extern const ekiden_entry_event october_entry_event;
extern const ekiden_entry_event november_entry_event;

// Loads the course, clears every entry, enters every university of the race by the computer
// rule and then (off holiday) clears the player's picks; false when the course failed.
bool prepare_ekiden_entry(const ekiden_entry_event& e);
// True when each section of the loaded course has exactly one of the player's runners; else
// the first section (1-based) that has not, with its count.
bool ekiden_sections_filled(const ekiden_entry_event& e, int* section, int* count);
// The check on proceeding: refused with its message page when a section is not filled.
bool ekiden_proceed_check(const ekiden_entry_event& e);

void run_new_year_ekiden_entry();
void run_october_ekiden_entry();
void run_november_ekiden_entry();
void draw_new_year_ekiden_entry();
void draw_october_ekiden_entry();
void draw_november_ekiden_entry();
