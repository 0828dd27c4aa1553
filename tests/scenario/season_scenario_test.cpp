// A whole season through the holiday skip: every date's event, the spring turnover, the
// weather log and the autosaves, from April of year 1 to April of year 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/weather_log.h"
#include "race/archive.h"
#include "race/archive_reader.h"
#include "support/holiday_league.h"

TEST(SeasonScenario, AYearOfHolidayTurnsEndsInTheNextApril) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(2), 1);
    ASSERT_EQ(current_year, 1);
    ASSERT_EQ(current_month, 4);
    ASSERT_EQ(current_day, 5);
    // Asking for 40 turns is more than a year holds: three turns a month (days 5, 15 and 25) from
    // 4/5 of year 1 to 3/25 of year 2 make 36, and the holiday ends before a 37th.
    const int turns = play_holiday_turns(40);

    EXPECT_EQ(turns, 36);
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(season_screen, 3);
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(current_year, 2);
    EXPECT_EQ(current_month, 4);
    EXPECT_EQ(current_day, 5);
    // The weather log gains exactly one entry per turn played, so its size is 36 entries.
    EXPECT_EQ(std::filesystem::file_size("data/tenki/tenki.dat"), 36u * sizeof(weather_log_entry));
    FILE* f = fopen("data/tenki/tenki.dat", "rb");
    ASSERT_NE(f, nullptr);
    weather_log_entry first, last;
    ASSERT_EQ(fread(&first, sizeof first, 1, f), 1u);
    // Seeks back one whole entry from the end, so the second read gets the last turn's entry.
    fseek(f, -(long)sizeof last, SEEK_END);
    ASSERT_EQ(fread(&last, sizeof last, 1, f), 1u);
    fclose(f);
    EXPECT_EQ(first.year, 1);
    EXPECT_EQ(first.month, 4);
    EXPECT_EQ(first.day, 5);
    EXPECT_EQ(last.year, 2);
    EXPECT_EQ(last.month, 3);
    EXPECT_EQ(last.day, 25);
    EXPECT_EQ(std::filesystem::file_size("save/save.dat"), 177669081u);
    EXPECT_EQ(std::filesystem::file_size("save/save2.dat"), 6400u);
    EXPECT_EQ(std::filesystem::file_size("data/r/r.dat"), 400u * sizeof(runner_record));
    // Every university must have ten runners in each grade 1 to 4 after the spring turnover;
    // per_year is indexed by grade directly, so index 0 stays unused.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        int per_year[5] = {};
        for (const runner_record& r : runners)
            if (r.university == u && r.grade >= 1 && r.grade <= 4) per_year[r.grade]++;
        for (int g = 1; g <= 4; g++) EXPECT_EQ(per_year[g], 10) << u << " " << g;
    }
    // After a single season each archive kind holds exactly one record, in both its all-seasons
    // and last-race forms.
    for (const archive_kind& kind : archive_kinds) {
        EXPECT_EQ(archive_record_count(kind, ARCHIVE_ALL), 1) << kind.folder;
        EXPECT_EQ(archive_record_count(kind, ARCHIVE_LAST), 1) << kind.folder;
    }
    headless_set_draw_pixels(1);
}
