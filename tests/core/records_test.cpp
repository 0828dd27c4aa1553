// The records are file formats: their bytes, padding included, must survive a file unchanged,
// and a row without a school year has no per-grade slot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/file_io.h"
#include "core/records.h"
#include "support/headless_script.h"

namespace {

template <class T>
std::string bytes_of(const T& value) {
    // Copies the raw object bytes, padding included, so a comparison sees every byte and not just
    // the members.
    return std::string(reinterpret_cast<const char*>(&value), sizeof value);
}

// A zeroed runner with every kind of field set, as the game fills one.
runner_record sample_runner() {
    runner_record r{};
    r.serial_id = 1234;
    strcpy(r.name, "\x93\x63\x92\x86 \x91\xbe\x98\x59");  // 田中 太郎
    r.university = 39;
    r.grade = 3;
    strcpy(r.memo, "memo");
    r.pace_quadratic = 1.5e-9;
    r.pace_linear = 0.1600;
    r.meet_place = 7;
    r.split_times[2][299] = 18.25;
    r.step_dropped_back[3][0] = 1;
    r.entrance_5000 = 840;
    r.provisional_limit = 98470.0;
    r.solo_running = 99;
    return r;
}

TEST(RecordBytes, RunnerRoundTripsThroughAFileWithZeroPadding) {
    TempDir dir;
    runner_record written = sample_runner();
    ASSERT_EQ(write_file_atomically("r.dat", &written, sizeof written), 1);
    runner_record read;
    // Filling the target with 0xAB first means any byte the read fails to overwrite would show up
    // as a mismatch.
    memset(&read, 0xAB, sizeof read);
    ASSERT_EQ(read_file_exact("r.dat", &read, sizeof read), 1);
    EXPECT_EQ(bytes_of(read), bytes_of(written));

    const unsigned char* b = reinterpret_cast<const unsigned char*>(&read);
    struct gap { int offset, size; };
    // Each gap is a run of padding between fields, for example the 3 bytes after the 13-byte name
    // that starts at offset 4; they must come back from the file as zero.
    for (gap g : {gap{4 + 13, 3}, gap{113, 7}, gap{764, 4}, gap{53732, 4}, gap{53812, 4}})
        for (int i = 0; i < g.size; i++) EXPECT_EQ(b[g.offset + i], 0) << "byte " << g.offset + i;
    int32_t solo;
    memcpy(&solo, b + 53808, 4);
    EXPECT_EQ(solo, 99);
    double split;
    // split_times starts at byte 768 with 300 doubles per row, so [2][299] lies at 768 + (2 * 300
    // + 299) * 8 = 7960.
    memcpy(&split, b + 768 + (2 * 300 + 299) * 8, 8);
    EXPECT_EQ(split, 18.25);
}

TEST(RecordBytes, UniversityTableRoundTripsThroughAFile) {
    TempDir dir;
    static university_record written[40], read[40];
    memset(written, 0, sizeof written);
    for (int u = 0; u < 40; u++) {
        snprintf(written[u].name, sizeof written[u].name, "U%02d", u);
        written[u].funds = 1000 * u - 5;
        written[u].new_year_history.rank[99] = u;
        written[u].best_half.grade = 4;
        written[u].team_time = 39000.5 + u;
        written[u].segment_times[19][299] = 17.0 + u;
    }
    ASSERT_EQ(write_file_atomically("u.dat", written, sizeof written), 1);
    memset(read, 0xCD, sizeof read);
    ASSERT_EQ(read_file_exact("u.dat", read, sizeof read), 1);
    EXPECT_EQ(memcmp(read, written, sizeof read), 0);
    const unsigned char* b = reinterpret_cast<const unsigned char*>(&read[1]);
    // Padding inside the second entry must read back as zero as well.
    for (int offset : {13, 14, 15, 7688 + 29, 9108}) EXPECT_EQ(b[offset], 0) << offset;
    int32_t funds;
    // Each university_record takes 57120 bytes with funds at offset 20, so this reads entry 2,
    // written as 1000 * 2 - 5 = 1995.
    memcpy(&funds, reinterpret_cast<const char*>(read) + 57120 * 2 + 20, 4);
    EXPECT_EQ(funds, 1995);
}

TEST(SchoolYearLookUps, OnlyGradesOneToFourHaveASlot) {
    runner_record r{};
    for (int g = 0; g < 4; g++) {
        r.student_half.place[g] = 10 + g;
        r.student_half.time[g] = 100.0 + g;
        r.student_half.entry[g] = g;
        r.fame_5000.place[g] = 20 + g;
    }
    struct row { int grade, place, entry, meet; double time; bool split; };
    // Grades 1 to 4 use slot grade - 1 (grade 3 reads place 12 and entry 2); grades -1, 0 and 5
    // give -1 and the sentinel time 360001.0, no split table, and a refused result.
    const row rows[] = {
        {-1, -1, -1, -1, 360001.0, false}, {0, -1, -1, -1, 360001.0, false},
        {1, 10, 0, 20, 100.0, true},       {3, 12, 2, 22, 102.0, true},
        {4, 13, 3, 23, 103.0, true},       {5, -1, -1, -1, 360001.0, false},
    };
    for (const row& x : rows) {
        r.grade = x.grade;
        EXPECT_EQ(history_place(r, r.student_half), x.place) << x.grade;
        EXPECT_EQ(history_entry(r, r.student_half), x.entry) << x.grade;
        EXPECT_EQ(history_time(r, r.student_half), x.time) << x.grade;
        EXPECT_EQ(meet_place_of(r, r.fame_5000), x.meet) << x.grade;
        EXPECT_EQ(split_times_of(r) != nullptr, x.split) << x.grade;
        // The result reports whether a slot existed to store into, so it follows the same rule as
        // the split table.
        EXPECT_EQ(set_history_result(r, r.new_year_ekiden, 5, 55.0), x.split) << x.grade;
    }
    r.grade = 3;
    // Grade 3 maps to split_times row 2, the same grade - 1 slot rule.
    EXPECT_EQ(split_times_of(r), &r.split_times[2][0]);
}

}  // namespace
