// The past-weather viewer over a small weather log: a day held, a day not held, the three
// prompts with Esc, a day code asked again, and leaving.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "screens/utility_screens.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

struct WeatherFixture {
    TempDir dir;
    WeatherFixture() {
        set_up_season_world();
        current_year = 2;
        game_mode = MODE_SEASON;
        dir.write("data/tenki/tenki.dat", int32s({1, 4, 5, 0, 0, 1, 4, 15, 2, 3, 2, 4, 5, 4, 4, 1, 4, 15, 1, 1}) +
                                              std::string(7, '\x01'));   // a torn tail
    }
};

// Opens the viewer, asks for the date (each number an answer; Esc is max + 1) and leaves with
// Enter: the last frame is the page of the last scan.
void view(std::initializer_list<int> answers) {
    Script s;
    s.click(130, 70);
    for (int a : answers) s.number(a);
    s.wait(800).key(KEY_RETURN);
    run_with(s, [] { run_weather_viewer(); });
}

std::string header() { return last_frame_text_at(0, 30); }

}  // namespace

TEST(WeatherViewer, TheFirstRecordOfTheDayShowsItsWeather) {
    WeatherFixture f;
    view({1, 4, 15});
    EXPECT_EQ(header(), as_chars(u8"1年4月15日"));
    EXPECT_EQ(last_frame_text_at(128, 30), as_chars(u8"中暑"));
    EXPECT_EQ(last_frame_text_at(180, 30), as_chars(u8"強風"));
    EXPECT_EQ(text_colour(u8"日にち指定"), GREEN);
    EXPECT_EQ(text_colour(u8"戻る(ENTER)＞＞"), GREEN);
    EXPECT_EQ(game_mode, MODE_SEASON);
}

TEST(WeatherViewer, DatesNotHeldShowNoWeather) {
    WeatherFixture f;
    view({3});   // opened on 0, 0, 0; the year prompt is left with Esc
    EXPECT_EQ(header(), "");
    view({2, 4, 15});
    EXPECT_EQ(header(), "");
    EXPECT_TRUE(last_frame_has_text(u8"日にち指定"));
    std::filesystem::remove("data/tenki/tenki.dat");
    view({1, 4, 5});
    EXPECT_EQ(header(), "");
}

TEST(WeatherViewer, EscKeepsWhatWasAnsweredBeforeIt) {
    // Two date entries in one visit: the first sets a date, the second is left with Esc.
    struct Case {
        std::initializer_list<int> first, second;
        const char8_t* shown;
    } cases[] = {
        {{1, 4, 5}, {3 /* Esc at the year */}, u8"1年4月5日"},
        {{1, 4, 15}, {2, 13 /* Esc at the month */}, u8""},      // 2, 4, 15: not held
        {{1, 4, 5}, {2, 13}, u8"2年4月5日"},
        {{1, 4, 15}, {1, 5, 26 /* Esc at the day */}, u8""},      // 1, 5, 15: not held
        {{1, 4, 10, 20, 15}, {3}, u8"1年4月15日"},                // 10 and 20 are asked again
    };
    for (const Case& c : cases) {
        WeatherFixture f;
        Script s;
        s.click(130, 70).wait(600).click(130, 70);
        for (int a : c.first) s.number(a);
        for (int a : c.second) s.number(a);
        s.wait(800).key(KEY_RETURN);
        run_with(s, [] { run_weather_viewer(); });
        EXPECT_EQ(header(), as_chars(c.shown)) << c.first.size() << " " << c.second.size();
        EXPECT_EQ(headless_number_request_count(), (int)(c.first.size() + c.second.size()));
    }
}

TEST(WeatherViewer, ClosingTheWindowAtTheDayPromptEndsTheGame) {
    WeatherFixture f;
    Script s;
    s.click(130, 70).number(1).number(4).number(4);   // the day entry answers min - 1: the end
    run_with(s, [] { run_weather_viewer(); });
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(headless_number_request_count(), 3);
}

TEST(WeatherViewer, BackLeavesWithTheGameGoingOn) {
    WeatherFixture f;
    Script s;
    s.click(900, 5);
    run_with(s, [] { run_weather_viewer(); });
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_LT(headless_now_ms(), 2000);
}
