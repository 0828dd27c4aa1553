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

enum weather_log_search {
    WEATHER_LOG_QUIT = -1,       // the window closed during the search: game_mode is 1
    WEATHER_LOG_NOT_FOUND = 0,   // no record of the date (also: no log, or only a torn tail)
    WEATHER_LOG_FOUND = 1,
};
// The first record of the date (year, month, day code) in file order. Reads whole 20-byte
// records and ignores a torn tail; pumps messages between records.
weather_log_search find_weather_log_entry(int year, int month, int day, weather_log_entry* found);
