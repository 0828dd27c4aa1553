// Reading race archives back. Records are found by index at 64-bit offsets (k times the record
// size), so a look-up costs the same however many seasons a file holds; a torn tail is not
// counted, and a damaged record (impossible course, weather, flags or rows) is treated as not
// there. A compact record fills only its K rows of the target table, and clears the rows after
// them that still hold a runner, so rows from K on are always blank (grade 0).
#pragma once

#include <cstdint>

#include "race/archive.h"

// ---- records by index ---------------------------------------------------------------------

// An archive file open for reading records by index.
struct archive_reader {
    int fd = -1;
    const archive_kind* kind = nullptr;
    int rows = 0;                  // runner rows a record holds under compact_archive
    int64_t record_size = 0;
    int64_t records = 0;           // whole records; a torn tail is not counted
};
// 1 with the file open, 0 when it cannot be opened.
int open_archive_reader(archive_reader* reader, const archive_kind& kind, int file);
void close_archive_reader(archive_reader* reader);

// The year of record k (1), or 0 when there is no such record.
int read_archive_year(const archive_reader& reader, int64_t k, int32_t* year);
// 1 when record k exists and its course, weather and record flags are possible.
int archive_record_is_sound(const archive_reader& reader, int64_t k);
// size bytes at offset within university u's row of record k (offset + size within one
// university_record), without reading the rest of the record.
int read_archive_university_bytes(const archive_reader& reader, int64_t k, int u, int64_t offset,
                                  void* out, int64_t size);
// The record flags of record k.
int read_archive_trailer_at(const archive_reader& reader, int64_t k, archive_trailer* trailer);
// Reads record k: any pointer may be null to skip that part. rows receives the runner rows (a
// compact record through the kind's staging rows, then blank rows); names are ended within
// their fields. Answers 1, or 0 when the record is missing or damaged: then the targets asked
// for are unchanged, except rows of a full record, which are left blank.
int read_archive_record_at(const archive_reader& reader, int64_t k, archive_header* header,
                           runner_record* rows, university_record* unis, archive_trailer* trailer);

// The same, each opening the file for one record.
int64_t archive_record_count(const archive_kind& kind, int file);   // -1: cannot be opened
int read_archive_record(const archive_kind& kind, int file, int64_t k, archive_header* header,
                        runner_record* rows, university_record* unis, archive_trailer* trailer);
int read_archive_trailer(const archive_kind& kind, int file, int64_t k, archive_trailer* trailer);

// Record k into the archive copies (archive_year, course, weather, record flags),
// runners_snapshot and universities_snapshot: the one way a past race is read for viewing.
// Answers 1, or 0 when the record is missing or damaged (the copies then keep their values).
int load_archive_snapshot(const archive_kind& kind, int file, int64_t k);
int load_archive_snapshot_at(const archive_reader& reader, int64_t k);

// ---- the look-ups of the screens ----------------------------------------------------------

// The archive of a race id (race_id_value), or null for any other number.
const archive_kind* archive_kind_of_race(int race_id);

enum archive_lookup {
    ARCHIVE_LOOKUP_QUIT = -1,        // the game must end (game_mode is 1)
    ARCHIVE_LOOKUP_NOT_FOUND = 0,    // "データが見つかりません。Hit Any Key" was shown
    ARCHIVE_LOOKUP_FOUND = 1,        // the record is in the archive copies
};
// Year 0: the latest race (last.dat). Any other year: the first sound record of that year in
// all.dat, found by reading only the year of each record, under "走り込み中です…" with the
// message pump between records. A race not yet run by the current date is not there: a game
// resumed from a save older than its last race sees the latest earlier record of all.dat as
// year 0 until the race is run again. A file that does not open shows
// "<path>の読み込みに失敗" and ends the game; a missing or damaged record shows the not-found
// notice.
archive_lookup read_race_archive(const archive_kind& kind, int year);
// The latest race of a race id (as year 0 above) into the archive copies for the university
// screen. 1 when loaded; 0 after "<path>の読み込みに失敗" and a key (a last.dat that does not
// exist yet, or is damaged): the game goes on; game_mode is 1 only when the window closed during
// the wait.
int load_last_race_archive(int race_id);
