/*
 * Keeps the game date as year, month and a third of the month, and moves it on by ten days per
 * turn. Each call to start_calendar or advance_calendar ends by drawing the weather, so the
 * weather always matches the current month. Weather is picked from banded tables: one temperature
 * table per month and one wind table for the whole year.
 */
#include "season/calendar.h"

#include "core/record_ranges.h"
#include "core/state.h"
#include "plat.h"

namespace {

// A draw c in 0..99 falls in the first band with c < below.
struct weather_band {
    // This is an exclusive upper bound, and the bands are ascending. For January, a draw of 45
    // fails the bound of 30 and passes 90, which gives TEMP_MILD.
    int below;
    int weather_class;
};

// Indexed by month minus 1. The last bound of every row is 100, so every draw from 0 to 99 finds a
// band.
const weather_band temperature_bands[12][3] = {
    {{30, TEMP_FREEZING}, {90, TEMP_MILD}, {100, TEMP_WARM}},     // January
    {{10, TEMP_FREEZING}, {80, TEMP_MILD}, {100, TEMP_WARM}},     // February
    {{5, TEMP_FREEZING}, {50, TEMP_MILD}, {100, TEMP_WARM}},      // March
    {{10, TEMP_MILD}, {80, TEMP_WARM}, {100, TEMP_HOT}},          // April
    {{3, TEMP_MILD}, {70, TEMP_WARM}, {100, TEMP_HOT}},           // May
    {{30, TEMP_WARM}, {90, TEMP_HOT}, {100, TEMP_VERY_HOT}},      // June
    {{10, TEMP_WARM}, {70, TEMP_HOT}, {100, TEMP_VERY_HOT}},      // July
    {{10, TEMP_WARM}, {70, TEMP_HOT}, {100, TEMP_VERY_HOT}},      // August
    {{30, TEMP_WARM}, {90, TEMP_HOT}, {100, TEMP_VERY_HOT}},      // September
    {{70, TEMP_WARM}, {95, TEMP_HOT}, {100, TEMP_VERY_HOT}},      // October
    {{30, TEMP_MILD}, {95, TEMP_WARM}, {100, TEMP_HOT}},          // November
    {{10, TEMP_FREEZING}, {90, TEMP_MILD}, {100, TEMP_WARM}},     // December
};

// The wind is drawn from one table for the whole year: 10, 60, 15, 12 and 3 %.
const weather_band wind_bands[5] = {
    {10, WIND_CALM}, {70, WIND_LIGHT}, {85, WIND_MODERATE}, {97, WIND_STRONG}, {100, WIND_STORM},
};

template <int N>
int band_of(const weather_band (&bands)[N], int draw) {
    for (const weather_band& band : bands)
        if (draw < band.below) return band.weather_class;
    // Reached only when a draw is not below the last bound, and then the last band's class is
    // used.
    return bands[N - 1].weather_class;
}

}  // namespace

void draw_turn_weather() {
    // A month outside 1 to 12 uses January's table.
    int month = current_month >= 1 && current_month <= 12 ? current_month : 1;
    temperature_class = band_of(temperature_bands[month - 1], plat_random(99));
    wind_class = band_of(wind_bands, plat_random(99));
}

void start_calendar() {
    current_year = 1;
    current_month = 4;
    current_day = DAY_EARLY;
    draw_turn_weather();
}

void advance_calendar() {
    current_day += 10;
    // A day past DAY_LATE wraps to the early third of the next month. The month check comes after
    // this, so the late third of December rolls over to January of the next year.
    if (current_day > DAY_LATE) {
        current_day = DAY_EARLY;
        current_month += 1;
    }
    if (current_month > 12) {
        current_year += 1;
        current_month = 1;
    }
    draw_turn_weather();
}

int calendar_at_its_end() {
    // True only on that exact third; any other date in the final year answers 0.
    return current_year >= MAX_GAME_YEAR && current_month == 12 && current_day == DAY_LATE;
}
