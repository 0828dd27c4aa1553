/*
 * Checks advance_turn and the per-turn runner updates against the shared season world. The
 * calendar test compares event_of_date with a table of dated entry and main steps. The TurnAdvance
 * tests set the date, holiday and funds in global state, script the input and run one turn. They
 * then read back the date, game_mode, season_screen, the weather log file and whether a save was
 * tried. The RunnerUpdate tests queue random draws with headless_push_random and check
 * walk_condition, roll_injury and recover_fatigue on a single record.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "app/turn_advance.h"
#include "core/record_ranges.h"
#include "core/state.h"
#include "core/weather_log.h"
#include "entry/ekiden_entry.h"
#include "entry/meet_entry.h"
#include "entry/qualifier_entry.h"
#include "entry/student_half_entry.h"
#include "entry/summer_camp.h"
#include "race/ekiden_race.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "season/spring_turnover.h"
#include "season/turn_updates.h"
#include "season/year_end.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// Reads the weather log as whole weather_log_entry records. A missing file gives an empty list,
// and a trailing partial record is not counted.
std::vector<weather_log_entry> read_weather_log() {
    std::vector<weather_log_entry> out;
    FILE* f = fopen(WEATHER_LOG_PATH, "rb");
    if (!f) return out;
    weather_log_entry e;
    while (fread(&e, sizeof e, 1, f) == 1) out.push_back(e);
    fclose(f);
    return out;
}

struct TurnAdvance : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        headless_reset();
        set_up_season_world();
        std::filesystem::create_directories("data/tenki");
        // save is a plain file: every save attempt fails at once with its message, so a
        // test sees each attempt without writing 178 MB.
        dir.write("save", "");
    }
    // A save can only show up as its failure message, because the save directory is a plain file.
    bool save_attempted() { return last_frame_has_text_containing(u8"の書き込みに失敗"); }
};

}  // namespace

TEST(TurnCalendar, EachDateRunsItsEvent) {
    using step = void (*)();
    struct row { int month, day; step entry, main; };
    // A date without a row must have no event. A row whose entry is nullptr has only a main step.
    const row table[] = {
        {1, 5, run_new_year_ekiden_entry, run_new_year_ekiden},
        {1, 15, nullptr, run_year_end_accounts},
        {3, 5, run_student_half_entry, run_student_half},
        {3, 25, nullptr, run_graduation_and_admission},
        {5, 5, run_track_meet_5000_entry, run_track_meet_5000},
        {5, 15, run_track_meet_10000_entry, run_track_meet_10000},
        {5, 25, run_half_meet_entry, run_half_meet},
        {6, 15, run_november_qualifier_entry, run_november_qualifier},
        {7, 5, run_track_meet_5000_entry, run_track_meet_5000},
        {7, 15, run_track_meet_10000_entry, run_track_meet_10000},
        {7, 25, run_half_meet_entry, run_half_meet},
        {8, 5, run_summer_camp, run_camp_growth},
        {8, 15, run_uphill_meet_entry, run_uphill_meet},
        {8, 25, run_downhill_meet_entry, run_downhill_meet},
        {9, 5, run_track_meet_5000_entry, run_track_meet_5000},
        {9, 15, run_track_meet_10000_entry, run_track_meet_10000},
        {10, 5, run_october_ekiden_entry, run_october_ekiden},
        {10, 15, run_new_year_qualifier_entry, run_new_year_qualifier},
        {10, 25, run_track_meet_10000_entry, run_track_meet_10000},
        {11, 5, run_november_ekiden_entry, run_november_ekiden},
        {11, 15, run_half_meet_entry, run_half_meet},
        {11, 25, run_track_meet_10000_entry, run_track_meet_10000},
    };
    int events = 0;
    // Twelve months times the days 5, 15 and 25 give 36 dates, and 22 of them are the rows that
    // hold events.
    for (int month = 1; month <= 12; month++)
        for (int day : {5, 15, 25}) {
            const calendar_event* e = event_of_date(month, day);
            const row* expected = nullptr;
            for (const row& r : table)
                if (r.month == month && r.day == day) expected = &r;
            SCOPED_TRACE(testing::Message() << month << "/" << day);
            if (!expected) {
                EXPECT_EQ(e, nullptr);
                continue;
            }
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->entry, expected->entry);
            EXPECT_EQ(e->main, expected->main);
            events++;
        }
    EXPECT_EQ(events, 22);
}

TEST_F(TurnAdvance, QuietTurnLogsTheDatePlayedAndLandsOnTheNews) {
    // April 15 has no event. The turn steps to April 25, clears both event flags and logs the date
    // that was played, 15, not the one reached.
    current_month = 4;
    current_day = 15;
    temperature_class = 2;
    wind_class = 3;
    event_prepared = 1;
    event_done = 1;
    season_screen = 1;
    advance_turn();
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(season_screen, 3);
    EXPECT_EQ(current_month, 4);
    EXPECT_EQ(current_day, 25);
    EXPECT_EQ(event_prepared, 0);
    EXPECT_EQ(event_done, 0);
    std::vector<weather_log_entry> log = read_weather_log();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].year, 1);
    EXPECT_EQ(log[0].month, 4);
    EXPECT_EQ(log[0].day, 15);
    EXPECT_EQ(log[0].temperature_class, 2);
    EXPECT_EQ(log[0].wind_class, 3);
}

TEST_F(TurnAdvance, SavesOnlyWhenSteppingToALateThird) {
    struct row { int year, month, day, next_year, next_month, next_day; bool saves; };
    // A save follows only when the new day is 25. The steps from 4/15 and 12/15 save; those to
    // 4/15, 5/5 and the new year's 1/5 do not, and the last one also rolls year 3 into year 4.
    const row table[] = {
        {1, 4, 5, 1, 4, 15, false},
        {1, 4, 15, 1, 4, 25, true},
        {1, 4, 25, 1, 5, 5, false},
        {3, 12, 25, 4, 1, 5, false},
        {2, 12, 15, 2, 12, 25, true},
    };
    for (const row& r : table) {
        SCOPED_TRACE(testing::Message() << r.year << "/" << r.month << "/" << r.day);
        headless_reset();
        current_year = r.year;
        current_month = r.month;
        current_day = r.day;
        game_mode = 55;
        advance_turn();
        EXPECT_EQ(current_year, r.next_year);
        EXPECT_EQ(current_month, r.next_month);
        EXPECT_EQ(current_day, r.next_day);
        EXPECT_EQ(save_attempted(), r.saves);
        EXPECT_EQ(game_mode, 10);
    }
}

// The last turn of the calendar is reached, saved and then kept: no year a save holds passes
// its bound, and the holiday skip ends there.
TEST_F(TurnAdvance, TheCalendarEndsOnTheLastLateThirdOfItsLastYear) {
    // The holiday is set to run far past the last year, so only the calendar's end can stop it.
    holiday_active = 1;
    holiday_until_year = MAX_GAME_YEAR + 50;
    holiday_until_month = 4;
    season_screen = SCREEN_HOLIDAY_STEP;
    current_year = MAX_GAME_YEAR;
    current_month = 12;
    current_day = DAY_MIDDLE;
    game_mode = MODE_ADVANCE_TURN;
    advance_turn();
    ASSERT_EQ(current_day, DAY_LATE);
    // The step from December 15 to 25 of the last year still saves.
    EXPECT_TRUE(save_attempted());
    // Each of two more turns from the last late third keeps the date and shows the end message
    // behind the scripted Space. They save nothing, log no further date and end the holiday on the
    // news screen.
    for (int turn = 0; turn < 2; ++turn) {
        headless_reset();
        Script().key(KEY_SPACE).apply();
        game_mode = MODE_ADVANCE_TURN;
        advance_turn();
        EXPECT_EQ(current_year, MAX_GAME_YEAR);
        EXPECT_EQ(current_month, 12);
        EXPECT_EQ(current_day, DAY_LATE);
        EXPECT_TRUE(last_frame_has_text(u8"1000000年12月下旬で暦は終わりです。これ以上ターンを進めることはできません"));
        EXPECT_FALSE(save_attempted());
        EXPECT_EQ(read_weather_log().size(), 1u) << "only December 15 was played";
        EXPECT_EQ(game_mode, MODE_SEASON);
        EXPECT_EQ(season_screen, SCREEN_NEWS);
        EXPECT_EQ(holiday_active, 0);
    }
}

TEST_F(TurnAdvance, QuitInTheEntryLeavesDateLogAndSaveAlone) {
    // The New Year entry cannot load its course here: it reports, sets the quit and returns.
    current_month = 1;
    current_day = 5;
    // Runner 7's condition must stay 70, showing that the runner updates never ran before the
    // entry failed.
    runners[7].condition = 70;
    advance_turn();
    EXPECT_EQ(game_mode, 1);
    EXPECT_EQ(current_month, 1);
    EXPECT_EQ(current_day, 5);
    EXPECT_TRUE(read_weather_log().empty());
    EXPECT_FALSE(save_attempted());
    EXPECT_EQ(runners[7].condition, 70);
}

TEST_F(TurnAdvance, FailedWeatherLogIsReportedAndTheTurnCompletes) {
    // Without data/tenki the log cannot be written. The failure is shown, and the turn still steps
    // from June 5 to June 15.
    std::filesystem::remove_all("data/tenki");
    current_month = 6;
    current_day = 5;
    advance_turn();
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(current_day, 15);
    EXPECT_TRUE(last_frame_has_text(u8"tenki.datの書き込みに失敗"));
}

TEST_F(TurnAdvance, FameIsCappedBelowTheInt32Maximum) {
    // The cap is 2147480000: a fame one above it comes down to it, and one below is left alone.
    // June 5 has no event, so only the turn's own update touches fame.
    universities[3].fame = 2147480001;
    universities[4].fame = 2147479999;
    current_month = 6;
    current_day = 5;
    advance_turn();
    EXPECT_EQ(universities[3].fame, 2147480000);
    EXPECT_EQ(universities[4].fame, 2147479999);
}

TEST_F(TurnAdvance, HolidayEndsOnItsMonthAndLandsOnTheNews) {
    // From April 25 the turn reaches May 5, the holiday's month. The return message is shown,
    // Space passes it and the screen becomes the news, 3.
    holiday_active = 1;
    holiday_until_year = 1;
    holiday_until_month = 5;
    season_screen = 999;
    current_month = 4;
    current_day = 25;
    Script().key(KEY_SPACE).apply();
    advance_turn();
    EXPECT_TRUE(last_frame_has_text(u8"ルンルン休暇から復帰しました！"));
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(season_screen, 3);
    EXPECT_EQ(game_mode, 10);
}

TEST_F(TurnAdvance, HolidayKeepsSteppingBeforeItsMonth) {
    // The turn reaches May, still before month 6, so the holiday keeps its screen 999.
    holiday_active = 1;
    holiday_until_year = 1;
    holiday_until_month = 6;
    season_screen = 999;
    current_month = 4;
    current_day = 25;
    advance_turn();
    EXPECT_EQ(holiday_active, 1);
    EXPECT_EQ(season_screen, 999);
}

// ---- the runner updates --------------------------------------------------------------

TEST(RunnerUpdate, ConditionWalksAndTurnsAtItsBounds) {
    struct row { int stability, condition, rising; std::vector<int> draws; int condition_after, rising_after; };
    // Each row queues its draws and then walks once; the draws are consumed in order.
    const row table[] = {
        {40, 50, 1, {10}, 61, 1},          // g + 1 = 11
        {40, 50, 1, {2, 4}, 59, 1},        // g + 1 = 3 is below 5: 5 + 4
        {40, 45, 0, {4}, 40, 1},           // falls onto stability: turns
        {40, 30, 0, {4}, 40, 1},           // below stability: raised to it
        {40, 95, 1, {5}, 100, 0},          // past 100: turns at 100
        {99, 100, 0, {0, 5}, 99, 1},       // stability 99: g is 0, the step 5 + 5
    };
    for (const row& r : table) {
        headless_reset();
        for (int d : r.draws) headless_push_random(d);
        runner_record runner{};
        runner.stability = r.stability;
        runner.condition = r.condition;
        runner.condition_rising = r.rising;
        walk_condition(runner);
        SCOPED_TRACE(testing::Message() << r.stability << " " << r.condition);
        EXPECT_EQ(runner.condition, r.condition_after);
        EXPECT_EQ(runner.condition_rising, r.rising_after);
    }
    // With stability 99 exactly two draws are taken: g from 0..0, then 5 + 0..5.
    headless_reset();
    // 77 is queued after the two draws the walk needs; getting it back from plat_random proves the
    // walk took exactly two.
    for (int d : {0, 5, 77}) headless_push_random(d);
    runner_record steady{};
    steady.stability = 99;
    steady.condition = 100;
    walk_condition(steady);
    EXPECT_EQ(plat_random(99), 77);
}

TEST(RunnerUpdate, InjuryOnlyFromTheFatigueThreshold) {
    // Threshold 50, roll range 500 and 6 % healing; each row queues one draw.
    injury_fatigue_threshold = 50;
    injury_roll_range = 500;
    injury_recovery_percent = 6;
    struct row { int injured, fatigue, draw, injured_after; };
    const row table[] = {
        {0, 49, 0, 0},     // below the threshold: only the (meaningless) healing roll
        {0, 50, 49, 1},    // roll below the fatigue
        {0, 50, 50, 0},
        {1, 80, 5, 0},     // heals below 6 %
        {1, 80, 6, 1},
    };
    for (const row& r : table) {
        headless_reset();
        headless_push_random(r.draw);
        runner_record runner{};
        runner.injured = r.injured;
        runner.fatigue = r.fatigue;
        roll_injury(runner);
        SCOPED_TRACE(testing::Message() << r.injured << " " << r.fatigue << " " << r.draw);
        EXPECT_EQ(runner.injured, r.injured_after);
    }
}

TEST(RunnerUpdate, FatigueFallsByRecoveryScaledWithFacilities) {
    struct row { int fatigue, recovery, facility, draw, after; };
    const row table[] = {
        {40, 50, 0, 3, 36},     // x = 5: 1 + 3
        {40, 50, 10, 9, 30},    // x = trunc(2.0 * 50 / 10) = 10: 1 + 9
        {2, 50, 0, 5, 0},       // never below 0
    };
    for (const row& r : table) {
        headless_reset();
        headless_push_random(r.draw);
        runner_record runner{};
        runner.fatigue = r.fatigue;
        runner.recovery = r.recovery;
        // The fall is 1 plus the queued draw, and fatigue stops at 0: 2 − (1 + 5) gives 0.
        recover_fatigue(runner, r.facility);
        EXPECT_EQ(runner.fatigue, r.after);
    }
}

TEST_F(TurnAdvance, CampChargesADayForEachHealthyParticipant) {
    // Runners 200 to 239 are university 5's forty, and runner 240 is university 6's first. Only
    // 200 and 201 are healthy participants, so 3 days cost 3 × 2 = 6 of 100 funds, while
    // university 6's 0 days cost nothing.
    universities[5].camp_days = 3;
    universities[5].funds = 100;
    for (int s = 200; s < 240; s++) runners[s].camp_entry = 0;
    runners[200].camp_entry = 1;
    runners[201].camp_entry = 1;
    runners[202].camp_entry = 1;
    runners[202].injured = 1;
    universities[6].camp_days = 0;
    universities[6].funds = 100;
    runners[240].camp_entry = 1;
    run_camp_growth();
    EXPECT_EQ(universities[5].funds, 94);
    EXPECT_EQ(universities[6].funds, 100);
}

TEST_F(TurnAdvance, LeavingTheEntryAbandonsTheTurnAndTheSameEntryResumes) {
    current_month = 7;                        // the 10000 m meet (not the fame meet of May)
    current_day = 15;
    universities[0].funds = 10;
    runners[7].condition = 70;
    Script().click(10, 5).apply();            // the MENU tab of the entry screen
    advance_turn();
    // Leaving through the MENU tab abandons the turn with game_mode 10 on screen 0, leaving the
    // date, the log and runner 7 untouched. event_prepared stays 1, so the next 進む resumes the
    // same entry.
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(season_screen, 0);
    EXPECT_EQ(current_day, 15);
    EXPECT_EQ(event_prepared, 1);
    EXPECT_TRUE(read_weather_log().empty());
    EXPECT_EQ(runners[7].condition, 70);
    // The computer university 3 paid its entry now; the resumed turn must not charge it again.
    const int computer_funds = universities[3].funds;
    EXPECT_EQ(computer_funds, 1000 - 40);     // all 40 rested and healthy: charged once

    // Back on a season screen the player keeps one runner of those the rule entered and
    // presses 進む again.
    EXPECT_EQ(runners[5].meet_10000_entry, 1);
    for (int s = 0; s < 40; s++) runners[s].meet_10000_entry = s == 5 ? 1 : 0;
    game_mode = 55;
    headless_reset();
    Script s;
    s.click(900, 5);                          // 大会へ進む
    s.key(KEY_RETURN);                        // leaves the meet's results
    s.apply();
    // The resumed turn skips the preparation already made, runs the meet, logs the date and clears
    // event_prepared.
    advance_turn();
    EXPECT_EQ(game_mode, 10);
    EXPECT_EQ(current_day, 25);
    EXPECT_EQ(universities[3].funds, computer_funds);
    // The player's 10 funds lose 1 for the single runner kept in the entry.
    EXPECT_EQ(universities[0].funds, 9);
    EXPECT_EQ(read_weather_log().size(), 1u);
    EXPECT_EQ(event_prepared, 0);
}

TEST_F(TurnAdvance, WindowClosingInTheEntryKeepsTheQuitAndTheDate) {
    current_month = 5;
    current_day = 15;                          // the step would reach a late third and save
    advance_turn();                            // no input: the window closes on the screen
    EXPECT_EQ(game_mode, 1);
    EXPECT_EQ(current_day, 15);
    EXPECT_TRUE(read_weather_log().empty());
    EXPECT_FALSE(save_attempted());
}

TEST_F(TurnAdvance, FameFromAFameMeetSaturatesAndIsCapped) {
    // The 5000 m meet of May 5 is a fame meet and needs its meisei5000.txt copied from the runtime
    // data.
    std::filesystem::create_directories("data/meisei");
    std::filesystem::copy_file(std::string(RUNTIME_DIR) + "/data/meisei/meisei5000.txt",
                               "data/meisei/meisei5000.txt");
    holiday_active = 1;                       // automatic entries, no result screen
    holiday_until_year = 9;
    holiday_until_month = 4;
    current_month = 5;
    current_day = 5;
    // Every fame starts 3600 above the cap and 47 below the int32 maximum, so the points the meet
    // adds must saturate rather than wrap; all end at the cap of 2147480000.
    for (university_record& u : universities) u.fame = 2147483600;
    advance_turn();
    EXPECT_EQ(game_mode, 10);
    // The first eight's universities got points on top: none wrapped below zero.
    for (const university_record& u : universities) EXPECT_EQ(u.fame, 2147480000);
}
