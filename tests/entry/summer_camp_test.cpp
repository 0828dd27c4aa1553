/*
 * Tests the summer camp entry: the days prompt and the computer schools' camps set by
 * prepare_summer_camp, the injury, funds and confirmation checks of summer_camp_proceed_check, the
 * holiday path of run_summer_camp and the wording of draw_camp_list. Each test starts from a reset
 * headless backend and a season world dated 5 August. player_camp sets the player's university 0
 * as if its prompt had already been answered. Scripts queue the number and key answers before the
 * code under test runs, so no real input is needed.
 */
#include <gtest/gtest.h>

#include "core/state.h"
#include "entry/summer_camp.h"
#include "season/facilities.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

struct SummerCamp : ::testing::Test {
    void SetUp() override {
        headless_reset();
        set_up_season_world();
        current_month = 8;
        current_day = 5;
    }
    // The player's camp as if prepared: days d, the first n runners taking part.
    void player_camp(int days, int participants) {
        universities[0].camp_days = days;
        // Only the first 40 runner slots are touched, the ones prepare_summer_camp clears for the
        // player; slot 40 onward keeps its own entry.
        for (int s = 0; s < 40; s++) runners[s].camp_entry = s < participants ? 1 : 0;
    }
};

}  // namespace

TEST_F(SummerCamp, DaysPromptByTheLodgeAndEveryComputerRunnerGoes) {
    // Owning the lodge raises the prompt's limit from 30 to 40 days; university 9 owns one and
    // gets 40 days, university 8 has none and gets 30.
    for (int lodge : {0, 1}) {
        // Each pass starts from a fresh backend, so the number request checked below is this
        // pass's own.
        headless_reset();
        facilities[FACILITY_CAMP_LODGE].owned[0] = lodge;
        facilities[FACILITY_CAMP_LODGE].owned[9] = 1;
        Script s;
        // 12 answers the days prompt; Return answers what follows it.
        s.number(12).key(KEY_RETURN);
        s.apply();
        ASSERT_TRUE(prepare_summer_camp());
        EXPECT_EQ(headless_last_number_request().max, lodge ? 40 : 30);
        EXPECT_EQ(headless_last_number_request().min, 0);
        EXPECT_EQ(headless_last_number_request().esc_allowed, 0);
        EXPECT_EQ(universities[0].camp_days, 12);
        EXPECT_EQ(universities[9].camp_days, 40);
        EXPECT_EQ(universities[8].camp_days, 30);
        EXPECT_EQ(runners[0].camp_entry, 0);
        EXPECT_EQ(runners[39].camp_entry, 0);
        EXPECT_EQ(runners[40].camp_entry, 1);
    }
}

TEST_F(SummerCamp, InjuredParticipantIsRefused) {
    player_camp(10, 3);
    runners[1].injured = 1;
    // One injured runner among the three taking part is enough to refuse the whole camp with 0.
    EXPECT_EQ(summer_camp_proceed_check(), 0);
    EXPECT_EQ(last_frame_text_at(200, 200), as_chars(u8"怪我をしている選手は参加できません。"));
}

TEST_F(SummerCamp, CostMustBeCoveredExactly) {
    player_camp(10, 3);
    // The cost is participants times days, 3 × 10 = 30, so 29 is one short and 30 is just enough.
    universities[0].funds = 29;
    EXPECT_EQ(summer_camp_proceed_check(), 0);
    EXPECT_EQ(last_frame_text_at(200, 200), as_chars(u8"資金残高不足です。"));
    EXPECT_EQ(last_frame_text_at(0, 300), as_chars(u8"資金残高29に対して3人×10日=30の費用になっています。"));
    // Reset between the halves so the second check sees only its own script and frame.
    headless_reset();
    universities[0].funds = 30;
    Script().key(KEY_RETURN).apply();
    EXPECT_EQ(summer_camp_proceed_check(), 1);
    EXPECT_EQ(universities[0].funds, 30);     // paid while the camp runs, not here
}

TEST_F(SummerCamp, NobodyGoingPassesWhateverTheFunds) {
    // With nobody taking part the cost is 3 × 0 = 0 people-days, so even negative funds pass.
    player_camp(30, 0);
    universities[0].funds = -5;
    Script().key(KEY_RETURN).apply();
    EXPECT_EQ(summer_camp_proceed_check(), 1);
}

TEST_F(SummerCamp, NoOnTheConfirmationAsksTheDaysAgain) {
    player_camp(10, 3);
    Script s;
    // The click answers No on the confirmation, which asks the days again; 7 becomes the new
    // length and the entries are kept, but the check still answers 0.
    s.click(410, 405).number(7).key(KEY_RETURN);
    s.apply();
    EXPECT_EQ(summer_camp_proceed_check(), 0);
    EXPECT_EQ(universities[0].camp_days, 7);
    EXPECT_EQ(runners[2].camp_entry, 1);
}

TEST_F(SummerCamp, HolidayCampLeavesThePlayerHome) {
    holiday_active = 1;
    // On holiday the camp runs without drawing a frame, leaves the player's runners out, gives
    // computer schools their days and ends with game mode 55.
    run_summer_camp();
    EXPECT_EQ(headless_flip_count(), 0);
    EXPECT_EQ(runners[0].camp_entry, 0);
    EXPECT_EQ(runners[40].camp_entry, 1);
    EXPECT_EQ(universities[3].camp_days, 30);
    EXPECT_EQ(game_mode, 55);
}

TEST_F(SummerCamp, CampListHasItsOwnWordsAndNoCourse) {
    player_camp(10, 3);
    roster_sort_key = 7;           // stamina letter: all equal, slot order
    draw_camp_list();
    EXPECT_EQ(last_frame_text_at(0, 17), as_chars(u8"全て参加"));
    EXPECT_EQ(last_frame_text_at(70, 17), as_chars(u8"全て不参加"));
    EXPECT_EQ(last_frame_text_at(0, 30), as_chars(u8"夏合宿参加申込3人"));
    EXPECT_EQ(last_frame_text_at(2, 50), as_chars(u8"参加"));
    // Slot 0 at the top row is taking part; the row at y 104 shows a runner past the first three.
    EXPECT_EQ(last_frame_text_at(2, 104), as_chars(u8"不参加"));
    EXPECT_FALSE(last_frame_has_text(u8"コース紹介"));
    EXPECT_FALSE(last_frame_has_text(u8"適温"));
    EXPECT_FALSE(last_frame_has_text(u8"無風"));
}
