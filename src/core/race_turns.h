// The turn of the year on which each race held once a year is run: the calendar runs it then,
// the archives date it so, and the load checks a save's results against it.
#pragma once

#include <cstdint>

#include "core/records.h"

struct race_turn {
    int32_t month;
    int32_t day;   // a day code
};

constexpr race_turn NEW_YEAR_EKIDEN_TURN = {1, DAY_EARLY};
constexpr race_turn STUDENT_HALF_TURN = {3, DAY_EARLY};
constexpr race_turn SPRING_TURNOVER_TURN = {3, DAY_LATE};
constexpr race_turn FAME_5000_TURN = {5, DAY_EARLY};
constexpr race_turn FAME_10000_TURN = {5, DAY_MIDDLE};
constexpr race_turn FAME_HALF_TURN = {5, DAY_LATE};
constexpr race_turn NOVEMBER_QUALIFIER_TURN = {6, DAY_MIDDLE};
constexpr race_turn OCTOBER_EKIDEN_TURN = {10, DAY_EARLY};
constexpr race_turn NEW_YEAR_QUALIFIER_TURN = {10, DAY_MIDDLE};
constexpr race_turn NOVEMBER_EKIDEN_TURN = {11, DAY_EARLY};
