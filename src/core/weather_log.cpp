// data/tenki/tenki.dat, the weather of every turn played.
#include "core/weather_log.h"

#include <cstddef>
#include <cstdio>

#include "core/file_io.h"
#include "core/state.h"
#include "plat.h"

static_assert(sizeof(weather_log_entry) == 20);
static_assert(offsetof(weather_log_entry, year) == 0);
static_assert(offsetof(weather_log_entry, month) == 4);
static_assert(offsetof(weather_log_entry, day) == 8);
static_assert(offsetof(weather_log_entry, temperature_class) == 12);
static_assert(offsetof(weather_log_entry, wind_class) == 16);

// The log records the date just played under the weather it was played in, once: a turn played
// again after a crash replaces the records from its date on. A failed append is cut back and
// reported by the writer; the turn goes on either way.
void append_weather_log() {
    const weather_log_entry entry = {current_year, current_month, current_day, temperature_class,
                                     wind_class};
    const int32_t date[3] = {current_year, current_month, current_day};
    const keyed_records format = {sizeof entry, offsetof(weather_log_entry, year), 3};
    const file_block block = {&entry, sizeof entry};
    if (!append_keyed_records(WEATHER_LOG_PATH, format, date, &block, 1)) show_write_failure("tenki.dat");
}

weather_log_search find_weather_log_entry(int year, int month, int day, weather_log_entry* found) {
    FILE* f = fopen(WEATHER_LOG_PATH, "rb");
    if (!f) return WEATHER_LOG_NOT_FOUND;
    weather_log_search answer = WEATHER_LOG_NOT_FOUND;
    weather_log_entry entry;
    while (fread(&entry, sizeof entry, 1, f) == 1) {
        if (entry.year == year && entry.month == month && entry.day == day) {
            *found = entry;
            answer = WEATHER_LOG_FOUND;
            break;
        }
        if (plat_process_messages() == -1) {
            game_mode = MODE_QUIT;
            answer = WEATHER_LOG_QUIT;
            break;
        }
    }
    fclose(f);
    return answer;
}
