// The entries of the track meets (5000 m, 10000 m, uphill and downhill 5000 m) and of the
// half marathon meets: any runner, 1 万円 each.
#pragma once

#include "core/race_turns.h"
#include "core/records.h"

enum meet_date_rule {
    DATE_RULE_NONE = 0,
    DATE_RULE_5000_LONGEST_AGO = 1,   // the last 5000 m at least as long ago as the 10000 m and half
    DATE_RULE_HALF_LONGEST_AGO = 2,   // the last half at least as long ago as the 5000 m and 10000 m
};

struct meet_entry_event {
    int32_t runner_record::*flag = nullptr; // 1 entered, 0 not
    const char* fame_title = nullptr; // the title at the fame meet of May
    const char* title = nullptr;      // the title on every other date
    race_turn fame_turn = {0, 0};     // the fame meet's turn; month 0 none
    int date_rule = 0;
    const char* course_text = nullptr;
};
extern const meet_entry_event meet_5000_entry_event;
extern const meet_entry_event meet_10000_entry_event;
extern const meet_entry_event uphill_meet_entry_event;
extern const meet_entry_event downhill_meet_entry_event;
extern const meet_entry_event half_meet_entry_event;

// Days from a race date to today; a date of 0, 0, 0 gives the largest count of all.
int days_since(const race_date& d);
bool meet_rule_enters(const meet_entry_event& e, const runner_record& r);
const char* meet_title(const meet_entry_event& e);

// Clears the flags, enters every runner the rule picks (the computer universities pay at
// once) and clears the player's flags when his funds are below 1.
void prepare_meet_entry(const meet_entry_event& e);
// The player's entries paid for (an empty team always passes), or the refusal page.
bool meet_proceed_check(const meet_entry_event& e);

void run_track_meet_5000_entry();
void run_track_meet_10000_entry();
void run_uphill_meet_entry();
void run_downhill_meet_entry();
void run_half_meet_entry();
void draw_track_meet_5000_entry();
void draw_track_meet_10000_entry();
void draw_uphill_meet_entry();
void draw_downhill_meet_entry();
void draw_half_meet_entry();
