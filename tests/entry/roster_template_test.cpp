// The roster every list shares: its order under each key, its row modes and pages, and the
// entry screen template driven by an event's hooks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/state.h"
#include "entry/roster_template.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"

namespace {

// Every slot belongs to university slot % 40 and starts with equal keys, so order comes from
// what a test sets.
void reset_roster_world() {
    ensure_game_fonts();
    std::memset(runners, 0, sizeof runners);
    std::memset(special_training, 0, sizeof special_training);
    // Each university's slots are s, s + 40 and so on, with every slot given the same times, so no
    // slot starts ahead of another.
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_record& r = runners[s];
        r.university = s % UNIVERSITY_COUNT;
        // Slots 0..399 are fourth-years and each next 400 a year lower; for example, slot 7 + 40 *
        // 39 = 1567 gets grade 4 - 3 = 1.
        r.grade = 4 - s / 400;
        snprintf(r.name, sizeof r.name, "R%d", s);
        r.best_half = r.recent_half = r.best_10000 = r.recent_10000 = 3000;
        r.best_5000 = r.recent_5000 = r.recent_uphill_5000 = r.recent_downhill_5000 = 900;
        r.training_target = TARGET_ROAD_23KM;
    }
    // Key 5 orders rows by school year; university 3 is both the player and the cursor.
    roster_sort_key = 5;
    roster_time_view = 0;
    roster_row_mode = 0;
    roster_page = 0;
    player_university = 3;
    university_cursor = 3;
    setup_in_progress = 0;
    game_mode = MODE_ADVANCE_TURN;
    event_prepared = 1;
    holiday_active = 0;
}

// build_roster_rows fills the global roster_rows. All 40 entries are copied, including the -1
// entries a 20-row page leaves unwritten.
std::vector<int> rows_of(int university) {
    build_roster_rows(university);
    return std::vector<int>(roster_rows, roster_rows + 40);
}

// A sort key and a time view pick which member orders the rows, given as a pointer to member so
// one loop covers every key.
struct KeyCase {
    int key, view;
    int runner_record::*field;
};

TEST(RosterOrder, EveryKeySortsAscendingWithTiesInSlotOrder) {
    const KeyCase cases[] = {
        {0, 0, &runner_record::best_half},      {0, 1, &runner_record::recent_half},
        {1, 0, &runner_record::best_10000},     {1, 1, &runner_record::recent_10000},
        {2, 0, &runner_record::best_5000},      {2, 1, &runner_record::recent_5000},
        {3, 0, &runner_record::recent_uphill_5000}, {4, 1, &runner_record::recent_downhill_5000},
        {6, 0, &runner_record::speed_grade},    {7, 0, &runner_record::stamina_grade},
    };
    for (const KeyCase& c : cases) {
        reset_roster_world();
        // All of university 3's 40 runners are set to 50 before four of them are changed, so the
        // remaining 36 keep slot order.
        for (int k = 0; k < 40; k++) runners[3 + 40 * k].*c.field = 50;
        // University 3's slots are 3, 43, 83, ...: the fifth gets the smallest value, the
        // second and the seventh tie for the largest and one gets no time at all.
        runners[3 + 40 * 4].*c.field = 1;
        runners[3 + 40 * 1].*c.field = 59940;
        runners[3 + 40 * 6].*c.field = 59940;
        // 59940 s prints as 999 minutes and sorts near the end. The two 59940 values stay in slot
        // order (43 before 243), and 70000 comes last.
        runners[3 + 40 * 9].*c.field = 70000;
        roster_sort_key = c.key;
        roster_time_view = c.view;
        const std::vector<int> rows = rows_of(3);
        EXPECT_EQ(rows[0], 3 + 40 * 4) << c.key << "/" << c.view;
        EXPECT_EQ(rows[37], 3 + 40 * 1) << c.key << "/" << c.view;
        EXPECT_EQ(rows[38], 3 + 40 * 6) << c.key << "/" << c.view;
        EXPECT_EQ(rows[39], 3 + 40 * 9) << c.key << "/" << c.view;
        EXPECT_EQ(rows[1], 3) << "equal keys keep slot order";
        EXPECT_EQ(rows[2], 3 + 40 * 2);
    }
}

TEST(RosterOrder, SchoolYearKeyListsFourthYearsFirstInSlotOrder) {
    reset_roster_world();
    roster_sort_key = 5;
    const std::vector<int> rows = rows_of(7);
    for (int k = 0; k < 40; k++) EXPECT_EQ(rows[k], 7 + 40 * k);  // slots rise with falling grade
    EXPECT_EQ(runners[rows[0]].grade, 4);
    EXPECT_EQ(runners[rows[39]].grade, 1);
}

TEST(RosterOrder, TwentyRowModeWritesOnlyThePageItNeeds) {
    reset_roster_world();
    // In 20-row mode, page 0 writes rows 0..19 and leaves 20..39 at -1. Page 1 writes rows 20..39,
    // and roster_runner_at(0) then gives the 21st runner.
    roster_row_mode = 1;
    roster_page = 0;
    std::vector<int> rows = rows_of(3);
    EXPECT_EQ(rows[19], 3 + 40 * 19);
    EXPECT_EQ(rows[20], -1);
    EXPECT_EQ(roster_runner_at(0), 3);
    roster_page = 1;
    rows = rows_of(3);
    EXPECT_EQ(rows[39], 3 + 40 * 39);
    EXPECT_EQ(roster_runner_at(0), 3 + 40 * 20) << "page 1 starts with the 21st runner";
    EXPECT_EQ(roster_place_count(), 20);
    EXPECT_EQ(roster_place_text_y(1), 80);
    roster_row_mode = 0;
    EXPECT_EQ(roster_place_count(), 40);
    EXPECT_EQ(roster_place_text_y(1), 68);
}

// ---- the entry template ------------------------------------------------------------------

int proceed_calls = 0;
// proceed_answer sets what the proceed hook returns, and proceed_calls counts how often the screen
// called it.
int proceed_answer = 1;

int* meet_field(int slot) { return &runners[slot].meet_5000_entry; }
int lowest_zero() { return 0; }
int highest_one() { return 1; }
void draw_meet_word(int y, int value) {
    plat_draw_text(2, y, value == 1 ? "出場" : "不出場", plat_rgb(0, 200, 0), font_normal);
}
int prepare_ok() { return 1; }
int proceed() {
    proceed_calls++;
    return proceed_answer;
}

// The cell holds values 0..1, so stepping past 1 wraps to 0, and a right step from 0 wraps to 1.
const roster_entry_event MEET = {
    prepare_ok, nullptr, nullptr, meet_field, lowest_zero, highest_one, draw_meet_word,
    1, 1, 0, nullptr, nullptr, proceed,
};

// best_half 59940 s prints as 999分00秒, and the untouched 3000 s times print as  50分00秒, with the
// minutes padded to three places.
TEST(RosterEntryScreen, TimesShowAsMinutesAndSecondsAndNoTimeAs999) {
    reset_roster_world();
    runners[3].best_half = 59940;
    runners[3].recent_half = 3725;
    Script s;
    s.key(KEY_RETURN);
    run_with(s, [] { run_roster_entry_screen(MEET); });
    EXPECT_EQ(last_frame_text_at(580, 50), "999分00秒");
    EXPECT_EQ(last_frame_text_at(670, 50), " 50分00秒");
}

// A cell step happens at the press and then every 200 ms of holding: 100 ms gives one step (1),
// 300 ms gives two (0), and 500 ms gives three (1).
TEST(RosterEntryScreen, HeldLeftButtonStepsTheCellAboutEvery200ms) {
    // Held 300 ms: steps at the press and 200 ms later (back to not entered); held 500 ms: a
    // third step.
    const int holds[][2] = {{100, 1}, {300, 0}, {500, 1}};
    for (const auto& h : holds) {
        reset_roster_world();
        Script s;
        s.hold_mouse(10, 55, h[0]);   // the first row's cell
        s.key(KEY_RETURN);
        run_with(s, [] { run_roster_entry_screen(MEET); });
        EXPECT_EQ(runners[3].meet_5000_entry, h[1]) << h[0];
        EXPECT_EQ(game_mode, MODE_ADVANCE_TURN);
    }
}

TEST(RosterEntryScreen, RightButtonWrapsBelowTheLowestValue) {
    reset_roster_world();
    Script s;
    s.hold_mouse(10, 55, 100, PLAT_MOUSE_RIGHT);
    s.key(KEY_RETURN);
    run_with(s, [] { run_roster_entry_screen(MEET); });
    EXPECT_EQ(runners[3].meet_5000_entry, 1);
}

// All enters the player's 40 runners and no others. The refused proceed is called once and leaves
// the screen open until the script runs out and the window closes.
TEST(RosterEntryScreen, AllEntersEveryPlayerRunnerAndAFailedCheckStays) {
    reset_roster_world();
    proceed_calls = 0;
    proceed_answer = 0;
    Script s;
    s.click(10, 20);          // 全て出場
    s.click(900, 5);          // refused
    run_with(s, [] { run_roster_entry_screen(MEET); });
    proceed_answer = 1;
    int entered = 0;
    for (const runner_record& r : runners) entered += r.meet_5000_entry;
    EXPECT_EQ(entered, 40);
    EXPECT_EQ(proceed_calls, 1);
    EXPECT_EQ(game_mode, MODE_QUIT) << "the screen stayed until the window closed";
}

TEST(RosterEntryScreen, ANameLeavesForThePlayerScreen) {
    reset_roster_world();
    Script s;
    // Clicking a name on row 2 (y 50 + 18 * 2) opens the player screen for slot 83 of university
    // 3.
    s.click(80, 50 + 18 * 2);
    run_with(s, [] { run_roster_entry_screen(MEET); });
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_EQ(season_screen, SCREEN_PLAYER);
    EXPECT_EQ(selected_runner, 3 + 40 * 2);
    EXPECT_EQ(university_cursor, 3);
}

// The prepare hook runs even on holiday; the screen itself is skipped.
TEST(RosterEntryScreen, PreparesOnceAndSkipsTheScreenOnHoliday) {
    reset_roster_world();
    event_prepared = 0;
    holiday_active = 1;
    run_with(Script{}, [] { run_roster_entry_screen(MEET); });
    EXPECT_EQ(event_prepared, 1);
    EXPECT_EQ(headless_flip_count(), 0);
    EXPECT_EQ(game_mode, MODE_ADVANCE_TURN);
    holiday_active = 0;
}

TEST(RosterEntryScreen, PageKeysWrapInTwentyRowMode) {
    reset_roster_world();
    roster_row_mode = 1;
    Script s;
    // KEY_UP on page 0 wraps to the last page, 1, which the screen shows as 2頁目.
    s.key(KEY_UP);
    s.key(KEY_RETURN);
    run_with(s, [] { run_roster_entry_screen(MEET); });
    EXPECT_EQ(roster_page, 1);
    EXPECT_TRUE(last_frame_has_text("↑↓で頁切替 2頁目"));
    EXPECT_TRUE(last_frame_has_text("0人選択済"));
    roster_row_mode = 0;
    roster_page = 0;
}

}  // namespace
