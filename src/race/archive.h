// Race archives: data/kako/<folder>/last.dat (the latest race, replaced whole) and all.dat (every
// race since the last new game, appended). A record is the course and weather of the race, its
// runner rows (only the entrants, padded with blank rows to K, when compact_archive is 1), the 40
// universities and the record flags of the last ekiden, with no header or separator. Reading
// them back: archive_reader.h.
#pragma once

#include <cstdint>

#include "core/race_turns.h"
#include "core/records.h"

enum archive_id {
    ARCHIVE_NEW_YEAR_EKIDEN,
    ARCHIVE_OCTOBER_EKIDEN,
    ARCHIVE_NOVEMBER_EKIDEN,
    ARCHIVE_NEW_YEAR_QUALIFIER,
    ARCHIVE_NOVEMBER_QUALIFIER,
    ARCHIVE_STUDENT_HALF,
    ARCHIVE_KINDS,
};
enum archive_file { ARCHIVE_LAST = 0, ARCHIVE_ALL = 1 };

struct archive_kind {
    const char* folder;                    // under data/kako/
    race_history runner_record::*history;  // entry[grade - 1] != -1 marks an entrant
    int compact_rows;                      // K; 0: always all 1600 rows
    runner_record* staging;                // the K staging rows
    race_turn turn;                        // the turn of the year the race is run
};
extern const archive_kind archive_kinds[ARCHIVE_KINDS];

// 1 when the race of that year has been run by the current date (on its own turn, once the
// turn's event is done). A game resumed from a save
// older than its last race finds that race in the archives until it is run again; it is not
// one of the game's holdings yet.
int archive_year_is_past(const archive_kind& kind, int year);

// The course and weather block at the head of a record.
struct archive_header {
    int32_t year;
    int32_t section_count;
    double elevation_steps[MAX_SECTIONS][MAX_STEPS];
    int32_t section_lengths[MAX_SECTIONS];
    int32_t temperature_class;
    int32_t wind_class;
};
static_assert(sizeof(archive_header) == 48096);
static_assert(offsetof(archive_header, section_count) == 4);
static_assert(offsetof(archive_header, elevation_steps) == 8);
static_assert(offsetof(archive_header, section_lengths) == 48008);
static_assert(offsetof(archive_header, temperature_class) == 48088);
static_assert(offsetof(archive_header, wind_class) == 48092);

// The record flags at the tail of a record.
struct archive_trailer {
    int32_t new_course_record_flag;
    int32_t new_section_record_flags[MAX_SECTIONS];
};
static_assert(sizeof(archive_trailer) == 84);

constexpr int64_t ARCHIVE_UNIVERSITY_BYTES = (int64_t)sizeof(university_record) * UNIVERSITY_COUNT;

// Runner rows a record of this kind holds under the current compact_archive.
int archive_rows(const archive_kind& kind);
int64_t archive_record_size(int rows);
// The path data/kako/<folder>/last.dat or all.dat.
void archive_path(char* out, int size, const archive_kind& kind, int file);
// At start-up: removes the temporary last.dat that an interrupted write left in each folder.
void remove_archive_temporaries();

// Entrants of the kind's race among the live runners.
int count_archive_entrants(const archive_kind& kind);
// Checks before a race that its record can be written: the folder takes files and the entrants
// fit the record's rows. Shows the failure (naming last.dat) and answers 0 otherwise.
int check_archive_writable(const archive_kind& kind);
// Writes the race as it stands: last.dat replaced atomically, then appended to all.dat (a torn
// tail left by an earlier failure is cut off first; a failed append is cut back). Answers 1, or
// 0 after showing the failure. A record that a read would refuse as damaged is not written:
// "<last.dat>の書き込みに失敗" and, below it, that the record is damaged.
int write_race_archive(const archive_kind& kind);
