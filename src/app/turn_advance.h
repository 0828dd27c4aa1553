// One turn, a third of a month: the date's event, the runners' update, weather and calendar.
#pragma once

#include "core/race_turns.h"

void advance_turn();

// The calendar: what a date runs. entry is the step the player can leave (an entry screen or
// the summer camp), nullptr for none; main follows it unless the player left.
struct calendar_event {
    race_turn turn;
    void (*entry)();
    void (*main)();
};
const calendar_event* event_of_date(int month, int day);   // nullptr: a quiet turn
