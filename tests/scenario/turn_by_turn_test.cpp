// A new game played turn by turn through game_main_root, as a player does: the news screen
// advances the turn, an entry screen left for another screen abandons the turn, and "進む" on a
// season screen brings the same entry screen back without preparing it again, also after a
// save, a quit and a continue. The holiday skip is refused while the entry is prepared.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/startup.h"
#include "core/state.h"
#include "core/weather_log.h"
#include "support/holiday_league.h"

namespace {

constexpr int COMPUTER = 5;   // a computer university; the meets charge its fees at the preparation

// From the news screen of April, early third, to the entry screen of the 5000 m meet of May.
Script& to_the_may_entry(Script& s) {
    s.gap = 1000;
    // The news of 4/5, 4/15, 4/25 and 5/5; the last advance opens the meet's entry screen.
    return s.key(KEY_RETURN).key(KEY_RETURN).key(KEY_RETURN).key(KEY_RETURN);
}

int computer_entries() {
    int n = 0;
    for (const runner_record& r : runners) n += r.university == COMPUTER && r.meet_5000_entry == 1;
    return n;
}

long long weather_records() { return std::filesystem::file_size(WEATHER_LOG_PATH) / sizeof(weather_log_entry); }

void run_game(const Script& s) {
    run_with(s, [] {
        headless_set_draw_pixels(0);
        game_main_root();
    });
}

TEST(TurnByTurn, AnEntryLeftForThePlayerScreenComesBackWithItsEntriesOnAdvance) {
    TempDir dir;
    ASSERT_EQ(start_easy_game(), 1);
    const int funds = universities[COMPUTER].funds;
    // The entry roster lists the fourth-years first in slot order, as the player screen does.
    int fourth_years[4], n = 0;
    for (int slot = 0; slot < RUNNER_COUNT && n < 4; slot++)
        if (runners[slot].university == player_university && runners[slot].grade == 4) fourth_years[n++] = slot;
    Script s;
    to_the_may_entry(s);
    s.click(80, 50 + 18 * 2 + 4);           // the third runner's name: his player screen
    s.key(KEY_DOWN);                        // the player screen takes its keys
    s.click(900, 8);                        // 進む: the same entry screen again
    s.click(900, 5);                        // 大会へ進む
    s.key(KEY_RETURN);                      // leaves the meet's results
    run_game(s);
    EXPECT_EQ(current_month, 5);
    EXPECT_EQ(current_day, DAY_MIDDLE);
    EXPECT_EQ(season_screen, SCREEN_NEWS);
    EXPECT_EQ(event_prepared, 0);
    EXPECT_EQ(weather_records(), 4);
    EXPECT_EQ(selected_runner, fourth_years[3]) << "Down on the player screen moved the selection";
    EXPECT_EQ(universities[COMPUTER].funds, funds - computer_entries()) << "the entry was prepared once";
}

TEST(TurnByTurn, AfterASaveAndAContinueTheAbandonedEntryIsStillPrepared) {
    TempDir dir;
    ASSERT_EQ(start_easy_game(), 1);
    const int funds = universities[COMPUTER].funds;
    Script s;
    to_the_may_entry(s);
    s.click(80, 54);                        // a name: the player screen
    s.click(10, 8);                         // MENU
    s.click(250, 28);                       // 終了
    s.click(10, 380);                       // 本当に終了: saves, then quits
    run_game(s);
    ASSERT_EQ(game_mode, MODE_QUIT);
    ASSERT_EQ(event_prepared, 1);
    const int funds_saved = universities[COMPUTER].funds;
    event_prepared = 0;                     // what memory holds no longer counts
    universities[COMPUTER].funds = 0;

    game_mode = MODE_MENU;
    Script again;
    again.gap = 1000;
    again.click(10, 28);                    // つづきから始める
    again.key(KEY_RETURN);                  // 進む on the news screen: the entry screen
    again.click(900, 5);                    // 大会へ進む
    again.key(KEY_RETURN);                  // the results
    run_game(again);
    EXPECT_EQ(current_day, DAY_MIDDLE);
    EXPECT_EQ(funds_saved, funds - computer_entries());
    EXPECT_EQ(universities[COMPUTER].funds, funds_saved) << "not prepared again after the continue";
}

TEST(TurnByTurn, TheHolidayIsRefusedWhileTheEntryIsPreparedAndAcceptedAfterTheTurn) {
    TempDir dir;
    ASSERT_EQ(start_easy_game(), 1);
    Script s;
    to_the_may_entry(s);
    s.click(80, 54);                        // a name: the player screen
    s.click(10, 8);                         // MENU
    s.click(250, 508);                      // ルンルン休暇
    run_game(s);
    EXPECT_TRUE(last_frame_has_text(u8"エントリー画面の時はルンルン休暇に入れませんm(__)m"));
    EXPECT_EQ(holiday_active, 0);

    game_mode = MODE_SEASON;
    season_screen = SCREEN_MENU;
    Script again;
    again.gap = 1000;
    again.click(10, 28);                    // 今のゲームに戻る: the news screen
    again.key(KEY_RETURN);                  // 進む: the entry screen
    again.click(900, 5);                    // 大会へ進む
    again.key(KEY_RETURN);                  // the results; the news of 5/15
    again.click(10, 8);                     // MENU
    again.number(1).number(6);              // to June of next year
    again.click(250, 508);                  // ルンルン休暇
    run_game(again);
    EXPECT_EQ(holiday_active, 1);
    EXPECT_EQ(holiday_until_year, 2);
    EXPECT_EQ(holiday_until_month, 6);
    EXPECT_EQ(season_screen, SCREEN_HOLIDAY_STEP);
}

// The only save the holiday skip writes is the autosave of a late third; continuing from it goes
// on with the holiday, so Esc still interrupts it and the next turn shows its entry screen.
TEST(TurnByTurn, AGameSavedDuringTheHolidayGoesOnWithTheHolidayAfterTheContinue) {
    TempDir dir;
    ASSERT_TRUE(start_holiday_league(3));
    while (current_day != DAY_LATE) {     // 4/5 and 4/15; the second turn saves April 25
        advance_turn();
        game_mode = MODE_ADVANCE_TURN;
    }
    ASSERT_EQ(holiday_active, 1);
    game_mode = MODE_MENU;
    Script s;
    s.click(10, 28);                        // つづきから始める
    s.at(150).hold_key(KEY_ESCAPE, 3000);   // held on the first holiday step: the holiday stops
    s.key(KEY_SPACE);                       // its message
    s.wait(1000);
    run_game(s);
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(current_month, 5);
    EXPECT_EQ(current_day, DAY_EARLY);
    EXPECT_TRUE(last_frame_has_text(u8"大会へ進む＞＞")) << "the 5000 m meet of May shows its entry screen";
}

}  // namespace
