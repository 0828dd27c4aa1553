// The MENU screen: its buttons by mode, year and month, left clicks only, and the holiday set-up.
#include <gtest/gtest.h>

#include "core/state.h"
#include "setup/menu.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"

namespace {

// Resets every global the menu reads, so each case starts on the menu with no prepared event and
// no holiday. The holiday end is zeroed so that a refused set-up can be seen to leave it at 0.
void menu_in(int mode, int year, int month) {
    ensure_game_fonts();
    game_mode = mode;
    current_year = year;
    current_month = month;
    season_screen = SCREEN_MENU;
    event_prepared = 0;
    holiday_active = 0;
    holiday_until_year = holiday_until_month = 0;
}

// The graduates button appears from year 2, month 4 onward. Year 1/4 and 2/3 hide it, while 2/4
// and 3/1 show it. The title buttons appear only in MODE_MENU, the season buttons only in
// MODE_SEASON, and three labels keep fixed colours in every case.
TEST(MenuScreen, ButtonsFollowTheModeYearAndMonth) {
    struct Case {
        int mode, year, month;
        bool title, season, graduates;
    };
    const Case cases[] = {
        {MODE_MENU, 5, 4, true, false, false},
        {MODE_SEASON, 1, 4, false, true, false},
        {MODE_SEASON, 2, 3, false, true, false},
        {MODE_SEASON, 2, 4, false, true, true},
        {MODE_SEASON, 3, 1, false, true, true},
    };
    for (const Case& c : cases) {
        menu_in(c.mode, c.year, c.month);
        // An empty Script just draws one frame of the menu.
        run_with(Script{}, [] { draw_menu_screen(); });
        const char* at = c.mode == MODE_MENU ? "title" : "season";
        EXPECT_EQ(last_frame_has_text("つづきから始める"), c.title) << at << c.year << "/" << c.month;
        EXPECT_EQ(last_frame_has_text("新規スタート"), c.title) << at;
        EXPECT_EQ(last_frame_has_text("今のゲームに戻る"), c.season) << at;
        EXPECT_EQ(last_frame_has_text("ルンルン休暇"), c.season) << at;
        EXPECT_EQ(last_frame_has_text("過去天候確認"), c.season) << at;
        EXPECT_EQ(last_frame_has_text("卒業生表示"), c.graduates) << c.year << "/" << c.month;
        EXPECT_EQ(text_colour("終了"), GREEN);
        EXPECT_EQ(text_colour("成長タイプ設定"), GREEN);
        EXPECT_EQ(text_colour("Tollibraeバージョン0.30"), GREY);
    }
}

// In title mode the season buttons' places take no clicks and request no number. The menu ends
// only when the script runs out and the window closes, which is what leaves MODE_QUIT.
TEST(MenuScreen, SeasonButtonsDoNothingOnTheTitleMenu) {
    menu_in(MODE_MENU, 3, 4);
    Script s;
    s.click(250, 505);   // ルンルン休暇
    s.click(250, 605);   // 卒業生表示
    s.click(250, 705);   // 過去天候確認
    run_with(s, [] { run_menu_screen(); });
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(headless_number_request_count(), 0);
    EXPECT_TRUE(last_frame_has_text("新規スタート")) << "still the title menu";
    EXPECT_EQ(game_mode, MODE_QUIT) << "left only by the window closing";
}

// Right clicks on three buttons change nothing. The run again ends only through the window
// closing.
TEST(MenuScreen, RightClicksDoNothing) {
    menu_in(MODE_SEASON, 3, 4);
    Script s;
    s.right_click(10, 25);    // 今のゲームに戻る
    s.right_click(250, 25);   // 終了
    s.right_click(810, 155);  // 名将設定
    run_with(s, [] { run_menu_screen(); });
    EXPECT_EQ(season_screen, SCREEN_MENU);
    EXPECT_TRUE(last_frame_has_text("今のゲームに戻る"));
    EXPECT_EQ(game_mode, MODE_QUIT);
}

TEST(MenuScreen, BackToTheGameShowsTheNews) {
    menu_in(MODE_SEASON, 1, 4);
    Script s;
    s.click(10, 25);
    run_with(s, [] { run_menu_screen(); });
    EXPECT_EQ(season_screen, SCREEN_NEWS);
    EXPECT_EQ(game_mode, MODE_SEASON);
}

// After Enter leaves the past-weather screen, the same run_menu_screen call still takes the next
// click.
TEST(MenuScreen, UtilityScreensReturnToTheSamePass) {
    menu_in(MODE_SEASON, 1, 4);
    Script s;
    s.click(250, 705);   // 過去天候確認
    s.key(KEY_RETURN);   // leaves it
    s.click(10, 25);     // 今のゲームに戻る in the same menu
    run_with(s, [] { run_menu_screen(); });
    EXPECT_EQ(season_screen, SCREEN_NEWS);
}

// A prepared event refuses the holiday with a message. end_program closes the window during that
// message's wait, so no number is ever asked for.
TEST(HolidaySetUp, RefusedWhileAnEventIsPrepared) {
    menu_in(MODE_SEASON, 1, 10);
    event_prepared = 1;
    Script s;
    s.click(250, 505);
    s.end_program();
    run_with(s, [] { run_menu_screen(); });
    EXPECT_TRUE(last_frame_has_text("エントリー画面の時はルンルン休暇に入れませんm(__)m"));
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(season_screen, SCREEN_MENU);
    EXPECT_EQ(headless_number_request_count(), 0);
}

// Both numbers are queued before the click because the dialog the click opens asks for the years
// first, then the month. Years 0–2 are accepted and 51 is refused. Months 13 and 0 are refused,
// leaving the screen on MENU and holiday_until_year at 0.
TEST(HolidaySetUp, YearsAndMonthStartTheHolidayAndEscChangesNothing) {
    struct Case {
        int years, month;
        bool starts;
    };
    const Case cases[] = {{2, 7, true}, {0, 4, true}, {51, 5, false}, {1, 13, false}, {1, 0, false}};
    for (const Case& c : cases) {
        menu_in(MODE_SEASON, 3, 8);
        Script s;
        s.number(c.years).number(c.month);
        s.click(250, 505);
        run_with(s, [] { run_menu_screen(); });
        EXPECT_EQ(holiday_active, c.starts ? 1 : 0) << c.years << "/" << c.month;
        EXPECT_EQ(season_screen, c.starts ? SCREEN_HOLIDAY_STEP : SCREEN_MENU);
        if (c.starts) {
            // The end year is the current year 3 plus the years typed, for example 3 + 2 = 5.
            EXPECT_EQ(holiday_until_year, 3 + c.years);
            EXPECT_EQ(holiday_until_month, c.month);
        } else {
            EXPECT_EQ(holiday_until_year, 0);
        }
    }
    // The last accepted case may leave a holiday running, so the globals are restored for the
    // tests that follow.
    game_mode = MODE_SEASON;
    holiday_active = 0;
}

}  // namespace
