// The weather log read back: whole records in file order, a torn tail ignored, dates it does not
// hold answered as not found.
#include <gtest/gtest.h>

#include "core/state.h"
#include "core/weather_log.h"
#include "support/headless_script.h"

namespace {

std::string record(int year, int month, int day, int temperature, int wind) {
    return int32s({year, month, day, temperature, wind});
}

TEST(WeatherLog, FindsTheFirstRecordOfADateAndNothingElse) {
    TempDir dir;
    const std::string log = record(1, 4, 5, 0, 1) + record(1, 4, 15, 2, 3) + record(1, 4, 15, 4, 4) +
                            record(1, 4, 25, 1, 0);
    // The last record is torn: only 12 of its 20 bytes were written.
    dir.write(WEATHER_LOG_PATH, log.substr(0, log.size() - 8));
    headless_reset();
    struct Case {
        int year, month, day;
        weather_log_search answer;
        int temperature, wind;
    } cases[] = {
        {1, 4, 5, WEATHER_LOG_FOUND, 0, 1},
        {1, 4, 15, WEATHER_LOG_FOUND, 2, 3},       // the first of two records of the date
        {1, 4, 25, WEATHER_LOG_NOT_FOUND, 0, 0},   // only in the torn tail
        {2, 4, 5, WEATHER_LOG_NOT_FOUND, 0, 0},
        {0, 0, 0, WEATHER_LOG_NOT_FOUND, 0, 0},
    };
    for (const Case& c : cases) {
        weather_log_entry found = {};
        EXPECT_EQ(find_weather_log_entry(c.year, c.month, c.day, &found), c.answer) << c.day;
        EXPECT_EQ(found.temperature_class, c.temperature);
        EXPECT_EQ(found.wind_class, c.wind);
    }
}

TEST(WeatherLog, AMissingOrShortLogHoldsNoDate) {
    TempDir dir;
    headless_reset();
    weather_log_entry found = {};
    EXPECT_EQ(find_weather_log_entry(1, 4, 5, &found), WEATHER_LOG_NOT_FOUND);
    dir.write(WEATHER_LOG_PATH, record(1, 4, 5, 3, 3).substr(0, 19));
    EXPECT_EQ(find_weather_log_entry(1, 4, 5, &found), WEATHER_LOG_NOT_FOUND);
}

TEST(WeatherLog, AClosingWindowStopsTheSearch) {
    TempDir dir;
    dir.write(WEATHER_LOG_PATH, record(1, 4, 5, 0, 0) + record(1, 4, 15, 2, 2));
    headless_reset();
    headless_end_program(0);
    game_mode = MODE_SEASON;
    weather_log_entry found = {};
    EXPECT_EQ(find_weather_log_entry(1, 4, 15, &found), WEATHER_LOG_QUIT);
    EXPECT_EQ(game_mode, MODE_QUIT);
}

}  // namespace
