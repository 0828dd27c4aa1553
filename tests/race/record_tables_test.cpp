// Strictly faster replaces: equal times rank below older entries, a tie with the tenth stays
// out, and several record breakers of one race enter in finishing order.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "race/record_tables.h"

namespace {

// Every test starts from cleared tables in year 4, month 5, early in the month. There are 40
// universities named Univ00 to Univ39 and ten second-year runners R0 to R9, and the expectations
// below read these names and dates back out of the tables.
struct RecordTables : ::testing::Test {
    void SetUp() override {
        reset_record_tables();
        current_year = 4;
        current_month = 5;
        current_day = DAY_EARLY;
        for (int u = 0; u < 40; u++) {
            snprintf(universities[u].name, sizeof universities[u].name, "Univ%02d", u);
            reset_university_records(universities[u]);
        }
        for (int i = 0; i < 10; i++) {
            runners[i] = runner_record{};
            snprintf(runners[i].name, sizeof runners[i].name, "R%d", i);
            // Runner i belongs to university i % 3, so runner 4 in the section test lists Univ01
            // and runner 5 in the first-year test belongs to university 2.
            runners[i].university = i % 3;
            runners[i].grade = 2;
        }
    }
};

TEST_F(RecordTables, AnEqualTimeGoesBelowTheOlderEntryAndATieWithTheTenthStaysOut) {
    int slots[10];
    double times[10];
    for (int i = 0; i < 10; i++) {
        slots[i] = i;
        times[i] = 800.0 + 10 * i + 0.9;  // truncated to 800, 810, ... 890
    }
    record_track_results(DISTANCE_5000M, slots, times, 10);
    EXPECT_EQ(all_time_top10_5000m.time[0], 800);
    EXPECT_EQ(all_time_top10_5000m.time[9], 890);

    // Year 5 marks the late entries, so year[] tells a tie's old entry from the new one.
    current_year = 5;
    int late[2] = {8, 9};
    double late_times[2] = {820.4, 890.0};  // equals place 2; equals the tenth
    record_track_results(DISTANCE_5000M, late, late_times, 2);
    EXPECT_EQ(all_time_top10_5000m.time[2], 820);
    EXPECT_EQ(all_time_top10_5000m.year[2], 4) << "the older entry keeps its place";
    EXPECT_EQ(all_time_top10_5000m.time[3], 820);
    EXPECT_STREQ(all_time_top10_5000m.runner_name[3], "R8");
    EXPECT_EQ(all_time_top10_5000m.year[3], 5);
    // Inserting 820 at index 3 pushes the year-4 890 off the end, and the late 890 is slower than
    // the new tenth, 880. R8 thus holds two places, 820 at index 3 and his year-4 880 at index 9,
    // so one runner may fill several entries.
    EXPECT_EQ(all_time_top10_5000m.time[9], 880) << "the old tenth dropped out, the tie stayed out";
    EXPECT_STREQ(all_time_top10_5000m.runner_name[9], "R8");
}

// Runner 0's 3700 is section 3's only entry before year 5. Then 3650.2 and 3690.9 both beat it and
// enter ahead of it in finishing order, and 3800 goes below it.
TEST_F(RecordTables, TwoRecordBreakersOfOneSection) {
    int first[1] = {0};
    double first_time[1] = {3700.0};
    record_section_results(EKIDEN_NEW_YEAR, 3, first, first_time, 1);
    // Cleared so the flags checked below come from the year-5 results alone.
    clear_ekiden_record_flags();

    current_year = 5;
    int slots[3] = {4, 5, 6};
    double times[3] = {3650.2, 3690.9, 3800.0};
    record_section_results(EKIDEN_NEW_YEAR, 3, slots, times, 3);
    const section_record_entry& t = section_top10_new_year;
    EXPECT_EQ(t.time[3][0], 3650);
    EXPECT_STREQ(t.runner_name[3][0], "R4");
    EXPECT_STREQ(t.university_name[3][0], "Univ01");
    EXPECT_EQ(t.time[3][1], 3690);
    EXPECT_EQ(t.time[3][2], 3700);
    EXPECT_EQ(t.year[3][2], 4);
    EXPECT_EQ(t.time[3][3], 3800);
    EXPECT_EQ(new_section_record_flags[3], 1);
    EXPECT_EQ(new_section_record_flags[2], 0);
    EXPECT_EQ(section_top10_october.time[3][0], 59940) << "other ekidens untouched";
}

// Runner 1 is fastest at 1700 but a second-year, so the first-year record goes to runner 2 at 1710
// with month 5. Moving runner 1 to university 0 keeps his 1700 out of university 1's open record.
TEST_F(RecordTables, FirstYearRecordsTakeTheFastestFirstYearOnly) {
    runners[2].grade = 1;
    runners[5].grade = 1;
    runners[1].university = 0;
    runners[2].university = 1;
    int slots[3] = {1, 2, 5};
    double times[3] = {1700.0, 1710.0, 1720.0};
    record_track_results(DISTANCE_10000M, slots, times, 3);
    EXPECT_EQ(first_year_record_10000m.time, 1710);
    EXPECT_STREQ(first_year_record_10000m.runner_name, "R2");
    EXPECT_EQ(first_year_record_10000m.month, 5);
    // Runner 2 beat his university's open record and its first-year record at once.
    EXPECT_EQ(universities[1].best_10000m.time, 1710);
    EXPECT_EQ(universities[1].first_year_best_10000m.time, 1710);
    EXPECT_EQ(universities[2].first_year_best_10000m.time, 1720);
    EXPECT_EQ(universities[2].best_10000m.time, 1720);
}

TEST_F(RecordTables, NamesAreCutTo12BytesOnACharacterBoundary) {
    // 11 single bytes and a two-byte character: the character does not fit in 12 bytes.
    memcpy(runners[0].name, "ABCDEFGHIJK\x82\xa0", 14);
    memcpy(universities[0].name, "abcdefghijk\x82", 13);  // a lead byte without its trail
    int slot[1] = {0};
    double time[1] = {3600.0};
    record_track_results(DISTANCE_HALF, slot, time, 1);
    EXPECT_STREQ(all_time_top10_half.runner_name[0], "ABCDEFGHIJK");
    // The university name is exactly 12 bytes, ending in the lone lead byte, and all 12 are
    // expected to stay.
    EXPECT_EQ(strlen(all_time_top10_half.university_name[0]), 12u);
}

// Universities 0 to 2 run 19000.7, 19001.7 and 19002.7. Only the winner sets the course record,
// but each participant gets a truncated team record dated year 4. A non-participant and the New
// Year course record keep 360001.
TEST_F(RecordTables, CourseRecordForTheWinnerAndTeamRecordsForTakingPart) {
    for (int u = 0; u < 40; u++) {
        universities[u].in_november = u < 3;
        universities[u].team_time = u < 3 ? 19000.7 + u : 360001.0;
    }
    record_ekiden_team_results(EKIDEN_NOVEMBER, 0);
    EXPECT_EQ(course_record_november.time, 19000);
    EXPECT_STREQ(course_record_november.university_name, "Univ00");
    EXPECT_EQ(new_course_record_flag, 1);
    EXPECT_EQ(universities[2].team_record_time[EKIDEN_NOVEMBER], 19002);
    EXPECT_EQ(universities[2].team_record_year[EKIDEN_NOVEMBER], 4);
    EXPECT_EQ(universities[3].team_record_time[EKIDEN_NOVEMBER], 360001);
    EXPECT_EQ(course_record_new_year.time, 360001);
}

// University 38 (4000) ranks 0, and the 5000 tie of 37 and 39 keeps university order. Others get
// rank -1. Old slot 0 moves to slot 1, and the last slot's 77 is pushed out. The member pointers
// pick the history and the participation flag.
TEST_F(RecordTables, EventHistoryShiftsAndRanksStably) {
    for (int u = 0; u < 40; u++) {
        universities[u].november_qualifier_history.rank[0] = 99;
        universities[u].november_qualifier_history.rank[99] = 77;
        universities[u].in_november_qualifier = u >= 37;
        universities[u].team_time = 360001.0;
    }
    universities[37].team_time = 5000.0;
    universities[38].team_time = 4000.0;
    universities[39].team_time = 5000.0;
    shift_event_history(&university_record::november_qualifier_history,
                        &university_record::in_november_qualifier);
    EXPECT_EQ(universities[38].november_qualifier_history.rank[0], 0);
    EXPECT_EQ(universities[37].november_qualifier_history.rank[0], 1);
    EXPECT_EQ(universities[39].november_qualifier_history.rank[0], 2);
    EXPECT_EQ(universities[0].november_qualifier_history.rank[0], -1);
    EXPECT_EQ(universities[0].november_qualifier_history.team_time[0], 360001.0);
    EXPECT_EQ(universities[0].november_qualifier_history.rank[1], 99);
    EXPECT_NE(universities[0].november_qualifier_history.rank[99], 77);
}

}  // namespace
