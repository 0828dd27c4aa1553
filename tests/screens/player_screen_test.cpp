// The player screen: its lists, Up and Down, the training ring, the same training for all, the
// rename and memo dialog, and the ways out.
#include <gtest/gtest.h>

#include "core/state.h"
#include "screens/player_screen.h"
#include "screens/season_screens.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// University u's runners are slots 40 u to 40 u + 39; slots 40 u + 30 to + 39 are its
// fourth-years, which the list shows first.
void enter_player_screen(int slot) {
    set_up_season_world();
    game_mode = MODE_SEASON;
    season_screen = SCREEN_PLAYER;
    growth_method = 1;
    selected_runner = slot;
    university_cursor = runners[slot].university;
    player_university_page = 0;
    player_runner_page = 0;
    for (runner_record& r : runners) r.training_target = TARGET_TRACK_5000;
}

void play(const Script& s) {
    game_mode = MODE_SEASON;
    run_with(s, [] { run_player_screen(); });
}

TEST(PlayerScreen, UpAndDownWrapAroundTheListAndThePageFollows) {
    enter_player_screen(30);                  // the first of the list
    Script up;
    up.key(KEY_UP);
    play(up);
    EXPECT_EQ(selected_runner, 9);            // the last first-year
    EXPECT_EQ(player_runner_page, 1);
    EXPECT_EQ(last_frame_text_at(160, 104), "2/2");
    EXPECT_EQ(text_colour_at(112, 128 + 24 * 19), GREY) << "the selected runner is grey";

    Script down;
    down.key(KEY_DOWN).key(KEY_DOWN);
    play(down);
    EXPECT_EQ(selected_runner, 31);
    EXPECT_EQ(player_runner_page, 0);
}

TEST(PlayerScreen, AUniversityClickSelectsItsLowestSlotAndKeepsTheRunnerPage) {
    enter_player_screen(30);
    player_runner_page = 1;
    Script s;
    s.click(10, 128 + 24 * 2 + 4);            // U2
    play(s);
    EXPECT_EQ(university_cursor, 2);
    EXPECT_EQ(selected_runner, 80);           // a first-year, on the page not shown
    EXPECT_EQ(player_runner_page, 1);
    EXPECT_EQ(text_colour_at(0, 128 + 24 * 2), GREY);
    EXPECT_EQ(last_frame_text_at(550, 30), "U2");
    // Up while the list shows another university than the selected runner's starts from the
    // top of the list: it wraps to U5's last runner.
    university_cursor = 5;
    Script up;
    up.key(KEY_UP);
    play(up);
    EXPECT_EQ(selected_runner, 5 * 40 + 9);
}

TEST(PlayerScreen, EachClickOnTheTrainingLineStepsTheRingOnce) {
    enter_player_screen(3);
    Script s;
    for (int i = 0; i < 13; i++) s.click(560, 90);
    s.right_click(560, 90);
    play(s);
    // 1570, 1650, the ten specials, back to 1500; then one step back.
    EXPECT_EQ(special_training[3], TRAINING_RECOVERY);
    EXPECT_EQ(runners[3].training_target, TARGET_TRACK_5000);

    enter_player_screen(3);
    Script hold;
    hold.hold_mouse(560, 90, 1100);
    play(hold);
    EXPECT_GE(runners[3].training_target, TARGET_ROAD_23KM);
    EXPECT_GE(special_training[3], 2) << "held, it steps about every 200 ms";
    EXPECT_LE(special_training[3], 4);
}

TEST(PlayerScreen, TheTrainingOfAnotherUniversitysRunnerDoesNotReact) {
    enter_player_screen(45);                  // university 1
    Script s;
    s.click(560, 90).click(770, 90);
    play(s);
    EXPECT_EQ(runners[45].training_target, TARGET_TRACK_5000);
    EXPECT_EQ(text_colour(u8"練習目標 トラック5千m"), GREY);
}

TEST(PlayerScreen, SameTrainingForAllClearsTheSpecialsOfThePlayersRunnersOnly) {
    enter_player_screen(3);
    runners[3].training_target = TARGET_TRACK_10000;
    special_training[7] = TRAINING_HEAT;
    special_training[45] = TRAINING_COLD;     // another university's runner
    Script s;
    s.click(770, 90);                         // 全選手この練習にする
    s.key(KEY_SPACE);                         // the message's Hit Any Key
    play(s);
    for (int slot = 0; slot < 40; slot++) {
        EXPECT_EQ(special_training[slot], 0);
        EXPECT_EQ(runners[slot].training_target, TARGET_TRACK_10000);
    }
    EXPECT_EQ(special_training[45], TRAINING_COLD);
    EXPECT_EQ(runners[45].training_target, TARGET_TRACK_5000);

    // With a special of his own the button is neither drawn nor active.
    enter_player_screen(3);
    special_training[3] = TRAINING_SOLO;
    special_training[7] = TRAINING_HEAT;
    Script again;
    again.click(770, 90);
    play(again);
    EXPECT_EQ(special_training[7], TRAINING_HEAT);
    EXPECT_FALSE(last_frame_has_text(u8"全選手この練習にする"));
}

TEST(PlayerScreen, RenameAndMemoGoThroughTheTextDialog) {
    struct Case {
        int x, y;
        const char8_t* typed;
        int final_state;
        const char* name;   // CP932
        const char* memo;
    } cases[] = {
        {310, 35, u8"あいうえおかき", 1, "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9", ""},
        {310, 35, u8"新しい名", 2, "R45", ""},
        {310, 35, u8"", 1, "", ""},
        {305, 208, u8"速い", 1, "R45", "\x91\xac\x82\xa2"},
    };
    for (const Case& c : cases) {
        enter_player_screen(45);              // renaming works for every university's runner
        Script s;
        s.text(c.typed, c.final_state);
        s.click(c.x, c.y);
        s.wait(1500);
        s.key(KEY_DOWN);                      // the screen is back
        play(s);
        EXPECT_STREQ(runners[45].name, c.name) << as_chars(c.typed);
        EXPECT_STREQ(runners[45].memo, c.memo);
        EXPECT_EQ(selected_runner, 46);
    }
}

TEST(PlayerScreen, TheRosterButtonAndTheUniversityNameLeaveTheScreen) {
    enter_player_screen(3);
    Script roster;
    roster.click(10, 75);                     // 所属選手タイム一覧
    roster.click(10, 24);                     // the table's 戻る
    play(roster);
    EXPECT_EQ(season_screen, SCREEN_PLAYER);
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_TRUE(last_frame_has_text(u8"戻る")) << "the table was shown";

    enter_player_screen(3);
    Script university;
    university.click(560, 40);
    play(university);
    EXPECT_EQ(season_screen, SCREEN_UNIVERSITY);
}

TEST(PlayerScreen, DrawsTheListsThePanelAndTheHelpOfTheGrowthMethod) {
    enter_player_screen(3);
    growth_method = 0;
    headless_reset();
    draw_player_screen();
    EXPECT_EQ(text_colour(u8"選手画面"), GREY);
    EXPECT_EQ(text_colour(u8"所属選手タイム一覧"), GREEN);
    EXPECT_EQ(last_frame_text_at(38, 104), "1/2");
    EXPECT_EQ(text_colour(u8"前頁"), GREY);
    EXPECT_EQ(last_frame_text_at(112, 128), "R30(4)");
    EXPECT_EQ(last_frame_text_at(112, 128 + 24 * 19), "R29(3)");
    EXPECT_EQ(last_frame_text_at(300, 30), as_chars(u8"R3 (1年)"));
    EXPECT_EQ(last_frame_text_at(300, 60), as_chars(u8"ID 3 (通算ID 3)"));
    EXPECT_TRUE(last_frame_has_text_containing(u8"(トラック1万はうまく機能してないかも)"));
}

}  // namespace
