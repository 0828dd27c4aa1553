#include "race/archive.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/record_dates.h"
#include "core/state.h"
#include "plat.h"
#include "race/archive_checks.h"

const archive_kind archive_kinds[ARCHIVE_KINDS] = {
    {"ekiden01", &runner_record::new_year_ekiden, 200, archive_staging_new_year_ekiden, NEW_YEAR_EKIDEN_TURN},
    {"ekiden10", &runner_record::october_ekiden, 60, archive_staging_october_ekiden, OCTOBER_EKIDEN_TURN},
    {"ekiden11", &runner_record::november_ekiden, 120, archive_staging_november_ekiden, NOVEMBER_EKIDEN_TURN},
    {"yosen01", &runner_record::new_year_qualifier, 360, archive_staging_new_year_qualifier, NEW_YEAR_QUALIFIER_TURN},
    {"yosen11", &runner_record::november_qualifier, 256, archive_staging_november_qualifier, NOVEMBER_QUALIFIER_TURN},
    {"half03", &runner_record::student_half, 0, nullptr, STUDENT_HALF_TURN},
};

int archive_year_is_past(const archive_kind& kind, int year) {
    const save_day today = {{current_year, current_month, current_day}, event_done};
    return race_run_by({year, kind.turn.month, kind.turn.day}, today);
}

static const char* const archive_file_names[2] = {"last.dat", "all.dat"};

int archive_rows(const archive_kind& kind) {
    return compact_archive == 1 && kind.compact_rows > 0 ? kind.compact_rows : RUNNER_COUNT;
}

int64_t archive_record_size(int rows) {
    return (int64_t)sizeof(archive_header) + (int64_t)rows * (int64_t)sizeof(runner_record) +
           ARCHIVE_UNIVERSITY_BYTES + (int64_t)sizeof(archive_trailer);
}

void archive_path(char* out, int size, const archive_kind& kind, int file) {
    snprintf(out, size, "data/kako/%s/%s", kind.folder, archive_file_names[file]);
}

void remove_archive_temporaries() {
    char path[260];
    for (const archive_kind& kind : archive_kinds) {
        archive_path(path, sizeof path, kind, ARCHIVE_LAST);
        remove_temporary_of(path);
    }
}

// ---- writing ------------------------------------------------------------------------------

int count_archive_entrants(const archive_kind& kind) {
    int count = 0;
    for (const runner_record& r : runners)
        if (history_entry(r, r.*kind.history) != -1) ++count;
    return count;
}

// Entrants in slot order, then blank rows up to K.
static void stage_entrants(const archive_kind& kind) {
    int row = 0;
    for (const runner_record& r : runners)
        if (history_entry(r, r.*kind.history) != -1 && row < kind.compact_rows)
            kind.staging[row++] = r;
    for (; row < kind.compact_rows; ++row) kind.staging[row] = blank_runner;
}

static const runner_record* runner_rows_to_write(const archive_kind& kind, int rows) {
    if (rows == RUNNER_COUNT) return runners;
    stage_entrants(kind);
    return kind.staging;
}

// The record as blocks of the live tables and the runner rows, in file order.
static int record_blocks(const runner_record* rows, int count, file_block* blocks) {
    int n = 0;
    blocks[n++] = {&current_year, 4};
    blocks[n++] = {&course_section_count, 4};
    blocks[n++] = {course_elevation_steps, sizeof(course_elevation_steps)};
    blocks[n++] = {course_section_lengths, sizeof(course_section_lengths)};
    blocks[n++] = {&temperature_class, 4};
    blocks[n++] = {&wind_class, 4};
    blocks[n++] = {rows, (size_t)count * sizeof(runner_record)};
    blocks[n++] = {universities, sizeof(universities)};
    blocks[n++] = {&new_course_record_flag, 4};
    blocks[n++] = {new_section_record_flags, sizeof(new_section_record_flags)};
    return n;
}

// The archive folder exists and takes new files.
static bool folder_accepts_files(const archive_kind& kind) {
    char folder[260];
    snprintf(folder, sizeof folder, "data/kako/%s", kind.folder);
    struct stat st;
    return stat(folder, &st) == 0 && S_ISDIR(st.st_mode) && access(folder, W_OK | X_OK) == 0;
}

// One record per race and year: a race run again after a crash replaces the record it wrote
// before. A torn tail is cut off first (it would shift every later record), and a failed append
// is cut back, so the file keeps whole records only.
static int append_whole_record(const char* path, int64_t record_size, const file_block* blocks,
                               int count) {
    const keyed_records format = {record_size, 0, 1};   // the year heads the record
    return append_keyed_records(path, format, &current_year, blocks, count);
}

int check_archive_writable(const archive_kind& kind) {
    char path[260];
    archive_path(path, sizeof path, kind, ARCHIVE_LAST);
    const bool fits = kind.compact_rows == 0 || compact_archive != 1 ||
                      count_archive_entrants(kind) <= kind.compact_rows;
    if (!fits || !folder_accepts_files(kind)) {
        show_write_failure(path);
        return 0;
    }
    return 1;
}

int write_race_archive(const archive_kind& kind) {
    char path[260];
    file_block blocks[16];
    const int count = archive_rows(kind);
    const int64_t size = archive_record_size(count);

    archive_path(path, sizeof path, kind, ARCHIVE_LAST);
    const runner_record* rows = runner_rows_to_write(kind, count);
    // A record the readers would take for damage (a time that is no number, or below 0) is not
    // written: the archive keeps its whole records.
    if (!record_to_write_is_sound(kind, rows, count)) {
        show_write_failure_because(path, "レースの記録が壊れているため書き込みませんでした");
        return 0;
    }
    const int n = record_blocks(rows, count, blocks);
    if (!write_blocks_atomically(path, blocks, n)) {
        show_write_failure(path);
        return 0;
    }
    archive_path(path, sizeof path, kind, ARCHIVE_ALL);
    if (!append_whole_record(path, size, blocks, n)) {
        show_write_failure(path);
        return 0;
    }
    return 1;
}
