/*
 * Tests the spring turnover done by run_graduation_and_admission: fourth-years are appended to
 * data/r/r.dat, every other grade moves up, and new first-years are generated into the freed slots
 * with names from two name tables. The fixture writes those tables into a TempDir, lays out a new
 * game and sets the year to 3. holiday_active = 1 keeps the scouting page out of most runs; the
 * last two tests clear it. The failure tests show that a missing table or a failed append leaves
 * grades, serial ids and the graduates file unchanged. The FreshmanAllocation tests drive
 * allocate_freshmen and check_freshman_allocation directly, and one test checks random_below on
 * queued draws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/record_ranges.h"
#include "season/scouting_screen.h"
#include "season/spring_turnover.h"
#include "support/runner_fixture.h"

namespace {

// Each entry is 13 bytes: a prefix letter, four digits and zero padding. A new student's name is
// built from one entry of each table, so name[5] is the space between them and name[11] the
// terminator.
std::string name_table(char prefix, int count) {
    std::string bytes;
    for (int i = 0; i < count; i++) {
        char entry[13] = {};
        std::snprintf(entry, sizeof entry, "%c%04d", prefix, i);
        bytes.append(entry, sizeof entry);
    }
    return bytes;
}

// The layout of a new game: slot i in grade 4 - i / 400 at university i mod 40.
void new_game_layout() {
    // Slots 0..399 are fourth-years, the ones that graduate, and entrance times repeat every 400
    // slots.
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_record& r = runners[s];
        r.serial_id = s;
        r.grade = 4 - s / 400;
        r.university = s % 40;
        r.entrance_5000 = 800 + s % 400;
        std::snprintf(r.name, sizeof r.name, "R%04d", s);
    }
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        universities[u].fame = 100;
        universities[u].funds = 100;
        std::snprintf(universities[u].name, sizeof universities[u].name, "U%02d", u);
    }
}

struct SpringTurnover : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        headless_reset();
        reset_runner_world();
        dir.write("data/name/name_mae.dat", name_table('F', 2000));
        // 2232 entries: the next test shows that 2231 is rejected as a short table.
        dir.write("data/name/name_ato.dat", name_table('G', 2232));
        // The graduates file is appended inside this folder, which must already exist.
        std::filesystem::create_directories("data/r");
        new_game_layout();
        current_year = 3;
        // Keeps the scouting page out of the turnover; the tests that want the page clear this.
        holiday_active = 1;
    }
    long long graduates_file_size() { return (long long)std::filesystem::file_size("data/r/r.dat"); }
};

int first_years_at(int university) {
    int n = 0;
    for (const runner_record& r : runners) n += r.grade == 1 && r.university == university;
    return n;
}

TEST_F(SpringTurnover, GraduatesAreAppendedInSlotOrderAndTheYearsMoveUp) {
    std::string older(sizeof(runner_record), '\x7f');   // a graduate of an older spring
    // Marks the older record with graduation year 2 so that it differs from this spring's
    // graduates.
    older.replace(offsetof(runner_record, graduation_year), 4, int32s({2}));
    dir.write("data/r/r.dat", older);
    special_training[17] = 4;
    run_graduation_and_admission();
    // The one older record plus 400 new graduates.
    ASSERT_EQ(graduates_file_size(), 401LL * (long long)sizeof(runner_record));

    FILE* f = std::fopen("data/r/r.dat", "rb");
    ASSERT_TRUE(f);
    static runner_record row;
    // Reads a single byte, enough to check that the first record was not rewritten.
    ASSERT_EQ(std::fread(&row, 1, 1, f), 1u);
    EXPECT_EQ(((unsigned char*)&row)[0], 0x7f);   // the older spring is untouched
    std::fseek(f, sizeof(runner_record), SEEK_SET);
    for (int i = 0; i < 400; i++) {
        ASSERT_EQ(std::fread(&row, sizeof row, 1, f), 1u);
        EXPECT_EQ(row.serial_id, i);
        EXPECT_EQ(row.grade, 4);
        EXPECT_EQ(row.graduation_year, 3);
    }
    std::fclose(f);

    for (int s = 0; s < RUNNER_COUNT; s++) {
        // Slots 0..399 now hold the new first-years; slot 400, a third-year before, is now 4.
        int want = s < 400 ? 1 : 4 - s / 400 + 1;
        ASSERT_EQ(runners[s].grade, want) << s;
    }
    // The graduates' slots hold the new students, numbered on from next_serial_id.
    for (int s = 0; s < 400; s++) {
        EXPECT_EQ(runners[s].serial_id, 1600 + s);
        EXPECT_EQ(runners[s].graduation_year, 0);
        EXPECT_EQ(runners[s].name[0], 'F');
        EXPECT_EQ(runners[s].name[5], ' ');
        EXPECT_EQ(runners[s].name[6], 'G');
        EXPECT_EQ(runners[s].name[11], 0);
    }
    // next_serial_id started at 1600 (see the failure test), and 400 new ids make 2000.
    EXPECT_EQ(next_serial_id, 2000);
    EXPECT_EQ(special_training[17], 4);   // a new student keeps his slot's special training
    for (int u = 0; u < UNIVERSITY_COUNT; u++) EXPECT_EQ(first_years_at(u), 10) << u;
    EXPECT_EQ(game_mode, MODE_SEASON);
}

TEST_F(SpringTurnover, SerialIdsStopAtTheirBound) {
    next_serial_id = NEXT_SERIAL_ID_MAX - 10;
    run_graduation_and_admission();
    EXPECT_EQ(next_serial_id, NEXT_SERIAL_ID_MAX);
    for (int s = 0; s < 400; s++)
        ASSERT_EQ(runners[s].serial_id, std::min(NEXT_SERIAL_ID_MAX - 10 + s, NEXT_SERIAL_ID_MAX)) << s;
}

TEST_F(SpringTurnover, FailedAppendChangesNothingAndIsReported) {
    // A folder at the file's path makes opening it fail.
    std::filesystem::create_directories("data/r/r.dat");   // a folder: the append cannot open
    run_graduation_and_admission();
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_TRUE(last_frame_has_text("data/r/r.datの書き込みに失敗"));
    for (int s = 0; s < RUNNER_COUNT; s++) {
        ASSERT_EQ(runners[s].grade, 4 - s / 400);
        ASSERT_EQ(runners[s].graduation_year, 0);
    }
    // Nothing was changed, so the append is attempted before any promotion or numbering.
    EXPECT_EQ(next_serial_id, 1600);
}

TEST_F(SpringTurnover, MissingOrShortNameTableChangesNothing) {
    for (int short_table = 0; short_table < 2; short_table++) {
        if (short_table)
            dir.write("data/name/name_ato.dat", name_table('G', 2231));
        else
            std::filesystem::remove("data/name/name_mae.dat");
        // Reset on each pass, because the previous pass left MODE_QUIT.
        game_mode = MODE_SEASON;
        run_graduation_and_admission();
        EXPECT_EQ(game_mode, MODE_QUIT);
        EXPECT_TRUE(last_frame_has_text(short_table ? "data/name/name_ato.datの読み込みに失敗"
                                                    : "data/name/name_mae.datの読み込みに失敗"));
        // The tables are read before anything is appended.
        EXPECT_FALSE(std::filesystem::exists("data/r/r.dat"));
        EXPECT_EQ(runners[0].grade, 4);
        dir.write("data/name/name_mae.dat", name_table('F', 2000));
    }
}

// ---- the allocation alone: 400 first-years in slots 0..399, fastest first --------------

struct FreshmanAllocation : SpringTurnover {
    void SetUp() override {
        SpringTurnover::SetUp();
        for (int s = 0; s < RUNNER_COUNT; s++) {
            runners[s].grade = s < 400 ? 1 : 2;
            // A lower time is faster, so slot 399 (801) leads and slot 0 (1200) comes last.
            runners[s].entrance_5000 = s < 400 ? 1200 - s : 100;   // slot 399 the fastest
            runners[s].university = 39;
        }
    }
};

TEST_F(FreshmanAllocation, AttractionFromFameScoutingAndTheHighestFame) {
    universities[0].fame = 100;
    universities[1].fame = 400;
    facilities[5].owned[0] = 1;
    facilities[5].scouting_effect = 2;
    facilities[9].owned[0] = 1;
    facilities[9].scouting_effect = 1;
    allocate_freshmen();
    // University 0 owns facilities 5 and 9; universities 1 and 2 own neither and get 400 / 20 =
    // 20.
    EXPECT_EQ(university_attraction[0], 100 + 26);   // 100 + trunc(1.3 x 400 / 20)
    EXPECT_EQ(university_attraction[1], 400 + 20);
    EXPECT_EQ(university_attraction[2], 100 + 20);
    EXPECT_EQ(university_order[0], 1);
    EXPECT_EQ(university_order[1], 0);
    // Universities 0 and 2 both have 120 here, but the tie keeps 0 before 2 in index order.
    EXPECT_EQ(university_order[2], 2);   // ties stay in index order
    EXPECT_EQ(university_order[39], 39);
    EXPECT_DOUBLE_EQ(university_sort_keys[0], 420);
    // The order of the lottery: first-years by entrance time, then everyone else.
    EXPECT_EQ(freshman_order[0], 399);
    EXPECT_EQ(freshman_order[399], 0);
    EXPECT_EQ(freshman_order[400], 400);
}

TEST_F(FreshmanAllocation, NegativeHighestFameTruncatesTowardZero) {
    for (university_record& u : universities) u.fame = -110;
    allocate_freshmen();
    // -110 / 20.0 is -5.5, which truncates to -5, so the attraction is -115.
    EXPECT_EQ(university_attraction[0], -110 + (int)(-110 / 20.0));   // -115
    EXPECT_EQ(check_freshman_allocation(), 1);   // nobody has weight: even draws, ten each
}

TEST_F(FreshmanAllocation, LotteryDrawsByRunningSumOfWeights) {
    // 20 + 20 / 20 = 21 for each of 40 universities, a total of 840.
    for (university_record& u : universities) u.fame = 20;   // attraction 21 each
    // Students are drawn fastest first: 399 and 398 land in university 0's range 0..20, 21 starts
    // university 1's range, and 839 is the last value of university 39.
    push_randoms({0, 20, 21, 839});
    allocate_freshmen();
    EXPECT_EQ(runners[399].university, 0);
    EXPECT_EQ(runners[398].university, 0);
    EXPECT_EQ(runners[397].university, 1);
    EXPECT_EQ(runners[396].university, 39);
    EXPECT_EQ(check_freshman_allocation(), 1);
}

TEST_F(FreshmanAllocation, FastestStudentsGoFirstAndAFullUniversityDrawsNoMore) {
    // -10 + 200 / 20 = 0.
    for (university_record& u : universities) u.fame = -10;  // attraction 0 everywhere...
    universities[7].fame = 200;                               // ...but at university 7
    allocate_freshmen();
    // The ten fastest all go to university 7, the only one with weight. Once it is full it draws
    // no more, and the rest are dealt evenly.
    for (int s = 390; s < 400; s++) EXPECT_EQ(runners[s].university, 7) << s;
    EXPECT_EQ(check_freshman_allocation(), 1);
}

TEST_F(FreshmanAllocation, AttractionBeyondInt32IsClampedAndTheLotteryStillDeals) {
    for (university_record& u : universities) u.fame = 2000000000;
    // Scouting on top of a fame of 2e9 goes past INT32_MAX. The forty clamped weights then sum
    // past 32 bits, which uses the wide path of random_below.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) facilities[3].owned[u] = 1;
    facilities[3].scouting_effect = 10;
    allocate_freshmen();
    EXPECT_EQ(university_attraction[0], INT32_MAX);
    EXPECT_EQ(check_freshman_allocation(), 1);
    EXPECT_EQ(game_mode, MODE_SEASON);
}

TEST_F(FreshmanAllocation, FinalCheckNamesTheTotalOrTheFirstUnevenUniversity) {
    for (university_record& u : universities) u.fame = 20;
    allocate_freshmen();
    runners[0].grade = 2;
    EXPECT_EQ(check_freshman_allocation(), 0);
    // Making one first-year a second-year leaves a total of 399, and the message reports that
    // total.
    EXPECT_EQ(last_frame_text_at(0, 150), "新入生の割振りに失敗、合計人数399 Hit Any Key");
    EXPECT_EQ(game_mode, MODE_QUIT);

    headless_reset();
    runners[0].grade = 1;
    int moved = -1;
    for (int s = 0; s < 400 && moved < 0; s++)
        if (runners[s].university == 12) moved = s;
    runners[moved].university = 30;
    // University 12 now has 9 and university 30 has 11; the message names only the first uneven
    // one, 12.
    EXPECT_EQ(check_freshman_allocation(), 0);
    EXPECT_EQ(last_frame_text_at(0, 150), "新入生の割振りに失敗、U12大学割振り人数9 Hit Any Key");
}

TEST(RandomBelow, ExactForIntRangesAndBoundedBeyond) {
    headless_reset();
    push_randoms({7, 5, 2147483647});
    EXPECT_EQ(random_below(10), 7);
    // A queued draw is returned as it is when it is below the total; 5 is consumed even though the
    // only answer is 0.
    EXPECT_EQ(random_below(1), 0);               // a single choice still takes its draw
    EXPECT_EQ(random_below(2147483648LL), 2147483647);
    push_randoms({3, 5});   // a total wider than 32 bits: the coarse draw (steps of 75), then the fine
    EXPECT_EQ(random_below(80000000000LL), 3 * 75 + 5);
    for (int i = 0; i < 1000; i++) {
        int64_t r = random_below(80000000000LL);
        ASSERT_GE(r, 0);
        // With no draws queued, the results still fall in [0, total).
        ASSERT_LT(r, 80000000000LL);
    }
}

// ---- the whole turnover with the scouting page --------------------------------------------

TEST_F(SpringTurnover, ScoutingPageEndsOnProceedAndConfirm) {
    holiday_active = 0;
    player_university = 0;
    Script s;
    // (900, 5) proceeds and (405, 205) confirms.
    s.click(900, 5).click(405, 205);
    s.apply();
    run_graduation_and_admission();
    EXPECT_EQ(game_mode, MODE_SEASON);
    // Without the scout facility, the limit is three tries.
    EXPECT_EQ(scout_negotiations_total, 3);
    for (int u = 0; u < UNIVERSITY_COUNT; u++) EXPECT_EQ(first_years_at(u), 10) << u;
    // The page needed the letters of the new students.
    for (int s = 0; s < 400; s++) ASSERT_GT(runners[s].potential_marathon, 0);
}

TEST_F(SpringTurnover, WindowClosingDuringScoutingSkipsTheFinalCheck) {
    holiday_active = 0;
    // The final check is skipped, so the game quits with the scouting page as the last frame.
    run_graduation_and_admission();   // no input: the window closes on the page
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_TRUE(last_frame_has_text("進む(ENTER)＞＞"));
}

}  // namespace
