/*
 * Tests the year-end settlement and the finance screen in a season world dated year 3, month 1,
 * day 15, where every university starts with zero funds. new_year_subsidies is checked directly
 * against a table of ranks. Each other settlement test sets a few universities' race histories,
 * win and appearance counts, pools or facility rows, then calls settle_year_end and reads back
 * funds, pools and the year_end_accounts entries. The finance-screen tests work differently: they
 * queue clicks, numbers and keys in a Script, apply it before run_finance_screen consumes them,
 * and then check the state and the last drawn frame.
 */
#include <gtest/gtest.h>

#include "core/state.h"
#include "season/year_end.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// Nothing but the tested amounts moves money: no limits, no salary, no facilities.
struct YearEnd : ::testing::Test {
    void SetUp() override {
        // The headless reset runs before the season world is built, so the world is built on
        // cleared input and screen state.
        headless_reset();
        set_up_season_world();
        // Year 3 lets three history slots form a three-year run. A facility bought in year 2 with
        // one valid year is due by now, and its renewal is stamped 3.
        current_year = 3;
        current_month = 1;
        current_day = 15;
        // With every fund at zero, each expected balance is exactly the sum the test adds, for
        // example 1000 + 1501 for university 4.
        for (university_record& u : universities) u.funds = 0;
        holiday_active = 1;   // messages drawn, no waits
    }
};

// History index k is k holdings back, with 0 the most recent. Rank 0 is a win, so this marks the
// same holdings as won in all three races.
void win_all_three(university_record& u, int holdings) {
    for (int k = 0; k < holdings; k++) {
        u.new_year_history.rank[k] = 0;
        u.october_history.rank[k] = 0;
        u.november_history.rank[k] = 0;
    }
}

}  // namespace

// With limits 1000 and 1001, the table expects these amounts. Rank 0 gives 2×1000 and 10×1001.
// Ranks 1–2 give 3×1001, ranks 3–4 give 2×1001, ranks 5–9 give 1501 (1.5×1001 rounded down), and
// ranks 10–19 give the limits themselves. Rank -1 gives 1000/5 = 200 and 1001/3 = 333.
TEST(YearEndSubsidy, ByNewYearPlace) {
    struct row { int rank, board, alumni; };
    const row table[] = {
        {-1, 200, 333}, {0, 2000, 10010}, {1, 1000, 3003}, {2, 1000, 3003}, {3, 1000, 2002},
        {4, 1000, 2002}, {5, 1000, 1501}, {9, 1000, 1501}, {10, 1000, 1001}, {19, 1000, 1001},
    };
    for (const row& r : table) {
        int board = 0, alumni = 0;
        // The results come back through the two pointers. The helper is called once per row with
        // fresh zeros.
        new_year_subsidies(r.rank, 1000, 1001, &board, &alumni);
        // Streaming the rank makes a failing row name itself.
        EXPECT_EQ(board, r.board) << r.rank;
        EXPECT_EQ(alumni, r.alumni) << r.rank;
    }
}

// Rank 5 puts both subsidies, 1000 and 1501, into funds. Each pool grows by its limit rather than
// its subsidy: board 7 + 1000 = 1007, and alumni 0 + 1001, not 1501.
TEST_F(YearEnd, SubsidiesFillThePoolsAndTheFunds) {
    university_record& u = universities[4];
    u.board_request_limit = 1000;
    u.alumni_request_limit = 1001;
    u.board_request_available = 7;
    u.new_year_history.rank[0] = 5;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(u.funds, 1000 + 1501);
    EXPECT_EQ(u.board_request_available, 1007);
    EXPECT_EQ(u.alumni_request_available, 1001);
    EXPECT_EQ(year_end_accounts[4].board_subsidy, 1000);
    EXPECT_EQ(year_end_accounts[4].alumni_subsidy, 1501);
}

// University 7 won holdings 0–2 and placed 1 in holding 3, so its run is three years and pays
// 300000. University 8 won only holding 0 and gets 100000, so each consecutive year adds 100000.
TEST_F(YearEnd, TripleCrownsPayForEachConsecutiveYear) {
    win_all_three(universities[7], 3);
    universities[7].new_year_history.rank[3] = 1;   // the run ends at the fourth holding back
    win_all_three(universities[8], 1);
    // Counts of 5 rather than 1 keep the first-win and first-appearance payments out of the exact
    // totals expected below.
    universities[8].new_year_wins = 5;
    universities[8].october_wins = 5;
    universities[8].november_wins = 5;
    universities[8].november_appearances = 5;
    universities[8].new_year_appearances = 5;
    universities[7].new_year_wins = 5;
    universities[7].october_wins = 5;
    universities[7].november_wins = 5;
    universities[7].november_appearances = 5;
    universities[7].new_year_appearances = 5;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(universities[7].funds, 300000);
    EXPECT_EQ(universities[8].funds, 100000);
    // The whole triple-crown amount is booked as other_support in the year's account.
    EXPECT_EQ(year_end_accounts[7].other_support, 300000);
}

TEST_F(YearEnd, TripleCrownMessageNamesTheYears) {
    // With the holiday off, the message waits for input. The Enter queued below must be applied
    // before settle_year_end runs, or the wait would have nothing to read.
    holiday_active = 0;
    win_all_three(universities[7], 3);
    universities[7].new_year_wins = universities[7].october_wins = universities[7].november_wins = 3;
    universities[7].new_year_appearances = universities[7].november_appearances = 3;
    // The message waits for a key and Enter; the window then closes on the account page.
    Script().key(KEY_RETURN).apply();
    settle_year_end();
    EXPECT_TRUE(last_frame_has_text(u8"U7が"));
    // The expected line carries the run length 3 that comes from the three won holdings.
    EXPECT_TRUE(last_frame_has_text(u8"3年連続三冠でさらにビッグなスポンサーが付いてビッグなボーナスが入りました！！"));
}

// University 9 has a first October win and a first November appearance and win, all in holding 0,
// which together pay 9000. University 10's single October win was not in the latest holding (rank
// 3 there), so only its first New Year appearance counts, and it ends at 10000.
TEST_F(YearEnd, FirstWinsAndAppearancesPayOnce) {
    university_record& u = universities[9];
    u.october_wins = 1;
    u.october_history.rank[0] = 0;
    u.november_appearances = 1;
    u.november_wins = 1;
    u.november_history.rank[0] = 0;
    university_record& v = universities[10];
    v.october_wins = 1;
    v.october_history.rank[0] = 3;   // the first win was an earlier year
    v.new_year_appearances = 1;
    v.new_year_history.rank[0] = 12;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(u.funds, 6000 + 3000);
    EXPECT_EQ(v.funds, 10000);
}

// The cut-off is strict: -100001 is set to 10000, while exactly -100000 stays as it is. University
// 0, the player, keeps any debt.
TEST_F(YearEnd, OnlyAComputerUniversityDeeperThanTheThresholdIsRescued) {
    struct row { int university, funds_before, funds_after; };
    const row table[] = {
        {5, -100001, 10000},
        {6, -100000, -100000},
        {0, -100001, -100001},   // the player is never rescued
    };
    for (const row& r : table) universities[r.university].funds = r.funds_before;
    ASSERT_TRUE(settle_year_end());
    for (const row& r : table) EXPECT_EQ(universities[r.university].funds, r.funds_after) << r.university;
}

// Both pools, 30000 each, are drained into funds before the rescue check. That gives -150000 +
// 60000 = -90000, which is no longer below -100000, so there is no rescue.
TEST_F(YearEnd, ComputerDebtEmptiesThePoolsFirst) {
    university_record& u = universities[5];
    u.funds = -150000;
    u.board_request_available = 30000;
    u.alumni_request_available = 30000;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(u.funds, -90000);
    EXPECT_EQ(u.board_request_available, 0);
    EXPECT_EQ(u.alumni_request_available, 0);
}

// The player's salary of 300 is taken even from -500, giving -800, and the same 300 is added to
// coach_lifetime_income.
TEST_F(YearEnd, SalaryIsPaidEvenInDebtAndFundsAreClamped) {
    universities[0].funds = -500;
    universities[0].coach_salary = 300;
    universities[3].funds = 1999999000;
    universities[3].board_request_limit = 2000;
    // Rank 12 adds the board limit of 2000: 1999999000 + 2000 = 2000001000. That is clamped to the
    // 2000000000 cap checked below.
    universities[3].new_year_history.rank[0] = 12;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(universities[0].funds, -800);
    EXPECT_EQ(coach_lifetime_income, 300);
    EXPECT_EQ(universities[3].funds, 2000000000);
}

// Funds of 2000000000 plus a doubled board limit and a tenfold alumni limit would overflow a
// 32-bit int, yet the expected balance stays at the cap.
TEST_F(YearEnd, HugeAmountsSaturateInsteadOfWrapping) {
    universities[2].funds = 2000000000;
    universities[2].board_request_limit = 2000000000;
    universities[2].alumni_request_limit = 2000000000;
    universities[2].new_year_history.rank[0] = 0;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(universities[2].funds, 2000000000);
    // A second settlement in the same test shows settle_year_end can run again. Here 2146000000 +
    // 1000000 would pass INT_MAX, so it stops at 2146483647.
    universities[0].coach_salary = 1000000;
    coach_lifetime_income = 2146000000;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(coach_lifetime_income, 2146483647);
}

// Row 7 lasts one year and both holders bought it in year 2, so it is due in year 3. The player
// loses it but still pays the upkeep of 10. Computer university 5 keeps it, re-stamped as year 3,
// and pays the price plus upkeep, 500 + 10.
TEST_F(YearEnd, ExpiredHoldingsRenewForComputersAndLapseForThePlayer) {
    facilities[7].price = 500;
    facilities[7].valid_years = 1;
    facilities[7].owned[0] = 1;
    facilities[7].year_acquired[0] = 2;
    facilities[7].owned[5] = 1;
    facilities[7].year_acquired[5] = 2;
    facilities[7].upkeep = 10;
    ASSERT_TRUE(settle_year_end());
    EXPECT_EQ(facilities[7].owned[0], 0);
    EXPECT_EQ(universities[0].funds, -10);
    EXPECT_EQ(facilities[7].owned[5], 1);
    EXPECT_EQ(facilities[7].year_acquired[5], 3);
    EXPECT_EQ(universities[5].funds, -510);
}

// ---- the finance screen -----------------------------------------------------------------

TEST_F(YearEnd, BoardRequestAndSalaryChangeOnTheFinanceScreen) {
    holiday_active = 0;
    universities[0].funds = 100;
    universities[0].board_request_available = 80;
    Script s;
    // Asking 50 from the board pool of 80 moves 50 into funds (100 becomes 150), leaves 30 in the
    // pool and adds 50 to board_request_total.
    s.click(510, 35).number(50).key(KEY_RETURN);
    // The salary entry accepts a negative amount. The click at (900, 5) then leaves the screen.
    s.click(10, 505).number(-3000).key(KEY_RETURN);
    s.click(900, 5);
    s.apply();
    run_finance_screen();
    EXPECT_EQ(universities[0].funds, 150);
    EXPECT_EQ(universities[0].board_request_available, 30);
    EXPECT_EQ(board_request_total, 50);
    EXPECT_EQ(universities[0].coach_salary, -3000);
    EXPECT_TRUE(last_frame_has_text(u8"U0の資金残高 150"));
}

TEST_F(YearEnd, EmptyPoolAndEscChangeNothing) {
    holiday_active = 0;
    universities[0].funds = 100;
    universities[0].alumni_request_available = 0;
    universities[0].board_request_available = 10;
    universities[0].coach_salary = 700;
    Script s;
    // With the alumni pool at 0 the request is refused. Per the existing comment, 11 is one past
    // the pool of 10 and so answers as Esc, and 1000001 does the same for the salary entry.
    s.click(760, 35).key(KEY_SPACE).key(KEY_RETURN);   // refused: a key, then Enter
    s.click(510, 35).number(11);                         // Esc answers max + 1
    s.click(10, 505).number(1000001);
    s.key(KEY_RETURN);
    s.apply();
    run_finance_screen();
    EXPECT_EQ(universities[0].funds, 100);
    EXPECT_EQ(universities[0].board_request_available, 10);
    EXPECT_EQ(universities[0].coach_salary, 700);
    EXPECT_EQ(game_mode, 55);
}
