// The roster table: inert names during a new game's set-up, name clicks, the training ring of
// the player's own runners, and the pages of 20-row mode.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "screens/roster_table.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"

namespace {

// A slot's university is slot % UNIVERSITY_COUNT and its grade is 4 - slot / 400, so slot 6 is a
// fourth-year of the player's university 6 and slot 806 is a second-year. Every target starts at
// TARGET_ROAD_23KM.
void reset_table_world() {
    ensure_game_fonts();
    std::memset(runners, 0, sizeof runners);
    std::memset(special_training, 0, sizeof special_training);
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runners[s].university = s % UNIVERSITY_COUNT;
        runners[s].grade = 4 - s / 400;
        snprintf(runners[s].name, sizeof runners[s].name, "R%d", s);
        runners[s].training_target = TARGET_ROAD_23KM;
    }
    roster_sort_key = 5;
    roster_time_view = 0;
    roster_row_mode = 0;
    roster_page = 0;
    player_university = 6;
    university_cursor = 6;
    selected_runner = 0;
    season_screen = SCREEN_UNIVERSITY;
    setup_in_progress = 0;
    game_mode = MODE_SEASON;
}

// While a new game is being set up, the name click and the training hold change nothing, and 戻る
// returns to the university screen. Both texts are drawn grey.
TEST(RosterTable, DuringSetUpNamesAndTrainingAreGreyAndInert) {
    reset_table_world();
    setup_in_progress = 1;
    Script s;
    s.click(80, 50);            // a name
    s.hold_mouse(305, 55, 100);  // a training cell
    s.click(10, 20);            // 戻る
    run_with(s, [] { run_roster_table(); });
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_EQ(season_screen, SCREEN_UNIVERSITY);
    EXPECT_EQ(selected_runner, 0);
    EXPECT_EQ(runners[6].training_target, TARGET_ROAD_23KM);
    EXPECT_EQ(text_colour("R6(4)"), GREY);
    EXPECT_EQ(text_colour("23k"), GREY);
    setup_in_progress = 0;
}

TEST(RosterTable, ANameOpensThatRunnerOnThePlayerScreen) {
    reset_table_world();
    university_cursor = 9;
    Script s;
    // The fourth row of university 9's table is slot 9 + 40*3.
    s.click(80, 50 + 18 * 3);
    run_with(s, [] { run_roster_table(); });
    EXPECT_EQ(selected_runner, 9 + 40 * 3);
    EXPECT_EQ(university_cursor, 9);
    EXPECT_EQ(season_screen, SCREEN_PLAYER);
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_EQ(text_colour("R9(4)"), GREEN);
    EXPECT_EQ(text_colour("23k"), GREY) << "another university's training is not clickable";
}

TEST(RosterTable, TrainingRingForwardAndBackward) {
    struct Step {
        int target, special, forward, want_target, want_special;
    };
    // Forward runs 1500 → 1570 → 1650 → specials 1 to 10 → 1500 with special 0, and backward
    // retraces the same steps: 1500 goes to 1650 with special 10, and special 1 goes to 1650 with
    // special 0. A target outside the ring, such as 1600, stays put in both directions.
    const Step steps[] = {
        {1500, 0, 1, 1570, 0}, {1570, 0, 1, 1650, 0}, {1650, 0, 1, 1650, 1},
        {1650, 5, 1, 1650, 6}, {1650, 10, 1, 1500, 0}, {1500, 0, 0, 1500, 10},
        {1500, 1, 0, 1650, 0}, {1650, 0, 0, 1570, 0}, {1570, 0, 0, 1500, 0},
        {1600, 0, 1, 1600, 0}, {1600, 0, 0, 1600, 0},
    };
    for (const Step& st : steps) {
        runners[0].training_target = st.target;
        special_training[0] = st.special;
        step_runner_training(0, st.forward);
        EXPECT_EQ(runners[0].training_target, st.want_target) << st.target << "/" << st.special;
        EXPECT_EQ(special_training[0], st.want_special) << st.target << "/" << st.special;
    }
}

TEST(RosterTable, OwnRunnersTrainingCyclesWithTheHeldButtons) {
    reset_table_world();
    Script s;
    s.hold_mouse(305, 55, 100);                    // forward once: 23k -> 登
    // Each right-button hold steps back once.
    s.hold_mouse(305, 55, 100, PLAT_MOUSE_RIGHT);   // back once: 登 -> 23k
    s.hold_mouse(305, 55, 100, PLAT_MOUSE_RIGHT);   // 23k -> 1万
    s.click(10, 20);
    run_with(s, [] { run_roster_table(); });
    EXPECT_EQ(runners[6].training_target, TARGET_TRACK_10000);
    EXPECT_EQ(special_training[6], 0);
    EXPECT_EQ(text_colour("1万"), GREEN);
}

// The 40-row mode keeps roster_page, so returning to 20 rows shows page 2 again, headed by slot
// 806. The script has no 戻る, so the table ends when the window closes.
TEST(RosterTable, PagesWrapAndTheModeKeepsThePage) {
    reset_table_world();
    Script s;
    s.click(440, 5);      // 20人表示へ
    s.key(KEY_DOWN);      // page 2
    s.click(440, 5);      // 40人表示へ: all 40 rows
    s.click(440, 5);      // back to 20 rows, still page 2
    run_with(s, [] { run_roster_table(); });
    EXPECT_EQ(roster_row_mode, 1);
    EXPECT_EQ(roster_page, 1);
    EXPECT_TRUE(last_frame_has_text("↑↓で頁切替 2頁目"));
    EXPECT_EQ(last_frame_text_at(70, 50), "R806(2)") << "the 21st runner heads page 2";
    EXPECT_EQ(game_mode, MODE_QUIT) << "the window closing ends the table";
}

// In 20-row mode, Up on page 1 wraps to page 2.
TEST(RosterTable, UpOnTheFirstPageWrapsToTheSecond) {
    reset_table_world();
    roster_row_mode = 1;
    Script s;
    s.key(KEY_UP);
    s.click(10, 20);
    run_with(s, [] { run_roster_table(); });
    EXPECT_EQ(roster_page, 1);
}

}  // namespace
