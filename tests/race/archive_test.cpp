// Race archives: record sizes, the atomic last.dat and the checked all.dat append, reading
// records back, and the record-split search over all.dat.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <signal.h>
#include <sys/resource.h>

#include "core/state.h"
#include "race/archive.h"
#include "race/archive_reader.h"
#include "race/events.h"
#include "race/record_splits.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"
#include "support/race_world.h"

namespace {

const archive_kind& october = archive_kinds[ARCHIVE_OCTOBER_EKIDEN];

// Builds a race world from seed 7, makes the October archive directory, and sets a course of two
// sections of length 5.
struct ArchiveFixture {
    TempDir dir;
    ArchiveFixture() {
        headless_reset();
        use_game_fonts();
        make_race_world(7);
        std::filesystem::create_directories(dir.dir / "data/kako/ekiden10");
        course_section_count = 2;
        course_section_lengths[0] = course_section_lengths[1] = 5;
    }
    // One October race of the given year: the runner of section s (slot s, university s) won
    // it with splits year*100 + s; university 0 won the race with segments year*1000.
    void write_record(int year, int flag0, int flag1, int course_flag) {
        current_year = year;
        new_section_record_flags[0] = flag0;
        new_section_record_flags[1] = flag1;
        new_course_record_flag = course_flag;
        for (int s = 0; s < 2; ++s) {
            runner_record& r = runners[s];
            // Slot s is the runner of section s, with the entry stored at the runner's grade index
            // (grade - 1).
            r.october_ekiden.entry[r.grade - 1] = s;
            r.october_ekiden.place[r.grade - 1] = 0;
            r.split_times[r.grade - 1][0] = year * 100 + s;
        }
        universities[0].october_history.rank[0] = 0;
        universities[0].segment_times[1][4] = year * 1000;
        // In this void helper, a failing ASSERT returns from write_record only; the calling test
        // goes on.
        ASSERT_EQ(write_race_archive(october), 1);
    }
    int64_t all_size() { return std::filesystem::file_size(dir.dir / "data/kako/ekiden10/all.dat"); }
};

}  // namespace

TEST(RaceArchive, RecordSizesMatchTheLayout) {
    // Each row adds 53816 bytes to a fixed 2332980. For example, 60 rows give 2332980 + 60 × 53816
    // = 5561940.
    EXPECT_EQ(archive_record_size(1600), 88438580);
    EXPECT_EQ(archive_record_size(200), 13096180);
    EXPECT_EQ(archive_record_size(60), 5561940);
    EXPECT_EQ(archive_record_size(120), 8790900);
    EXPECT_EQ(archive_record_size(360), 21706740);
    EXPECT_EQ(archive_record_size(256), 16109876);
    compact_archive = 1;
    // In compact mode the New Year ekiden stores 200 rows; otherwise it stores 1600. The student
    // half stores 1600 in compact mode. compact_archive is set back to 1 because later tests rely
    // on it.
    EXPECT_EQ(archive_rows(archive_kinds[ARCHIVE_NEW_YEAR_EKIDEN]), 200);
    EXPECT_EQ(archive_rows(archive_kinds[ARCHIVE_STUDENT_HALF]), 1600);
    compact_archive = 0;
    EXPECT_EQ(archive_rows(archive_kinds[ARCHIVE_NEW_YEAR_EKIDEN]), 1600);
    compact_archive = 1;
}

TEST(RaceArchive, CompactRecordReadsBackWithBlankRows) {
    ArchiveFixture f;
    f.write_record(1, 1, 1, 1);
    EXPECT_EQ(std::filesystem::file_size(f.dir.dir / "data/kako/ekiden10/last.dat"), 5561940u);
    EXPECT_EQ(f.all_size(), 5561940);
    archive_header header;
    archive_trailer trailer;
    ASSERT_EQ(read_archive_record(october, ARCHIVE_LAST, 0, &header, runners_snapshot,
                                  universities_snapshot, &trailer), 1);
    EXPECT_EQ(header.year, 1);
    EXPECT_EQ(header.section_count, 2);
    EXPECT_EQ(header.section_lengths[1], 5);
    EXPECT_EQ(trailer.new_course_record_flag, 1);
    EXPECT_EQ(0, memcmp(&runners_snapshot[0], &runners[0], sizeof(runner_record)));
    EXPECT_EQ(0, memcmp(&runners_snapshot[1], &runners[1], sizeof(runner_record)));
    for (int i = 2; i < RUNNER_COUNT; ++i) ASSERT_EQ(runners_snapshot[i].grade, 0) << i;
    EXPECT_EQ(history_entry(runners_snapshot[100], runners_snapshot[100].october_ekiden), -1);
    EXPECT_EQ(0, memcmp(universities_snapshot, universities, sizeof universities));
    EXPECT_EQ(read_archive_record(october, ARCHIVE_LAST, 1, &header, nullptr, nullptr, nullptr), 0);
}

TEST(RaceArchive, SnapshotOfAPastRace) {
    ArchiveFixture f;
    f.write_record(1, 1, 0, 1);
    temperature_class = 3;
    f.write_record(2, 0, 1, 0);
    // all.dat's record 0 is year 1, written before temperature_class was set to 3, so its class is
    // 0. last.dat holds only year 2, with class 3.
    ASSERT_EQ(load_archive_snapshot(october, ARCHIVE_ALL, 0), 1);
    EXPECT_EQ(archive_year, 1);
    EXPECT_EQ(archive_section_count, 2);
    EXPECT_EQ(archive_section_lengths[0], 5);
    EXPECT_EQ(archive_temperature_class, 0);
    EXPECT_EQ(archive_new_course_record_flag, 1);
    EXPECT_EQ(archive_new_section_record_flags[1], 0);
    // 101 is year 1 × 100 + section 1.
    EXPECT_EQ(runners_snapshot[1].split_times[runners[1].grade - 1][0], 101);
    ASSERT_EQ(load_archive_snapshot(october, ARCHIVE_LAST, 0), 1);
    EXPECT_EQ(archive_year, 2);
    EXPECT_EQ(archive_temperature_class, 3);
    EXPECT_EQ(load_archive_snapshot(october, ARCHIVE_ALL, 2), 0);
    EXPECT_EQ(archive_year, 2);   // unchanged by a record that is not there
}

TEST(RaceArchive, DamagedRecordIsNotFound) {
    ArchiveFixture f;
    f.write_record(1, 1, 1, 1);
    FILE* file = fopen("data/kako/ekiden10/all.dat", "r+b");
    const int32_t bad = 99;
    // Offset 4 of a record is its section count; 99 sections make the read refuse the record.
    fseek(file, 4, SEEK_SET);   // the section count
    fwrite(&bad, 4, 1, file);
    fclose(file);
    archive_header header;
    EXPECT_EQ(read_archive_record(october, ARCHIVE_ALL, 0, &header, nullptr, nullptr, nullptr), 0);
}

TEST(RaceArchive, SplitSearchStartsAtTheNewestButOne) {
    ArchiveFixture f;
    f.write_record(1, 1, 1, 1);
    f.write_record(2, 1, 0, 0);
    f.write_record(3, 1, 1, 1);   // the race just run: its own records are not taken
    // The newest record, year 3, is skipped. Section 0's record comes from year 2 (split 200).
    // Year 2 has no section-1 or course flag, so those come from year 1 (split 101, segment 1000).
    ASSERT_EQ(search_record_splits(october_ekiden_event), 1);
    EXPECT_EQ(section_record_split_years[0], 2);
    EXPECT_EQ(section_record_splits[0][0], 200);
    EXPECT_EQ(section_record_split_years[1], 1);
    EXPECT_EQ(section_record_splits[1][0], 101);
    EXPECT_STREQ(section_record_split_runner_names[1], "R0001");
    EXPECT_STREQ(section_record_split_university_names[1], "Univ01");
    EXPECT_EQ(section_record_split_grades[1], runners[1].grade);
    EXPECT_EQ(course_record_split_year, 1);
    EXPECT_EQ(course_record_splits[1][4], 1000);
    EXPECT_STREQ(course_record_split_university, "Univ00");
}

TEST(RaceArchive, SplitSearchWithNoEarlierRecordClearsEverything) {
    // With an empty all.dat, or only the current year's record (the newest, which is skipped), no
    // earlier record exists. The search still succeeds and clears the stale 9s and the 5 to 0.
    for (int records : {0, 1}) {
        ArchiveFixture f;
        FILE* empty = fopen("data/kako/ekiden10/all.dat", "wb");
        fclose(empty);
        if (records == 1) f.write_record(2, 1, 1, 1);
        current_year = 2;
        section_record_split_years[0] = 9;
        course_record_split_year = 9;
        course_record_splits[0][0] = 5;
        ASSERT_EQ(search_record_splits(october_ekiden_event), 1) << records;
        EXPECT_EQ(section_record_split_years[0], 0) << records;
        EXPECT_EQ(course_record_split_year, 0) << records;
        EXPECT_EQ(course_record_splits[0][0], 0) << records;
    }
}

TEST(RaceArchive, SplitSearchFailsWithoutAllDat) {
    ArchiveFixture f;
    current_year = 2;
    game_mode = MODE_SEASON;
    // Without all.dat the search returns 0, sets MODE_QUIT and names the file.
    EXPECT_EQ(search_record_splits(october_ekiden_event), 0);
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_TRUE(last_frame_has_text(u8"data/kako/ekiden10/all.datの読み込みに失敗"));
}

TEST(RaceArchive, SplitSearchSkippedInTheFirstYear) {
    ArchiveFixture f;
    current_year = 1;
    section_record_split_years[1] = 4;
    // In year 1 no earlier race can exist, so the search clears the split years and returns 1
    // without drawing any frame.
    ASSERT_EQ(search_record_splits(october_ekiden_event), 1);
    EXPECT_EQ(section_record_split_years[1], 0);
    EXPECT_EQ(headless_flip_count(), 0);
}

TEST(RaceArchive, TornTailIsIgnoredAndCutBeforeTheNextAppend) {
    ArchiveFixture f;
    f.write_record(1, 1, 1, 1);
    f.write_record(2, 0, 1, 0);
    FILE* file = fopen("data/kako/ekiden10/all.dat", "ab");
    char junk[1000];
    memset(junk, 0x5A, sizeof junk);
    fwrite(junk, 1, sizeof junk, file);
    fclose(file);
    // The 1000 appended junk bytes are not a whole record, so only the two full records count.
    EXPECT_EQ(archive_record_count(october, ARCHIVE_ALL), 2);
    current_year = 2;
    ASSERT_EQ(search_record_splits(october_ekiden_event), 1);
    EXPECT_EQ(section_record_split_years[1], 1);   // record 0; record 1 is the newest
    f.write_record(3, 1, 1, 1);
    // The next append cuts off the torn tail first, so the file comes to exactly three records.
    EXPECT_EQ(f.all_size(), 3 * archive_record_size(60));
    EXPECT_EQ(archive_record_count(october, ARCHIVE_ALL), 3);
}

TEST(RaceArchive, FailedAppendLeavesTheFileAsItWas) {
    ArchiveFixture f;
    f.write_record(1, 1, 1, 1);
    f.write_record(2, 1, 1, 1);
    const int64_t before = f.all_size();
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit limit = old_limit;
    // The size limit lets last.dat (one record) be replaced but stops all.dat growing by a third
    // record. SIGXFSZ is ignored so the oversized write fails with an error instead of killing the
    // process. The limit and the handler are restored at once.
    limit.rlim_cur = (rlim_t)(before + 1000);   // room for last.dat, not for a third record
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    current_year = 3;
    const int written = write_race_archive(october);
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(f.all_size(), before);
    EXPECT_TRUE(last_frame_has_text(u8"data/kako/ekiden10/all.datの書き込みに失敗"));
    archive_header header;
    ASSERT_EQ(read_archive_record(october, ARCHIVE_LAST, 0, &header, nullptr, nullptr, nullptr), 1);
    EXPECT_EQ(header.year, 3);   // last.dat was replaced before the append failed
}

// A record whose times a read would refuse is not written: both files keep every byte.
TEST(RaceArchive, ARecordWithATimeThatIsNoNumberOrBelowZeroIsNotWritten) {
    // Each bad time in turn must make the write return 0. It draws both message lines, at y 100
    // and y 120, and leaves last.dat and all.dat byte-identical to the copies taken after year 1.
    const double times[] = {NAN, -1.0, INFINITY};
    ArchiveFixture f;
    f.write_record(1, 1, 1, 1);
    const std::string last = file_bytes("data/kako/ekiden10/last.dat");
    const std::string all = file_bytes("data/kako/ekiden10/all.dat");
    for (double t : times) {
        SCOPED_TRACE(t);
        // Resetting headless state clears the previous iteration's frame, so the message checks
        // see only this write.
        headless_reset();
        runners[1].october_ekiden.time[runners[1].grade - 1] = t;
        current_year = 2;
        EXPECT_EQ(write_race_archive(october), 0);
        EXPECT_EQ(last_frame_text_at(100, 100), as_chars(u8"data/kako/ekiden10/last.datの書き込みに失敗"));
        EXPECT_EQ(last_frame_text_at(100, 120), as_chars(u8"レースの記録が壊れているため書き込みませんでした"));
        EXPECT_TRUE(file_bytes("data/kako/ekiden10/last.dat") == last);
        EXPECT_TRUE(file_bytes("data/kako/ekiden10/all.dat") == all);
    }
}

TEST(RaceArchive, EntrantsBeyondTheCompactRowsAreRefusedBeforeTheRace) {
    ArchiveFixture f;
    // Entrants in slots 0 to 60 make 61, one more than the 60 compact rows, so the check refuses
    // before the race. Withdrawing slot 60 (entry -1) makes it pass. Removing the archive
    // directory makes it fail again.
    for (int slot = 0; slot < 61; ++slot) runners[slot].october_ekiden.entry[runners[slot].grade - 1] = 0;
    EXPECT_EQ(check_archive_writable(october), 0);
    EXPECT_TRUE(last_frame_has_text(u8"data/kako/ekiden10/last.datの書き込みに失敗"));
    runners[60].october_ekiden.entry[runners[60].grade - 1] = -1;
    EXPECT_EQ(check_archive_writable(october), 1);
    std::filesystem::remove_all(f.dir.dir / "data/kako/ekiden10");
    EXPECT_EQ(check_archive_writable(october), 0);
}
