/*
 * Tests the ekiden entry. prepare_ekiden_entry fills every university's section picks for one of
 * three events; ekiden_sections_filled and ekiden_proceed_check judge the player's picks; and the
 * run_* screens drive the whole entry under a script. A pick is kept per runner at index grade - 1
 * of the event's entry array: -1 means not running, otherwise the section from 0. The fixture
 * writes flat courses of 10, 6 and 8 sections and enters every university in all three races;
 * ekiden10 holds the October race's six.
 */
#include <gtest/gtest.h>

#include "core/state.h"
#include "entry/ekiden_entry.h"
#include "support/entry_world.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// Reads the slot's new year pick for its current grade; 4 stands for 5区 and -1 for not entered.
int new_year_section(int slot) {
    const runner_record& r = runners[slot];
    return r.new_year_ekiden.entry[r.grade - 1];
}

struct EkidenEntry : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        headless_reset();
        set_up_season_world();
        write_flat_course(dir, "ekiden01", 10);
        write_flat_course(dir, "ekiden10", 6);
        write_flat_course(dir, "ekiden11", 8);
        for (university_record& u : universities) u.in_new_year = u.in_october = u.in_november = 1;
        current_month = 1;
        current_day = 5;
    }
};

}  // namespace

// The ten fastest of university 3 are slots 120..129. Slot 120 has the best uphill aptitude among
// them and takes index 4; of the rest, 125 has the best downhill and takes index 5. Slot 135 has
// the highest uphill aptitude but is left out by speed.
TEST_F(EkidenEntry, NewYearClimberAndDescenderByAptitudeThenTheOrder) {
    // University 3: slots 120..159, the faster the lower the slot.
    runners[120].uphill_aptitude = 90;
    runners[120].downhill_aptitude = 95;   // already the climber: 6区 goes to the next best
    runners[125].downhill_aptitude = 80;
    runners[135].uphill_aptitude = 99;     // not among the ten fastest
    ASSERT_TRUE(prepare_ekiden_entry(new_year_entry_event));
    EXPECT_EQ(new_year_section(120), 4);
    EXPECT_EQ(new_year_section(125), 5);
    const int rest[][2] = {{121, 1}, {122, 0}, {123, 2}, {124, 8}, {126, 3}, {127, 6}, {128, 7}, {129, 9}};
    for (const auto& r : rest) EXPECT_EQ(new_year_section(r[0]), r[1]) << r[0];
    EXPECT_EQ(new_year_section(130), -1);
    EXPECT_EQ(new_year_section(135), -1);
}

// 161 and 162 tie at 70 uphill, and the lower slot, the faster runner, gets index 4. Every
// downhill aptitude is 0, so index 5 goes to 160.
TEST_F(EkidenEntry, EqualAptitudeLeavesTheClimbToTheFaster) {
    runners[161].uphill_aptitude = 70;
    runners[162].uphill_aptitude = 70;
    ASSERT_TRUE(prepare_ekiden_entry(new_year_entry_event));
    EXPECT_EQ(new_year_section(161), 4);
    EXPECT_EQ(new_year_section(160), 5);   // all downhill 0: the fastest unplaced keeps it
}

TEST_F(EkidenEntry, InjuredRunnersOnlyWhenTheHealthyRunShort) {
    // University 5 (slots 200..239): the seven fastest injured, so 33 healthy remain.
    for (int s = 200; s < 207; s++) runners[s].injured = 1;
    // University 6 (240..279): only four healthy, the slowest ones.
    for (int s = 240; s < 276; s++) runners[s].injured = 1;
    // University 5's six October picks all go to healthy runners 207..212. University 6 takes its
    // four healthy runners, 276..279, and then fills the rest with injured runners by slot, 240
    // and 241.
    ASSERT_TRUE(prepare_ekiden_entry(october_entry_event));
    auto october = [](int slot) { return runners[slot].october_ekiden.entry[runners[slot].grade - 1]; };
    for (int s = 200; s < 207; s++) EXPECT_EQ(october(s), -1) << s;
    const int order[] = {2, 0, 1, 5, 3, 4};
    for (int i = 0; i < 6; i++) EXPECT_EQ(october(207 + i), order[i]);
    // Four healthy first, then the injured in slot order.
    EXPECT_EQ(october(276), 2);
    EXPECT_EQ(october(279), 5);
    EXPECT_EQ(october(240), 3);
    EXPECT_EQ(october(241), 4);
    EXPECT_EQ(october(242), -1);
}

// The player's picks are cleared so the player can choose them. On holiday the player's team is
// filled like a computer team, and runner 0 gets index 2.
TEST_F(EkidenEntry, PlayerPicksClearedUnlessOnHoliday) {
    ASSERT_TRUE(prepare_ekiden_entry(november_entry_event));
    for (int s = 0; s < 40; s++) EXPECT_EQ(runners[s].november_ekiden.entry[runners[s].grade - 1], -1);
    EXPECT_EQ(event_prepared, 1);
    holiday_active = 1;
    ASSERT_TRUE(prepare_ekiden_entry(november_entry_event));
    EXPECT_EQ(runners[0].november_ekiden.entry[runners[0].grade - 1], 2);
}

// Five sections in place of October's six is treated like a missing course: false, mode 1, and the
// event left unprepared.
TEST_F(EkidenEntry, WrongSectionCountFailsLikeAMissingCourse) {
    write_flat_course(dir, "ekiden10", 5);
    EXPECT_FALSE(prepare_ekiden_entry(october_entry_event));
    EXPECT_EQ(game_mode, 1);
    EXPECT_EQ(event_prepared, 0);
}

// The check reports the first section, counted from 1, whose runner count is not one, together
// with that count. Once runner 2 leaves, 3区 has one runner, so 5区 with none is reported.
TEST_F(EkidenEntry, ProceedCheckReportsTheFirstBadSection) {
    ASSERT_TRUE(prepare_ekiden_entry(new_year_entry_event));
    // Player runners 0..9 take sections 1..10, then two share 3区 and nobody runs 5区.
    for (int s = 0; s < 10; s++) runners[s].new_year_ekiden.entry[runners[s].grade - 1] = s;
    int section = 0, count = 0;
    EXPECT_TRUE(ekiden_sections_filled(new_year_entry_event, &section, &count));
    // Runner 4's grade is taken to be 1 here, so its pick sits at index 0.
    runners[4].new_year_ekiden.entry[0] = 2;
    EXPECT_FALSE(ekiden_sections_filled(new_year_entry_event, &section, &count));
    EXPECT_EQ(section, 3);
    EXPECT_EQ(count, 2);
    runners[2].new_year_ekiden.entry[0] = -1;
    EXPECT_FALSE(ekiden_sections_filled(new_year_entry_event, &section, &count));
    EXPECT_EQ(section, 5);
    EXPECT_EQ(count, 0);
}

// The section number and its count are printed at (200, 300), and the page then waits for a key.
TEST_F(EkidenEntry, RefusalPageNamesTheSectionAndItsCount) {
    ASSERT_TRUE(prepare_ekiden_entry(new_year_entry_event));
    for (int s = 0; s < 10; s++) runners[s].new_year_ekiden.entry[0] = s;
    runners[4].new_year_ekiden.entry[0] = 2;
    EXPECT_FALSE(ekiden_proceed_check(new_year_entry_event));
    EXPECT_EQ(last_frame_text_at(200, 300), as_chars(u8"3区の選手が現在2名選択されています"));
    EXPECT_EQ(last_frame_text_at(200, 400), "Hit Any Key");
    EXPECT_EQ(last_frame_text_at(200, 200), "");
}

// Clicking (900, 5) proceeds once all ten sections hold one runner each; the mode stays 55.
TEST_F(EkidenEntry, FilledTeamProceedsToTheRace) {
    ASSERT_TRUE(prepare_ekiden_entry(new_year_entry_event));
    for (int s = 0; s < 10; s++) runners[s].new_year_ekiden.entry[0] = s;
    Script s;
    s.click(900, 5);
    s.apply();
    run_new_year_ekiden_entry();
    EXPECT_EQ(game_mode, 55);
    EXPECT_LT(headless_now_ms(), 2000);
    EXPECT_TRUE(last_frame_has_text(u8"1年正月駅伝"));
    EXPECT_EQ(runners[0].new_year_ekiden.entry[0], 0);   // re-entry kept the picks
}

// Under key 5 the first rows are fourth-years, whose picks sit at index 3. A left click steps 不出場
// to index 0. A right click wraps to the highest section, index 5, which in the six-section
// October race is 6区.
TEST_F(EkidenEntry, CellStepsThroughTheSectionsAndTheTitleShows) {
    current_year = 2;
    roster_sort_key = 5;      // school year: fourth-years (slots 30..39) first
    Script s;
    s.click(10, 55);          // first row: 不出場 -> 1区
    s.right_click(10, 73);    // second row: 不出場 -> 10区
    s.apply();
    run_october_ekiden_entry();
    EXPECT_TRUE(last_frame_has_text(u8"2年10月駅伝"));
    EXPECT_EQ(runners[30].october_ekiden.entry[3], 0);
    EXPECT_EQ(runners[31].october_ekiden.entry[3], 5);
    EXPECT_TRUE(last_frame_has_text(u8" 1区"));
    EXPECT_TRUE(last_frame_has_text(u8" 6区"));
}

// With the player's university 0 out of the race, no frame is flipped and its picks stay -1.
TEST_F(EkidenEntry, NoScreenForAUniversityNotInTheRace) {
    universities[0].in_new_year = 0;
    run_new_year_ekiden_entry();
    EXPECT_EQ(headless_flip_count(), 0);
    EXPECT_EQ(game_mode, 55);
    EXPECT_EQ(runners[0].new_year_ekiden.entry[0], -1);
}
