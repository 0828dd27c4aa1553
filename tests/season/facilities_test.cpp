// Buying and giving up facilities on their pages, and what owning them adds up to.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "season/facilities.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

namespace {

// Every test buys for university 4 in year 6. The game fonts are loaded so message text can be
// found in the frame.
struct Facilities : ::testing::Test {
    void SetUp() override {
        headless_reset();
        use_game_fonts();
        reset_facility_table();
        game_mode = MODE_SEASON;
        player_university = 4;
        current_year = 6;
        strcpy(universities[4].name, "U4");
    }
    // Opens the purchase page and clicks "購入する".
    void buy_by_click(int row) {
        Script s;
        s.click(420, 608);
        run_with(s, [row] { buy_facility(row); });
    }
};

TEST_F(Facilities, PriceEqualToTheFundsBuysAndOneMoreIsRefused) {
    universities[4].funds = 15000;
    // 15000 funds for the cross-country course spend exactly down to 0. In the year of purchase
    // the course has 20 years left.
    buy_by_click(FACILITY_CROSS_COUNTRY);
    EXPECT_TRUE(owns_facility(4, FACILITY_CROSS_COUNTRY));
    EXPECT_EQ(universities[4].funds, 0);
    EXPECT_EQ(facilities[FACILITY_CROSS_COUNTRY].year_acquired[4], 6);
    EXPECT_EQ(facility_remaining_years(4, FACILITY_CROSS_COUNTRY), 20);

    universities[4].funds = 9999;
    // 9999 against a price of 10000 is refused; funds and ownership stay as they were.
    buy_by_click(FACILITY_CAMP_LODGE);
    EXPECT_FALSE(owns_facility(4, FACILITY_CAMP_LODGE));
    EXPECT_EQ(universities[4].funds, 9999);
    EXPECT_TRUE(last_frame_has_text(u8"資金残高不足です。"));
    EXPECT_TRUE(last_frame_has_text(u8"資金残高9999に対して10000必要です。"));
}

TEST_F(Facilities, ASecondDormReplacesTheFirstWithoutRefund) {
    universities[4].funds = 20000;
    // The wooden dorm costs 5000 (20000 to 15000). The RC dorm then takes 10000 more, down to
    // 5000, and the wooden one is dropped with nothing back.
    acquire_facility(4, FACILITY_WOODEN_DORM);
    EXPECT_EQ(universities[4].funds, 15000);
    buy_by_click(FACILITY_RC_DORM);
    EXPECT_FALSE(owns_facility(4, FACILITY_WOODEN_DORM));
    EXPECT_TRUE(owns_facility(4, FACILITY_RC_DORM));
    EXPECT_EQ(universities[4].funds, 5000);

    // Admission systems are a group of their own; staff are not grouped.
    acquire_facility(4, FACILITY_SCHOLARSHIP);
    acquire_facility(4, FACILITY_NUTRITIONIST);
    acquire_facility(4, FACILITY_TRAINER);
    acquire_facility(4, FACILITY_ALLOWANCE);
    // The allowance replaces the scholarship in their group, while the nutritionist, the trainer
    // and the dorm all stay.
    EXPECT_FALSE(owns_facility(4, FACILITY_SCHOLARSHIP));
    EXPECT_TRUE(owns_facility(4, FACILITY_ALLOWANCE));
    EXPECT_TRUE(owns_facility(4, FACILITY_NUTRITIONIST));
    EXPECT_TRUE(owns_facility(4, FACILITY_TRAINER));
    EXPECT_TRUE(owns_facility(4, FACILITY_RC_DORM));
}

TEST_F(Facilities, AnOwnedFacilityHasNoBuyButton) {
    universities[4].funds = 1000000;
    acquire_facility(4, FACILITY_HOTEL_DORM);
    // A click where the button would be spends nothing, since no button is drawn.
    int funds = universities[4].funds;
    buy_by_click(FACILITY_HOTEL_DORM);
    EXPECT_TRUE(last_frame_has_text(u8"すでに保有しています。"));
    EXPECT_FALSE(last_frame_has_text(u8"購入する"));
    EXPECT_EQ(universities[4].funds, funds);
}

TEST_F(Facilities, GivingUpRefundsNothing) {
    universities[4].funds = 20000;
    acquire_facility(4, FACILITY_CAMP_LODGE);
    Script s;
    s.click(420, 608);
    run_with(s, [] { give_up_facility(FACILITY_CAMP_LODGE); });
    EXPECT_FALSE(owns_facility(4, FACILITY_CAMP_LODGE));
    // After giving up, funds stay at 20000 - 10000 and year_acquired keeps 6.
    EXPECT_EQ(universities[4].funds, 10000);
    EXPECT_EQ(facilities[FACILITY_CAMP_LODGE].year_acquired[4], 6);
}

TEST_F(Facilities, EffectSumsCountOwnedSlotsOnly) {
    acquire_facility(4, FACILITY_HOTEL_DORM);    // 10, 10, 1
    acquire_facility(4, FACILITY_NUTRITIONIST);  // 10, 0, 3
    acquire_facility(5, FACILITY_SCOUT);
    // Only owned rows are summed: training 10 + 10 = 20, scouting 10 + 0, recovery 1 + 3 = 4. U5's
    // scout counts only for U5, and U6 owns none.
    EXPECT_EQ(facility_training_sum(4), 20);
    EXPECT_EQ(facility_scouting_sum(4), 10);
    EXPECT_EQ(facility_recovery_sum(4), 4);
    EXPECT_EQ(facility_scouting_sum(5), 2);
    EXPECT_EQ(facility_training_sum(6), 0);
    // Slots from FACILITY_ROWS up to FACILITY_SLOTS hold no facility and have empty names.
    for (int slot = FACILITY_ROWS; slot < FACILITY_SLOTS; slot++)
        EXPECT_EQ(facilities[slot].name[0], 0);
    EXPECT_EQ(facilities[FACILITY_ECO_DORM].price, 1);
    EXPECT_EQ(facilities[FACILITY_ECO_DORM].valid_years, 100);
}

}  // namespace
