// The date moves by thirds of a month; every turn draws a new weather from the new month's row.
#include <gtest/gtest.h>

#include "core/state.h"
#include "season/calendar.h"
#include "support/headless_script.h"

namespace {

// Year, month and day of one calendar position, as set before a step and checked after it.
struct date { int year, month, day; };

// Days go 5, 15, 25 within a month. A step from 25 moves to day 5 of the next month, and December
// 25 moves to January 5 of the next year.
TEST(Calendar, StepsByThirdsAndRollsTheYearOver) {
    struct step { date from, to; };
    const step steps[] = {
        {{1, 4, 5}, {1, 4, 15}},
        {{1, 4, 15}, {1, 4, 25}},
        {{1, 4, 25}, {1, 5, 5}},
        {{3, 12, 25}, {4, 1, 5}},
    };
    for (const step& s : steps) {
        // Each step starts from a fresh headless state, so no pushed random carries over from the
        // previous step.
        headless_reset();
        current_year = s.from.year;
        current_month = s.from.month;
        current_day = s.from.day;
        advance_calendar();
        EXPECT_EQ(current_year, s.to.year);
        EXPECT_EQ(current_month, s.to.month);
        EXPECT_EQ(current_day, s.to.day);
    }
}

TEST(Calendar, TheWeatherIsDrawnForTheNewMonth) {
    headless_reset();
    current_year = 3;
    current_month = 12;
    current_day = 25;
    headless_push_random(29);   // January: below 30 is 極寒; December would give 適温
    // The second draw picks the wind: 0 is calm.
    headless_push_random(0);
    advance_calendar();
    EXPECT_EQ(temperature_class, TEMP_FREEZING);
    EXPECT_EQ(wind_class, WIND_CALM);
}

TEST(Calendar, NewGameStartsInAprilWithAnAprilWeather) {
    headless_reset();
    // Start puts the date at year 1, April 5 and draws April's weather. 80 is April's first hot
    // draw and 97 the first storm draw.
    headless_push_random(80);
    headless_push_random(97);
    start_calendar();
    EXPECT_EQ(current_year, 1);
    EXPECT_EQ(current_month, 4);
    EXPECT_EQ(current_day, 5);
    EXPECT_EQ(temperature_class, TEMP_HOT);
    EXPECT_EQ(wind_class, WIND_STORM);
}

// Each month's class on both sides of every boundary.
TEST(Weather, TemperatureClassBoundariesOfEveryMonth) {
    // Month, temperature draw, and the class that draw must give.
    struct boundary { int month, draw, expected; };
    const int F = TEMP_FREEZING, M = TEMP_MILD, W = TEMP_WARM, H = TEMP_HOT, V = TEMP_VERY_HOT;
    const boundary rows[] = {
        {1, 0, F},  {1, 29, F}, {1, 30, M},  {1, 89, M}, {1, 90, W},  {1, 99, W},
        {2, 9, F},  {2, 10, M}, {2, 79, M},  {2, 80, W},
        {3, 4, F},  {3, 5, M},  {3, 49, M},  {3, 50, W},
        {4, 9, M},  {4, 10, W}, {4, 79, W},  {4, 80, H}, {4, 99, H},
        {5, 2, M},  {5, 3, W},  {5, 69, W},  {5, 70, H},
        {6, 29, W}, {6, 30, H}, {6, 89, H},  {6, 90, V},
        {7, 9, W},  {7, 10, H}, {7, 69, H},  {7, 70, V},
        {8, 9, W},  {8, 10, H}, {8, 69, H},  {8, 70, V},
        {9, 29, W}, {9, 30, H}, {9, 89, H},  {9, 90, V},
        {10, 69, W}, {10, 70, H}, {10, 94, H}, {10, 95, V},
        {11, 29, M}, {11, 30, W}, {11, 94, W}, {11, 95, H},
        {12, 9, F}, {12, 10, M}, {12, 89, M}, {12, 90, W},
    };
    for (const boundary& b : rows) {
        headless_reset();
        current_month = b.month;
        // The temperature draw comes first, then a wind draw of 50, so the queue holds both draws
        // that draw_turn_weather takes.
        headless_push_random(b.draw);
        headless_push_random(50);
        draw_turn_weather();
        EXPECT_EQ(temperature_class, b.expected) << "month " << b.month << " draw " << b.draw;
    }
}

TEST(Weather, WindClassBoundaries) {
    const int rows[][2] = {{0, WIND_CALM},      {9, WIND_CALM},     {10, WIND_LIGHT},
                           {69, WIND_LIGHT},    {70, WIND_MODERATE}, {84, WIND_MODERATE},
                           {85, WIND_STRONG},   {96, WIND_STRONG},  {97, WIND_STORM},
                           {99, WIND_STORM}};
    for (const auto& row : rows) {
        headless_reset();
        // Wind classes are checked in July only, with a temperature draw of 0; the wind draw is
        // the second one.
        current_month = 7;
        headless_push_random(0);
        headless_push_random(row[0]);
        draw_turn_weather();
        EXPECT_EQ(wind_class, row[1]) << "draw " << row[0];
    }
}

}  // namespace
