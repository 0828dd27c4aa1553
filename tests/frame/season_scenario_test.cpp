// A whole season through the holiday skip: every date's event, the spring turnover, the
// weather log and the autosaves, from April of year 1 to April of year 2.
#include <gtest/gtest.h>

#include <filesystem>

#include "entry/entry_world.h"
#include "frame/name_parts.h"
#include "frame/new_game.h"
#include "frame/settings_files.h"
#include "frame/season_world.h"
#include "frame/state.h"
#include "frame/turn_advance.h"
#include "support/headless_script.h"

TEST(SeasonScenario, AYearOfHolidayTurnsEndsInTheNextApril) {
    TempDir dir;
    // Each test run builds its own data folder in the temporary directory, copied from the runtime
    // data.
    std::filesystem::copy(std::string(RUNTIME_DIR) + "/data", "data", std::filesystem::copy_options::recursive);
    std::filesystem::create_directories("save");
    for (const char* folder : {"ekiden01", "ekiden10", "ekiden11", "yosen01", "yosen11", "half03"})
        std::filesystem::create_directories(std::string("data/kako/") + folder);
    // Flat courses are written only when the copied data lacks the section-count file, so real
    // course data wins when present.
    if (!std::filesystem::exists("data/kukansuu")) {
        const struct { const char* folder; int sections; } courses[] = {
            {"ekiden01", 10}, {"ekiden10", 6}, {"ekiden11", 8}, {"yosen01", 1}, {"half03", 1}};
        for (const auto& c : courses) write_flat_course(dir, c.folder, c.sections, 60);
    }
    set_default_balance_settings();
    ensure_game_fonts();
    // No university follows a model; names are short placeholders that fit the 13-byte field.
    for (int& m : university_models) m = -1;
    for (int u = 0; u < UNIVERSITY_COUNT; u++) snprintf(universities[u].name, 13, "U%d", u);
    holiday_active = 0;
    game_mode = 0;
    Script script;
    script.click(250, 376);           // 本当にスタート
    script.click(410, 305);           // the new growth method
    script.click(410, 305);           // 楽ちん
    script.key(KEY_SPACE);            // the introduction
    script.click(895, 5);             // この大学で決定 (university 0)
    script.click(60, 305);            // はい
    script.number(0);                 // salary
    script.key(KEY_RETURN, 100);
    script.at(600000).key(KEY_SPACE); // the holiday-end message
    // The reset comes before apply, so the queued script survives it.
    headless_reset();
    // Pixel drawing is off for the long run and switched back on at the end.
    headless_set_draw_pixels(0);
    script.apply();
    ASSERT_EQ(load_name_parts(), 1);
    start_new_game();
    ASSERT_EQ(game_mode, 10);
    ASSERT_EQ(current_year, 1);
    ASSERT_EQ(current_month, 4);
    ASSERT_EQ(current_day, 5);
    holiday_active = 1;
    holiday_until_year = 2;
    holiday_until_month = 4;
    // 999 is no real screen: the loop stops on the first turn that moves the season screen or
    // leaves game mode 10.
    season_screen = 999;
    game_mode = 55;

    int turns = 0;
    // Forty turns cap the loop in case the holiday never ends.
    while (turns < 40) {
        advance_turn();
        turns++;
        if (game_mode != 10 || season_screen != 999) break;
        // Each turn is fed game mode 55, as the main loop does while the holiday lasts.
        game_mode = 55;   // the main loop's holiday step
    }

    // 36 turns cover the year; the weather log holds one entry per turn, from 5 April of year 1 to
    // 25 March of year 2.
    EXPECT_EQ(turns, 36);
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(season_screen, 3);
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(current_year, 2);
    EXPECT_EQ(current_month, 4);
    EXPECT_EQ(current_day, 5);
    EXPECT_EQ(std::filesystem::file_size("data/tenki/tenki.dat"), 36u * sizeof(weather_log_entry));
    FILE* f = fopen("data/tenki/tenki.dat", "rb");
    ASSERT_NE(f, nullptr);
    weather_log_entry first, last;
    ASSERT_EQ(fread(&first, sizeof first, 1, f), 1u);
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
    // After the spring turnover each university again has exactly ten runners in each of grades 1
    // to 4.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        int per_year[5] = {};
        for (const runner_record& r : runners)
            if (r.university == u && r.grade >= 1 && r.grade <= 4) per_year[r.grade]++;
        for (int g = 1; g <= 4; g++) EXPECT_EQ(per_year[g], 10) << u << " " << g;
    }
    headless_set_draw_pixels(1);
}
