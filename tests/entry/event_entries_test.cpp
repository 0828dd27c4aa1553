/*
 * Tests the qualifier, student half and meet entries. Each prepare_* fills the computer teams and
 * clears or fills the player's picks. Each *_proceed_check judges the player's picks, and either
 * charges the fees or draws a refusal page. The run_* screens drive the whole entry under a
 * script. Qualifier and student half entries are kept per runner at index grade - 1, with 0 for
 * entered and -1 for not; each meet has one flag per runner, 1 for entered.
 */
#include <gtest/gtest.h>

#include "core/state.h"
#include "entry/meet_entry.h"
#include "entry/qualifier_entry.h"
#include "entry/student_half_entry.h"
#include "support/entry_world.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

struct EventEntry : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        headless_reset();
        set_up_season_world();
        // The qualifier and the student half each get a one-section course of 211 steps.
        write_flat_course(dir, "yosen01", 1, 211);
        write_flat_course(dir, "half03", 1, 211);
    }
};

// Both helpers read the entry for the runner's current grade.
int qualifier_entry(int slot) { return runners[slot].new_year_qualifier.entry[runners[slot].grade - 1]; }
int student_half_entry(int slot) { return runners[slot].student_half.entry[runners[slot].grade - 1]; }

}  // namespace

// ---- qualifiers -------------------------------------------------------------------------

TEST_F(EventEntry, QualifierFillsItsTwelveWithInjuredOnlyAfterTheHealthy) {
    // University 5 (slots 200..239): 29 injured, the fastest among them, so 11 healthy remain.
    for (int s = 200; s < 229; s++) runners[s].injured = 1;
    // Twelve are entered. Only 11 runners, slots 229..239, are healthy, so the twelfth place goes
    // to the injured runner with the lowest slot, 200, and not to 201.
    ASSERT_TRUE(prepare_qualifier_entry(new_year_qualifier_entry_event));
    for (int s = 229; s < 240; s++) EXPECT_EQ(qualifier_entry(s), 0) << s;
    EXPECT_EQ(qualifier_entry(200), 0);      // the twelfth: the first injured by slot
    EXPECT_EQ(qualifier_entry(201), -1);
    EXPECT_EQ(universities[5].in_new_year_qualifier, 1);
}

// Seeded universities 0 and 7 keep every pick at -1 and are left out of the qualifier; an unseeded
// one such as 8 is in. Because the player is seeded, the screen is skipped, yet the event still
// counts as prepared.
TEST_F(EventEntry, SeededUniversitiesSitOutTheQualifier) {
    universities[0].new_year_seed = 1;
    universities[7].new_year_seed = 1;
    run_new_year_qualifier_entry();
    EXPECT_EQ(headless_flip_count(), 0);     // a seeded player sees no screen
    EXPECT_EQ(game_mode, 55);
    EXPECT_EQ(event_prepared, 1);
    for (int s = 0; s < 40; s++) EXPECT_EQ(qualifier_entry(s), -1);
    for (int s = 280; s < 320; s++) EXPECT_EQ(qualifier_entry(s), -1);
    EXPECT_EQ(universities[0].in_new_year_qualifier, 0);
    EXPECT_EQ(universities[7].in_new_year_qualifier, 0);
    EXPECT_EQ(universities[8].in_new_year_qualifier, 1);
}

// The November qualifier takes exactly 8 runners. Nine picks are refused, with both lines of the
// refusal page; dropping runner 8, a first-year at index 0, makes eight, which passes.
TEST_F(EventEntry, QualifierProceedNeedsExactlyTheTeam) {
    ASSERT_TRUE(prepare_qualifier_entry(november_qualifier_entry_event));
    for (int s = 0; s < 9; s++) runners[s].november_qualifier.entry[runners[s].grade - 1] = 0;
    EXPECT_FALSE(qualifier_proceed_check(november_qualifier_entry_event));
    EXPECT_EQ(last_frame_text_at(200, 200), as_chars(u8"出場選手は8名にしてください"));
    EXPECT_EQ(last_frame_text_at(200, 300), as_chars(u8"現在9名の選手が選択されています"));
    runners[8].november_qualifier.entry[0] = -1;
    EXPECT_TRUE(qualifier_proceed_check(november_qualifier_entry_event));
}

// In 20-row mode the footer lists the entered names in roster order, each followed by its grade,
// in columns at x 50 and 250.
TEST_F(EventEntry, QualifierFooterListsTheEnteredNames) {
    roster_row_mode = 1;
    ASSERT_TRUE(prepare_qualifier_entry(new_year_qualifier_entry_event));
    for (int s = 0; s < 12; s++) runners[s].new_year_qualifier.entry[runners[s].grade - 1] = 0;
    current_year = 3;
    draw_new_year_qualifier_entry();
    EXPECT_TRUE(last_frame_has_text(u8"4年正月駅伝の予選"));
    EXPECT_EQ(last_frame_text_at(10, 670), as_chars(u8"12人選択済"));
    // In roster order (school year): the second-years first.
    EXPECT_EQ(last_frame_text_at(50, 700), "R10(2)");
    EXPECT_EQ(last_frame_text_at(250, 725), "R4(1)");
    EXPECT_EQ(last_frame_text_at(250, 750), "R9(1)");
}

// ---- student half -----------------------------------------------------------------------

TEST_F(EventEntry, StudentHalfEntersHealthyUnderclassmenAndChargesComputers) {
    // University 3 is charged 1 for each runner entered, 29 here. Fourth-years such as 150 and the
    // injured 125 are not entered. The player is charged only on proceeding.
    universities[3].funds = 100;
    runners[125].injured = 1;                 // university 3, a first-year
    ASSERT_TRUE(prepare_student_half_entry());
    EXPECT_EQ(universities[3].funds, 100 - 29);
    EXPECT_EQ(student_half_entry(124), 0);
    EXPECT_EQ(student_half_entry(125), -1);
    EXPECT_EQ(student_half_entry(150), -1);   // a fourth-year
    EXPECT_EQ(universities[0].funds, 1000);   // the player pays on proceeding
    EXPECT_EQ(student_half_entry(0), 0);
}

TEST_F(EventEntry, StudentHalfWithoutMoney) {
    struct row { int funds; bool entered_one; bool passes; int funds_after; };
    // Below 1 in funds, the player starts with nobody entered. An empty team passes at any
    // balance. One runner against -5 is refused, and one runner with 1 in funds passes and leaves
    // 0.
    const row table[] = {
        {0, false, true, 0},      // starts with nobody, an empty team costs nothing
        {-5, false, true, -5},
        {-5, true, false, -5},    // one runner is refused
        {1, true, true, 0},
    };
    for (const row& r : table) {
        SCOPED_TRACE(r.funds);
        headless_reset();
        set_up_season_world();
        universities[0].funds = r.funds;
        ASSERT_TRUE(prepare_student_half_entry());
        if (r.funds < 1) {
            for (int s = 0; s < 40; s++) EXPECT_EQ(student_half_entry(s), -1);
        }
        // Every pick is cleared first, so only the row's own choice is counted.
        for (int s = 0; s < 40; s++) runners[s].student_half.entry[runners[s].grade - 1] = -1;
        if (r.entered_one) runners[0].student_half.entry[0] = 0;
        EXPECT_EQ(student_half_proceed_check(), r.passes);
        EXPECT_EQ(universities[0].funds, r.funds_after);
        if (!r.passes) {
            EXPECT_EQ(last_frame_text_at(200, 200), as_chars(u8"資金残高不足です。"));
            EXPECT_EQ(last_frame_text_at(200, 300),
                      as_chars(u8"資金残高-5に対して1人(1人当たり1費用)の登録です。"));
        }
    }
}

// On holiday the player's runner is entered without a screen and without a charge.
TEST_F(EventEntry, StudentHalfOnHolidayRunsThePlayerFree) {
    holiday_active = 1;
    run_student_half_entry();
    EXPECT_EQ(headless_flip_count(), 0);
    EXPECT_EQ(student_half_entry(0), 0);
    EXPECT_EQ(universities[0].funds, 1000);
}

// ---- meets ------------------------------------------------------------------------------

TEST_F(EventEntry, MeetDateRules) {
    // Each row's three dates are compared as given. The 5000 is refused in every row where its
    // date is the latest of the three. The half is refused where its date is later than the
    // 10000's, and equal dates refuse neither. The 10000 is entered in every row.
    current_year = 2;
    current_month = 7;
    current_day = 5;
    struct row { race_date d5000, d10000, dhalf; bool enters_5000, enters_half; };
    const row table[] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, true, true},          // no race yet: all equal
        {{2, 5, 5}, {1, 9, 5}, {1, 7, 5}, false, true},          // last was a 5000 m
        {{1, 9, 5}, {2, 5, 15}, {2, 5, 25}, true, false},        // last was a half
        {{2, 5, 5}, {1, 9, 5}, {1, 9, 5}, false, true},          // half and 10000 equally long ago
        {{2, 5, 5}, {1, 9, 5}, {1, 9, 15}, false, false},        // the half is the later one
    };
    for (const row& r : table) {
        // A copy of runner 0 is used, so the shared table stays unchanged between rows.
        runner_record runner = runners[0];
        runner.recent_5000_date = r.d5000;
        runner.recent_10000_date = r.d10000;
        runner.recent_half_date = r.dhalf;
        EXPECT_EQ(meet_rule_enters(meet_5000_entry_event, runner), r.enters_5000);
        EXPECT_EQ(meet_rule_enters(half_meet_entry_event, runner), r.enters_half);
        EXPECT_TRUE(meet_rule_enters(meet_10000_entry_event, runner));
    }
}

TEST_F(EventEntry, MeetFatigueInjuryAndFees) {
    // Fatigue 15 still enters, while 16 and an injury keep a runner out. University 3 pays 1 for
    // each of its 38 entrants, the 40 minus 121 and 122.
    runners[120].fatigue = 15;
    runners[121].fatigue = 16;
    runners[122].injured = 1;
    universities[3].funds = 5;
    prepare_meet_entry(uphill_meet_entry_event);
    EXPECT_EQ(runners[120].uphill_meet_entry, 1);
    EXPECT_EQ(runners[121].uphill_meet_entry, 0);
    EXPECT_EQ(runners[122].uphill_meet_entry, 0);
    EXPECT_EQ(universities[3].funds, 5 - 38);    // computer funds may go below zero
    EXPECT_EQ(universities[0].funds, 1000);
}

TEST_F(EventEntry, MeetTitlesByDate) {
    struct row { const meet_entry_event* e; int month, day; const char8_t* title; };
    const row table[] = {
        {&meet_5000_entry_event, 5, 5, u8"名声獲得5千ｍ"}, {&meet_5000_entry_event, 7, 5, u8"5000m記録会"},
        {&meet_10000_entry_event, 5, 15, u8"名声獲得1万ｍ"}, {&meet_10000_entry_event, 10, 25, u8"10000m記録会"},
        {&meet_10000_entry_event, 11, 25, u8"10000m記録会"}, {&half_meet_entry_event, 5, 25, u8"名声獲得ハーフ"},
        {&half_meet_entry_event, 11, 15, u8"市民ハーフ"},
    };
    for (const row& r : table) {
        // The title depends on the date alone: the same event shows a fame title on some dates and
        // a record-meet title on others.
        current_month = r.month;
        current_day = r.day;
        roster_row_mode = 0;
        if (r.e == &meet_5000_entry_event) draw_track_meet_5000_entry();
        else if (r.e == &meet_10000_entry_event) draw_track_meet_10000_entry();
        else draw_half_meet_entry();
        EXPECT_EQ(last_frame_text_at(0, 30), as_chars(r.title)) << r.month << "/" << r.day;
    }
}

TEST_F(EventEntry, MeetProceedPaysOrRefuses) {
    // At one per runner, three entrants against funds of 2 are refused, with the balance and the
    // count on the page. Two entrants pass and pay 2, leaving 0.
    universities[0].funds = 2;
    prepare_meet_entry(meet_10000_entry_event);
    for (int s = 0; s < 40; s++) runners[s].meet_10000_entry = s < 3 ? 1 : 0;
    EXPECT_FALSE(meet_proceed_check(meet_10000_entry_event));
    EXPECT_EQ(last_frame_text_at(200, 300), as_chars(u8"資金残高2に対して3人(1人1万円)の登録です。"));
    runners[2].meet_10000_entry = 0;
    EXPECT_TRUE(meet_proceed_check(meet_10000_entry_event));
    EXPECT_EQ(universities[0].funds, 0);
}

TEST_F(EventEntry, AllInButtonAndCellOnTheMeetScreen) {
    // 全て出場 enters all 40 of the player's runners, and the first row's click takes one back out,
    // leaving 39.
    universities[0].funds = 0;                // the player starts with nobody
    Script s;
    s.click(10, 20);                          // 全て出場
    s.click(10, 55);                          // first row: 出場 -> 不出場
    s.apply();
    run_track_meet_10000_entry();
    int entered = 0;
    for (int slot = 0; slot < 40; slot++) entered += runners[slot].meet_10000_entry;
    EXPECT_EQ(entered, 39);
    EXPECT_TRUE(last_frame_has_text(u8"10000m記録会"));
}
