// The frame of the season screens: the header, the tab bar, the advance rule, the loop's fresh
// press, and the sub-pages' back button.
#include <gtest/gtest.h>

#include "archive/previous_races.h"
#include "core/state.h"
#include "screens/season_screens.h"
#include "support/headless_script.h"
#include "support/season_world.h"
#include "ui/season_frame.h"

namespace {

// This does not reset the headless platform; callers reset before drawing so the last frame holds
// only this header.
void draw_frame_of(int screen) {
    plat_clear_screen();
    draw_season_frame(screen);
    plat_flip_screen();
}

// Days 5, 15 and 25 pick 上旬, 中旬 and 下旬. The last two rows show that temperature 9 and wind -1,
// which lie outside the word tables, read as 適温 and 無風, the same as class 0.
TEST(SeasonFrame, HeaderShowsTheThirdOfTheMonthAndTheWeatherWords) {
    struct Case {
        int day, temperature, wind;
        const char8_t *date, *temperature_text, *wind_text;
    } cases[] = {
        {5, 1, 1, u8"3年11月上旬", u8"小暑", u8"弱風"},
        {15, 2, 2, u8"3年11月中旬", u8"中暑", u8"中風"},
        {25, 3, 3, u8"3年11月下旬", u8"酷暑", u8"強風"},
        {7, 4, 4, u8"3年11月下旬", u8"極寒", u8"暴風"},
        {25, 0, 0, u8"3年11月下旬", u8"適温", u8"無風"},
        {25, 9, -1, u8"3年11月下旬", u8"適温", u8"無風"},
    };
    set_up_season_world();
    current_year = 3;
    current_month = 11;
    for (const Case& c : cases) {
        current_day = c.day;
        temperature_class = c.temperature;
        wind_class = c.wind;
        // Each case is reset and redrawn, so the three text checks read only this case's header.
        headless_reset();
        draw_frame_of(SCREEN_RECORDS);
        EXPECT_EQ(last_frame_text_at(0, 30), as_chars(c.date)) << c.day;
        EXPECT_EQ(last_frame_text_at(128, 30), as_chars(c.temperature_text));
        EXPECT_EQ(last_frame_text_at(180, 30), as_chars(c.wind_text));
    }
}

// Each tab is looked up at its own x on row 0: the tab of the screen shown is grey and every other
// tab green.
TEST(SeasonFrame, TheScreensOwnTabIsGreyAndEveryOtherGreen) {
    set_up_season_world();
    headless_reset();
    draw_frame_of(SCREEN_RECORDS);
    for (const screen_button& tab : SEASON_TABS)
        EXPECT_EQ(text_colour_at(tab.x, 0), tab.value == SCREEN_RECORDS ? GREY : GREEN) << tab.x;
    EXPECT_EQ(text_colour(u8"進む(ENTER)＞＞"), GREEN);
}

// The screens that still stand in for theirs run the same frame as the built ones.
void run_screen(int screen) {
    switch (screen) {
    case SCREEN_PLAYER: run_player_screen(); break;
    case SCREEN_UNIVERSITY: run_university_screen(); break;
    case SCREEN_NEWS: run_news_screen(); break;
    case SCREEN_PREVIOUS_RACES: run_previous_races_screen(); break;
    case SCREEN_RECORDS: run_records_screen(); break;
    }
}

// Each run starts from a fresh world in season mode on the given screen, so the cases do not see
// each other's state.
void enter_season(int screen) {
    set_up_season_world();
    game_mode = MODE_SEASON;
    season_screen = screen;
}

// The table pins the advance rule. The news screen always switches to MODE_ADVANCE_TURN and stays
// on news. Any other screen advances only when event_prepared is set, keeping its screen.
// Otherwise it stays in MODE_SEASON and moves to the news screen. Enter and a click at 900, 8 are
// both used, so the two inputs are covered.
TEST(SeasonFrame, AdvancingOnTheNewsScreenAlwaysPlaysTheTurnElsewhereOnlyAPreparedOne) {
    struct Case {
        int screen, prepared, by_enter;
        int mode, then_screen;
    } cases[] = {
        {SCREEN_NEWS, 0, 0, MODE_ADVANCE_TURN, SCREEN_NEWS},
        {SCREEN_NEWS, 1, 1, MODE_ADVANCE_TURN, SCREEN_NEWS},
        {SCREEN_RECORDS, 0, 0, MODE_SEASON, SCREEN_NEWS},
        {SCREEN_RECORDS, 1, 1, MODE_ADVANCE_TURN, SCREEN_RECORDS},
        {SCREEN_UNIVERSITY, 0, 1, MODE_SEASON, SCREEN_NEWS},
        {SCREEN_UNIVERSITY, 1, 0, MODE_ADVANCE_TURN, SCREEN_UNIVERSITY},
        {SCREEN_PREVIOUS_RACES, 0, 0, MODE_SEASON, SCREEN_NEWS},
        {SCREEN_PREVIOUS_RACES, 1, 0, MODE_ADVANCE_TURN, SCREEN_PREVIOUS_RACES},
        {SCREEN_PLAYER, 0, 1, MODE_SEASON, SCREEN_NEWS},
        {SCREEN_PLAYER, 1, 0, MODE_ADVANCE_TURN, SCREEN_PLAYER},
    };
    for (const Case& c : cases) {
        enter_season(c.screen);
        event_prepared = c.prepared;
        Script s;
        // The click at (900, 8) is the same press that the sub-page test below lists as never
        // reached.
        if (c.by_enter) s.key(KEY_RETURN);
        else s.click(900, 8);
        run_with(s, [&] { run_screen(c.screen); });
        EXPECT_EQ(game_mode, c.mode) << c.screen << "/" << c.prepared;
        EXPECT_EQ(season_screen, c.then_screen) << c.screen << "/" << c.prepared;
    }
}

TEST(SeasonFrame, InputHeldWhenTheScreenOpensDoesNothingUntilAFreshPress) {
    enter_season(SCREEN_RECORDS);
    Script s;
    // The button is already down at time 0 and held for 600 ms over MENU. It changes nothing, and
    // only the later fresh click on the university tab moves the screen.
    s.at(0).hold_mouse(10, 8, 600);              // MENU held from before the screen opened
    s.click(140, 8);                             // 大学画面
    run_with(s, [] { run_records_screen(); });
    EXPECT_EQ(season_screen, SCREEN_UNIVERSITY);
}

TEST(SeasonFrame, ARightClickOnATabAndAClickOnTheOwnTabAreIgnored) {
    enter_season(SCREEN_RECORDS);
    Script s;
    // Neither the right click nor the click on the tab of the screen shown ends the loop; the
    // third click is the first that does.
    s.right_click(10, 8);                        // MENU, right button
    s.click(300, 8);                             // 記録画面, the screen shown
    s.click(820, 8);                             // ニュース
    run_with(s, [] { run_records_screen(); });
    EXPECT_EQ(season_screen, SCREEN_NEWS);
}

// Opening the player screen sets university_cursor from the selected runner, not from the old
// cursor: runner 25 × RUNNERS_PER_UNIVERSITY + 3 gives university 25, replacing 7.
TEST(SeasonFrame, ThePlayerTabShowsTheUniversityOfTheSelectedRunner) {
    enter_season(SCREEN_UNIVERSITY);
    university_cursor = 7;
    selected_runner = 25 * RUNNERS_PER_UNIVERSITY + 3;
    Script s;
    s.click(60, 8);                              // 選手画面
    run_with(s, [] { run_university_screen(); });
    EXPECT_EQ(season_screen, SCREEN_PLAYER);
    EXPECT_EQ(university_cursor, 25);
}

TEST(SeasonFrame, EveryTabLeadsToItsScreen) {
    for (const screen_button& tab : SEASON_TABS) {
        // The start screen is always different from the tab's own screen, because a click on the
        // own tab is ignored and would never end the loop.
        const int from = tab.value == SCREEN_RECORDS ? SCREEN_UNIVERSITY : SCREEN_RECORDS;
        enter_season(from);
        Script s;
        // Four pixels in from the tab's left edge keeps the click inside that tab.
        s.click(tab.x + 4, 8);
        run_with(s, [&] { run_screen(from); });
        EXPECT_EQ(season_screen, tab.value);
        EXPECT_EQ(game_mode, MODE_SEASON);
    }
}

// A closing window ends the loop with MODE_QUIT and leaves season_screen on the screen it was on.
TEST(SeasonFrame, AClosingWindowEndsTheScreenWithTheGame) {
    enter_season(SCREEN_RECORDS);
    Script s;
    s.close_button();
    run_with(s, [] { run_records_screen(); });
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(season_screen, SCREEN_RECORDS);
}

// Counts the page's draws, so the test can check the page is drawn only once and not once per
// input.
int back_page_draws = 0;
void draw_test_page() {
    back_page_draws++;
    plat_clear_screen();
    draw_back_button();
    plat_flip_screen();
}

TEST(SeasonFrame, ASubPageReturnsOnALeftClickOfBackOnlyAndIsDrawnOnce) {
    set_up_season_world();
    game_mode = MODE_SEASON;
    back_page_draws = 0;
    Script s;
    // The right click on 戻る and the click beside it are both ignored. The click at 50, 34, on the
    // button's corner, ends the page, so the fourth click at 900, 8 is never taken.
    s.right_click(20, 24).click(60, 24).click(50, 34);   // right button; beside it; its corner
    s.click(900, 8);                                      // never reached
    int64_t returned_at = -1;
    run_with(s, [&] {
        run_back_page(draw_test_page);
        returned_at = headless_now_ms();
    });
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_EQ(back_page_draws, 1);
    // The return time lies between 900 and 1300 ms on the headless clock, which places it at the
    // corner click.
    EXPECT_GT(returned_at, 900);
    EXPECT_LT(returned_at, 1300);
    EXPECT_EQ(text_colour(u8"戻る"), GREEN);
}

}  // namespace
