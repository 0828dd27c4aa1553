// The entries of the New Year qualifier (12 a team, half marathon) and the November
// qualifier (8 a team, track 10000 m).
#pragma once

#include "core/records.h"

struct qualifier_entry_event {
    const char* folder = nullptr;               // course folder, nullptr for none
    race_history runner_record::*field = nullptr; // entry: 0 entered, -1 not
    int32_t university_record::*seed = nullptr;
    int32_t university_record::*taking_part = nullptr;
    double distance = 0;
    int team_size = 0;
    const char* title = nullptr;                // one %d
    int title_year_offset = 0;                  // added to current_year in the title
    const char* size_message = nullptr;         // first line of the refusal
};
extern const qualifier_entry_event new_year_qualifier_entry_event;
extern const qualifier_entry_event november_qualifier_entry_event;

// Loads the course (New Year), clears every entry, enters the team_size fastest of every
// unseeded university and (off holiday) clears the player's picks; false when the course failed.
bool prepare_qualifier_entry(const qualifier_entry_event& e);
// Exactly team_size entered, or the refusal page with the count.
bool qualifier_proceed_check(const qualifier_entry_event& e);

void run_new_year_qualifier_entry();
void run_november_qualifier_entry();
void draw_new_year_qualifier_entry();
void draw_november_qualifier_entry();
