// Reading race archives back: look-ups by year and of the latest race, with their notices and
// failures, on small archive files made here (torn tails, repeated years, damaged fields).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "race/archive_reader.h"
#include "support/archive_fixture.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

namespace {

const archive_kind& october = archive_kinds[ARCHIVE_OCTOBER_EKIDEN];
const archive_kind& student_half = archive_kinds[ARCHIVE_STUDENT_HALF];
const archive_kind& november_qualifier = archive_kinds[ARCHIVE_NOVEMBER_QUALIFIER];

// The rows and universities arrays are shared by every october_race call, and each call overwrites
// them. Each record is therefore put before the next one is built. There are 60 rows to match the
// compact October record.
runner_record rows[60];
university_record unis[UNIVERSITY_COUNT];

// Two October entrants (rows 0 and 1) and the universities, named after the year.
fixture_record october_race(int year, int temperature = 0) {
    // Zeroing both arrays first leaves rows 2 to 59 blank, so only the two entrants hold data.
    memset(rows, 0, sizeof rows);
    memset(unis, 0, sizeof unis);
    for (int i = 0; i < 2; ++i) {
        rows[i].serial_id = 100 + i;
        snprintf(rows[i].name, sizeof rows[i].name, "Y%dR%d", year, i);
        rows[i].university = i;
        rows[i].grade = 2;
        // entry[1] is the index for grade 2 (grade - 1); row i is entered in slot i.
        rows[i].october_ekiden.entry[1] = i;
        make_row_sound(rows[i]);
    }
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) snprintf(unis[u].name, sizeof unis[u].name, "Y%dU%02d", year, u);
    return {.year = year, .temperature_class = temperature, .rows = rows, .row_count = 60, .universities = unis};
}

// Every test starts with a fresh headless state. One space tap is queued at 100 ms to dismiss a
// notice. The date is set to April of year 90, so every race written here counts as run.
// archive_year is set to -7, which no record holds; if it is unchanged, nothing was loaded.
struct ReaderFixture {
    TempDir dir;
    ReaderFixture() {
        headless_reset();
        headless_tap_key(100, KEY_SPACE);   // answers a notice
        use_game_fonts();
        compact_archive = 1;
        game_mode = MODE_SEASON;
        archive_year = -7;   // a copy no record holds
        current_year = 90;   // every race of the files made here has been run
        current_month = 4;
        current_day = DAY_EARLY;
    }
};

// Writes record k of the given kind into all.dat unless another file is named.
void put(int64_t k, const fixture_record& r, const archive_kind& kind = october, int file = ARCHIVE_ALL) {
    write_fixture_record(kind, file, k, r);
}

}  // namespace

TEST(ArchiveReader, YearSearchFindsTheFirstRecordOfTheYear) {
    ReaderFixture f;
    put(0, october_race(1));
    put(1, october_race(2, 1));
    put(2, october_race(2, 3));   // the same season again, after an older save was resumed
    // Year 2 is in records 1 and 2. The search takes the first one it meets, so the temperature
    // class comes out as 1, not 3.
    EXPECT_EQ(read_race_archive(october, 2), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(archive_year, 2);
    EXPECT_EQ(archive_temperature_class, 1);
    EXPECT_STREQ(runners_snapshot[1].name, "Y2R1");
    EXPECT_STREQ(universities_snapshot[39].name, "Y2U39");
    // While the reader searches all.dat it draws this notice, and the game mode is unchanged
    // afterwards.
    EXPECT_TRUE(last_frame_has_text(u8"走り込み中です…"));
    EXPECT_EQ(game_mode, MODE_SEASON);
}

TEST(ArchiveReader, LatestRaceIsLastDatAlone) {
    ReaderFixture f;
    put(0, october_race(4), october, ARCHIVE_LAST);
    // Year 0 asks for the latest race. That race is read from last.dat alone, so no search notice
    // is drawn and no frame is flipped.
    EXPECT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(archive_year, 4);
    EXPECT_EQ(headless_flip_count(), 0);   // no search notice
    EXPECT_EQ(load_last_race_archive(RACE_OCTOBER_EKIDEN), 1);
}

// A game resumed from the save of September 25th of year 3 after its October ekiden had been
// run and archived: until the race is run again it is no holding of the game.
TEST(ArchiveReader, ARaceTheResumedGameHasNotRunIsNoHolding) {
    ReaderFixture f;
    put(0, october_race(1));
    put(1, october_race(2));
    put(2, october_race(3));
    put(0, october_race(3), october, ARCHIVE_LAST);
    current_year = 3;
    current_month = 9;
    current_day = DAY_LATE;
    // On September 25th of year 3, the October race of year 3 has not been run in this game.
    // last.dat's year-3 record is skipped, and the latest holding is year 2, found in all.dat.
    EXPECT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(archive_year, 2);
    EXPECT_STREQ(runners_snapshot[0].name, "Y2R0");
    // Resetting the sentinel shows that load_last_race_archive itself sets year 2, rather than
    // year 2 being left over from the read above.
    archive_year = -7;
    EXPECT_EQ(load_last_race_archive(RACE_OCTOBER_EKIDEN), 1);
    EXPECT_EQ(archive_year, 2);
    // The reset clears the earlier tap, so a new tap is queued to dismiss the not-found notice.
    headless_reset();
    headless_tap_key(100, KEY_SPACE);
    EXPECT_EQ(read_race_archive(october, 3), ARCHIVE_LOOKUP_NOT_FOUND);
    EXPECT_EQ(game_mode, MODE_SEASON);
    // On its own turn it is still to be run until the turn's event is done; from the turn
    // after, it is the latest holding.
    current_month = 10;
    current_day = DAY_EARLY;
    // On October's early turn with event_done at 0, the race is still to come, so year 2 stays the
    // latest. With event_done at 1, year 3 becomes the latest. From the middle turn on, year 3
    // counts whatever event_done says.
    event_done = 0;
    EXPECT_EQ(load_last_race_archive(RACE_OCTOBER_EKIDEN), 1);
    EXPECT_EQ(archive_year, 2);
    event_done = 1;   // run, and the game quit and continued on that turn
    EXPECT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(archive_year, 3);
    event_done = 0;
    current_day = DAY_MIDDLE;
    EXPECT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(archive_year, 3);
    EXPECT_EQ(read_race_archive(october, 3), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(archive_year, 3);
}

TEST(ArchiveReader, AYearNotHeldShowsTheNoticeAndTheGameGoesOn) {
    // Both cases are tried: an empty all.dat (0 records), and a file of two records that holds
    // neither year 5 nor any later year. Both show the not-found notice and leave the game and
    // archive_year as they were.
    for (int records : {0, 2}) {
        ReaderFixture f;
        put(0, october_race(1));
        put(1, october_race(2));
        if (records == 0) truncate("data/kako/ekiden10/all.dat", 0);   // a new game's empty file
        EXPECT_EQ(read_race_archive(october, 5), ARCHIVE_LOOKUP_NOT_FOUND) << records;
        EXPECT_TRUE(last_frame_has_text(u8"データが見つかりません。Hit Any Key")) << records;
        EXPECT_EQ(game_mode, MODE_SEASON) << records;
        EXPECT_EQ(archive_year, -7) << records;
    }
}

TEST(ArchiveReader, TornTailIsNoRecord) {
    ReaderFixture f;
    put(0, october_race(1));
    put(1, october_race(2));
    // Cutting one byte from the end of the second record leaves one whole record. Year 2 is then
    // not found, and year 1 still is.
    truncate("data/kako/ekiden10/all.dat", 2 * archive_record_size(60) - 1);   // record 1 cut short
    EXPECT_EQ(archive_record_count(october, ARCHIVE_ALL), 1);
    EXPECT_EQ(read_race_archive(october, 2), ARCHIVE_LOOKUP_NOT_FOUND);
    EXPECT_EQ(read_race_archive(october, 1), ARCHIVE_LOOKUP_FOUND);
}

TEST(ArchiveReader, DamagedRecordsAreNotFound) {
    const int32_t zero = 0, big = 21, nine = 9, two = 2, forty = 40, trait = 150;
    // 0x7FF00000 is the upper word of an IEEE-754 double infinity. It is written at byte 4 of
    // elevation_steps.
    const int32_t infinity_high_word = 0x7FF00000;
    struct damage {
        const char* what;
        size_t offset;
        const int32_t* value;
    } damages[] = {
        {"no sections", offsetof(archive_header, section_count), &zero},
        {"21 sections", offsetof(archive_header, section_count), &big},
        {"an empty section inside the count", offsetof(archive_header, section_lengths) + 5 * 4, &zero},
        {"an endless climb", offsetof(archive_header, elevation_steps) + 4, &infinity_high_word},
        {"a temperature class of 9", offsetof(archive_header, temperature_class), &nine},
        {"a course flag of 2", (size_t)archive_record_size(60) - sizeof(archive_trailer), &two},
        {"a grade of 9", fixture_row_offset(october, 1) + offsetof(runner_record, grade), &nine},
        {"university 40", fixture_row_offset(october, 0) + offsetof(runner_record, university), &forty},
        // What a load of the save would refuse in the archive copies never reaches them.
        {"willpower 150", fixture_row_offset(october, 1) + offsetof(runner_record, willpower), &trait},
        {"a blank row of university 40", fixture_row_offset(october, 7) + offsetof(runner_record, university), &forty},
        {"a university ranked 40th of 40",
         fixture_university_offset(october.compact_rows, 3) + offsetof(university_record, october_history.rank), &forty},
    };
    // Each damage is first applied to last.dat alone. The record must be refused whole:
    // archive_year stays -7 and the snapshot keeps the zero serial_id set just before. Then the
    // same damage is applied to all.dat's record 0, with a sound year-3 record after it. The
    // search passes over the damaged record and takes temperature class 2 from the sound one.
    for (const damage& d : damages) {
        ReaderFixture f;
        memset(runners_snapshot, 0, sizeof runners_snapshot);
        put(0, october_race(3), october, ARCHIVE_LAST);
        damage_fixture_record(october, ARCHIVE_LAST, 0, d.offset, d.value, 4);
        EXPECT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_NOT_FOUND) << d.what;
        EXPECT_EQ(archive_year, -7) << d.what;
        EXPECT_EQ(runners_snapshot[0].serial_id, 0) << d.what;   // nothing of the record taken
        EXPECT_EQ(game_mode, MODE_SEASON) << d.what;
        // In all.dat a damaged record is passed over: a sound record of the year after it wins.
        put(0, october_race(3));
        damage_fixture_record(october, ARCHIVE_ALL, 0, d.offset, d.value, 4);
        put(1, october_race(3, 2));
        // The first tap has been used, so a new one is queued relative to the current time, for
        // the search notice.
        headless_tap_key(headless_now_ms() + 100, KEY_SPACE);   // the window stays open
        EXPECT_EQ(read_race_archive(october, 3), ARCHIVE_LOOKUP_FOUND) << d.what;
        EXPECT_EQ(archive_temperature_class, 2) << d.what;
    }
}

TEST(ArchiveReader, RandomBytesAreNoRecord) {
    ReaderFixture f;
    std::string noise((size_t)archive_record_size(60) * 2, 0);
    uint64_t state = 12345;
    for (char& c : noise) {
        // A 64-bit linear congruential generator with a fixed seed; taking the top byte of each
        // state gives repeatable noise.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        c = (char)(state >> 56);
    }
    f.dir.write("data/kako/ekiden10/last.dat", noise);
    f.dir.write("data/kako/ekiden10/all.dat", noise);
    int32_t year;
    // The asked year is taken from the noise's own first four bytes, so it can match a record's
    // leading field. Any rejection must then come from the reader's other checks.
    memcpy(&year, noise.data(), 4);
    EXPECT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_NOT_FOUND);
    headless_tap_key(headless_now_ms() + 100, KEY_SPACE);
    EXPECT_EQ(read_race_archive(october, year), ARCHIVE_LOOKUP_NOT_FOUND);
    EXPECT_EQ(archive_year, -7);
    EXPECT_EQ(game_mode, MODE_SEASON);
}

TEST(ArchiveReader, TheTrackQualifierCarriesNoCourse) {
    ReaderFixture f;
    // A November qualifier record with zero sections is accepted, though zero sections makes an
    // October record be refused.
    put(0, {.year = 2, .section_count = 0}, november_qualifier, ARCHIVE_LAST);
    EXPECT_EQ(read_race_archive(november_qualifier, 0), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(archive_section_count, 0);
}

TEST(ArchiveReader, NamesEndWithinTheirFields) {
    ReaderFixture f;
    fixture_record r = october_race(1);
    // The fields are filled to their full size with no terminator. The snapshot copies must still
    // end inside their fields: 12 bytes for each name, 80 for the memo.
    memset(rows[0].name, 'A', sizeof rows[0].name);
    memset(rows[0].memo, 'M', sizeof rows[0].memo);
    memset(unis[3].name, 'B', sizeof unis[3].name);
    memset(unis[3].october_section_records.runner_name[2], 'C', RECORD_NAME_BYTES);
    put(0, r);
    ASSERT_EQ(read_race_archive(october, 1), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(strlen(runners_snapshot[0].name), 12u);
    EXPECT_EQ(strlen(runners_snapshot[0].memo), 80u);
    EXPECT_EQ(strlen(universities_snapshot[3].name), 12u);
    EXPECT_EQ(strlen(universities_snapshot[3].october_section_records.runner_name[2]), 12u);
}

TEST(ArchiveReader, CompactRecordLeavesBlankRowsAfterItsEntrants) {
    ReaderFixture f;
    // The snapshot is first filled with nonzero grades and universities, as after reading a full
    // record. This shows that the compact read blanks rows 2 to 1599 rather than leaving old data.
    for (int i = 0; i < RUNNER_COUNT; ++i) {   // a full record read before
        runners_snapshot[i].grade = 1 + i % 4;
        runners_snapshot[i].university = i % 40;
        runners_snapshot[i].october_ekiden.entry[i % 4] = 0;
    }
    put(0, october_race(1), october, ARCHIVE_LAST);
    ASSERT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(runners_snapshot[0].serial_id, 100);
    EXPECT_EQ(runners_snapshot[1].serial_id, 101);
    for (int i = 2; i < RUNNER_COUNT; ++i) {
        ASSERT_EQ(runners_snapshot[i].grade, 0) << i;
        ASSERT_EQ(history_entry(runners_snapshot[i], runners_snapshot[i].october_ekiden), -1) << i;
    }
    // The last row must equal blank_runner byte for byte, not merely have a zero grade.
    EXPECT_EQ(0, memcmp(&runners_snapshot[1599], &blank_runner, sizeof blank_runner));
}

TEST(ArchiveReader, StudentHalfRecordsHoldEveryRow) {
    ReaderFixture f;
    static runner_record all[RUNNER_COUNT];
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        all[i].serial_id = i + 1;
        all[i].grade = 1 + i % 4;
        make_row_sound(all[i]);
    }
    // A student half record stores all 1600 rows even in compact mode, matching archive_rows for
    // that kind.
    put(0, {.year = 3, .section_count = 1, .rows = all, .row_count = RUNNER_COUNT}, student_half, ARCHIVE_LAST);
    EXPECT_EQ(archive_record_count(student_half, ARCHIVE_LAST), 1);
    ASSERT_EQ(read_race_archive(student_half, 0), ARCHIVE_LOOKUP_FOUND);
    EXPECT_EQ(runners_snapshot[1599].serial_id, 1600);
}

TEST(ArchiveReader, FilesThatDoNotOpen) {
    {
        ReaderFixture f;
        // With no archive file, both the latest-race read of last.dat and the year search of
        // all.dat name the file, return ARCHIVE_LOOKUP_QUIT and set MODE_QUIT.
        EXPECT_EQ(read_race_archive(october, 0), ARCHIVE_LOOKUP_QUIT);
        EXPECT_TRUE(last_frame_has_text(u8"data/kako/ekiden10/last.datの読み込みに失敗"));
        EXPECT_EQ(game_mode, MODE_QUIT);
    }
    {
        ReaderFixture f;
        EXPECT_EQ(read_race_archive(archive_kinds[ARCHIVE_NEW_YEAR_QUALIFIER], 3), ARCHIVE_LOOKUP_QUIT);
        EXPECT_TRUE(last_frame_has_text(u8"data/kako/yosen01/all.datの読み込みに失敗"));
        EXPECT_EQ(game_mode, MODE_QUIT);
    }
    {   // the university screen before the race was ever held here: the game goes on
        ReaderFixture f;
        // load_last_race_archive returns 0 on the same failure but leaves the season running.
        EXPECT_EQ(load_last_race_archive(RACE_NOVEMBER_EKIDEN), 0);
        EXPECT_TRUE(last_frame_has_text(u8"data/kako/ekiden11/last.datの読み込みに失敗"));
        EXPECT_EQ(game_mode, MODE_SEASON);
    }
}

TEST(ArchiveReader, ClosingWindowEndsTheSearchAfterTheRecordBeingRead) {
    ReaderFixture f;
    put(0, october_race(1));
    put(1, october_race(2));
    // With the window closed, year 1 is found in record 0 before any event pump. The search for
    // year 2 must move past record 0, pumps, sees the window closed and quits. archive_year keeps
    // the 1 from the first read.
    headless_end_program(0);
    EXPECT_EQ(read_race_archive(october, 1), ARCHIVE_LOOKUP_FOUND);   // the first record: no pump
    EXPECT_EQ(read_race_archive(october, 2), ARCHIVE_LOOKUP_QUIT);
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(archive_year, 1);
}

TEST(ArchiveReader, RaceIdsNameTheirArchives) {
    EXPECT_EQ(archive_kind_of_race(RACE_NEW_YEAR_EKIDEN), &archive_kinds[ARCHIVE_NEW_YEAR_EKIDEN]);
    EXPECT_EQ(archive_kind_of_race(RACE_OCTOBER_EKIDEN), &october);
    EXPECT_EQ(archive_kind_of_race(RACE_NOVEMBER_EKIDEN), &archive_kinds[ARCHIVE_NOVEMBER_EKIDEN]);
    EXPECT_EQ(archive_kind_of_race(RACE_NEW_YEAR_QUALIFIER), &archive_kinds[ARCHIVE_NEW_YEAR_QUALIFIER]);
    EXPECT_EQ(archive_kind_of_race(RACE_NOVEMBER_QUALIFIER), &november_qualifier);
    // Race id 3 has no archive, so no kind is returned.
    EXPECT_EQ(archive_kind_of_race(3), nullptr);
}
