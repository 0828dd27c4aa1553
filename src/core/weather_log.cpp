// data/tenki/tenki.dat, the weather of every turn played.
#include "core/weather_log.h"

#include <cstddef>

#include "core/file_io.h"
#include "core/state.h"

static_assert(sizeof(weather_log_entry) == 20);
static_assert(offsetof(weather_log_entry, year) == 0);
static_assert(offsetof(weather_log_entry, month) == 4);
static_assert(offsetof(weather_log_entry, day) == 8);
static_assert(offsetof(weather_log_entry, temperature_class) == 12);
static_assert(offsetof(weather_log_entry, wind_class) == 16);

// The log records the date just played under the weather it was played in. A failed append is
// cut back and reported by the writer; the turn goes on either way.
void append_weather_log() {
    weather_log_entry entry = {current_year, current_month, current_day, temperature_class,
                               wind_class};
    if (!append_file_checked(WEATHER_LOG_PATH, &entry, sizeof entry)) show_write_failure("tenki.dat");
}
