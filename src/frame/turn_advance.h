// One turn, a third of a month: the date's event, the runners' update, weather and calendar.
#pragma once

#include <cstdint>

#include "frame/records.h"

void advance_turn();

// data/tenki/tenki.dat: one record per completed turn, in play order, no header.
struct weather_log_entry {
    int32_t year;
    int32_t month;
    int32_t day;                // day code 5, 15, 25
    int32_t temperature_class;  // 0 to 4
    int32_t wind_class;         // 0 to 4
};
constexpr const char* WEATHER_LOG_PATH = "data/tenki/tenki.dat";

// The calendar: what a date runs. entry is the step the player can leave (an entry screen or
// the summer camp), nullptr for none; main follows it unless the player left.
struct calendar_event {
    int month;
    int day;
    void (*entry)();
    void (*main)();
};
const calendar_event* event_of_date(int month, int day);   // nullptr: a quiet turn

// The runner updates of a turn, one runner at a time (each draws from plat_random).
void walk_condition(runner_record& r);
void roll_injury(runner_record& r);
void recover_fatigue(runner_record& r, int facility_recovery);
// Predicted times of every row and the speed and stamina letters they give.
void update_potentials_and_letters();
// The summer camp itself: camp_days growth steps per participant, 1 a day paid for each.
void run_camp_growth();
