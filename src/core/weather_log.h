// data/tenki/tenki.dat: one record per completed turn, in play order, no header.
#pragma once

#include <cstdint>

struct weather_log_entry {
    int32_t year;
    int32_t month;
    int32_t day;                // day code 5, 15, 25
    int32_t temperature_class;  // 0 to 4
    int32_t wind_class;         // 0 to 4
};
constexpr const char* WEATHER_LOG_PATH = "data/tenki/tenki.dat";

// Appends the turn just played under the current weather; a failed append is cut back and
// reported, and the turn goes on.
void append_weather_log();
