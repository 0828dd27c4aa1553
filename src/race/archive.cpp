#include "race/archive.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/state.h"
#include "plat.h"

const archive_kind archive_kinds[ARCHIVE_KINDS] = {
    {"ekiden01", &runner_record::new_year_ekiden, 200, archive_staging_new_year_ekiden},
    {"ekiden10", &runner_record::october_ekiden, 60, archive_staging_october_ekiden},
    {"ekiden11", &runner_record::november_ekiden, 120, archive_staging_november_ekiden},
    {"yosen01", &runner_record::new_year_qualifier, 360, archive_staging_new_year_qualifier},
    {"yosen11", &runner_record::november_qualifier, 256, archive_staging_november_qualifier},
    {"half03", &runner_record::student_half, 0, nullptr},
};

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

static const void* runner_rows_to_write(const archive_kind& kind, int rows) {
    if (rows == RUNNER_COUNT) return runners;
    stage_entrants(kind);
    return kind.staging;
}

// The record as blocks of the live tables, in file order.
static int record_blocks(const archive_kind& kind, file_block* blocks) {
    const int rows = archive_rows(kind);
    int n = 0;
    blocks[n++] = {&current_year, 4};
    blocks[n++] = {&course_section_count, 4};
    blocks[n++] = {course_elevation_steps, sizeof(course_elevation_steps)};
    blocks[n++] = {course_section_lengths, sizeof(course_section_lengths)};
    blocks[n++] = {&temperature_class, 4};
    blocks[n++] = {&wind_class, 4};
    blocks[n++] = {runner_rows_to_write(kind, rows), (size_t)rows * sizeof(runner_record)};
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
    const int64_t size = archive_record_size(archive_rows(kind));

    archive_path(path, sizeof path, kind, ARCHIVE_LAST);
    int n = record_blocks(kind, blocks);
    if (!write_blocks_atomically(path, blocks, n)) {
        show_write_failure(path);
        return 0;
    }
    archive_path(path, sizeof path, kind, ARCHIVE_ALL);
    n = record_blocks(kind, blocks);
    if (!append_whole_record(path, size, blocks, n)) {
        show_write_failure(path);
        return 0;
    }
    return 1;
}

// ---- reading ------------------------------------------------------------------------------

static FILE* open_archive(const archive_kind& kind, int file, int64_t* records) {
    char path[260];
    archive_path(path, sizeof path, kind, file);
    FILE* f = fopen(path, "rb");
    if (!f) return nullptr;
    struct stat st;
    const int64_t bytes = fstat(fileno(f), &st) == 0 ? (int64_t)st.st_size : 0;
    *records = bytes < 0 ? 0 : bytes / archive_record_size(archive_rows(kind));
    return f;
}

int64_t archive_record_count(const archive_kind& kind, int file) {
    int64_t records = 0;
    FILE* f = open_archive(kind, file, &records);
    if (!f) return -1;
    fclose(f);
    return records;
}

static bool read_at(FILE* f, int64_t offset, void* out, int64_t bytes) {
    if (fseeko(f, (off_t)offset, SEEK_SET) != 0) return false;
    return fread(out, 1, (size_t)bytes, f) == (size_t)bytes;
}

static bool header_is_sound(const archive_header& h) {
    if (h.section_count < 0 || h.section_count > MAX_SECTIONS) return false;
    for (int s = 0; s < MAX_SECTIONS; ++s)
        if (h.section_lengths[s] < 0 || h.section_lengths[s] > MAX_STEPS) return false;
    return h.temperature_class >= 0 && h.temperature_class <= 4 && h.wind_class >= 0 &&
           h.wind_class <= 4;
}

static bool trailer_is_sound(const archive_trailer& t) {
    if (t.new_course_record_flag != 0 && t.new_course_record_flag != 1) return false;
    for (int flag : t.new_section_record_flags)
        if (flag != 0 && flag != 1) return false;
    return true;
}

static bool row_is_sound(const runner_record& r) {
    if (r.grade == 0) return true;
    return r.grade >= 1 && r.grade <= SCHOOL_YEARS && r.university >= 0 &&
           r.university < UNIVERSITY_COUNT;
}

static bool read_rows(FILE* f, const archive_kind& kind, int64_t offset, runner_record* rows) {
    const int count = archive_rows(kind);
    if (count == RUNNER_COUNT) {
        if (!read_at(f, offset, rows, (int64_t)RUNNER_COUNT * (int64_t)sizeof(runner_record)))
            return false;
    } else {
        if (!read_at(f, offset, kind.staging, (int64_t)count * (int64_t)sizeof(runner_record)))
            return false;
        for (int i = 0; i < RUNNER_COUNT; ++i) rows[i] = i < count ? kind.staging[i] : blank_runner;
    }
    for (int i = 0; i < RUNNER_COUNT; ++i)
        if (!row_is_sound(rows[i])) return false;
    return true;
}

int read_archive_trailer(const archive_kind& kind, int file, int64_t k, archive_trailer* trailer) {
    int64_t records = 0;
    FILE* f = open_archive(kind, file, &records);
    if (!f) return 0;
    const int64_t size = archive_record_size(archive_rows(kind));
    const bool ok = k >= 0 && k < records &&
                    read_at(f, (k + 1) * size - (int64_t)sizeof(archive_trailer), trailer,
                            sizeof(archive_trailer)) &&
                    trailer_is_sound(*trailer);
    fclose(f);
    return ok ? 1 : 0;
}

int read_archive_record(const archive_kind& kind, int file, int64_t k, archive_header* header,
                        runner_record* rows, university_record* unis, archive_trailer* trailer) {
    int64_t records = 0;
    FILE* f = open_archive(kind, file, &records);
    if (!f) return 0;
    const int row_count = archive_rows(kind);
    const int64_t start = k * archive_record_size(row_count);
    const int64_t rows_at = start + (int64_t)sizeof(archive_header);
    const int64_t unis_at = rows_at + (int64_t)row_count * (int64_t)sizeof(runner_record);
    const int64_t trailer_at = unis_at + ARCHIVE_UNIVERSITY_BYTES;
    bool ok = k >= 0 && k < records;
    if (ok && header)
        ok = read_at(f, start, header, sizeof(archive_header)) && header_is_sound(*header);
    if (ok && trailer)
        ok = read_at(f, trailer_at, trailer, sizeof(archive_trailer)) && trailer_is_sound(*trailer);
    if (ok && rows) ok = read_rows(f, kind, rows_at, rows);
    if (ok && unis) ok = read_at(f, unis_at, unis, ARCHIVE_UNIVERSITY_BYTES);
    fclose(f);
    return ok ? 1 : 0;
}

int load_archive_snapshot(const archive_kind& kind, int file, int64_t k) {
    static archive_header header;
    archive_trailer trailer;
    if (!read_archive_record(kind, file, k, &header, nullptr, nullptr, &trailer)) return 0;
    if (!read_archive_record(kind, file, k, nullptr, runners_snapshot, universities_snapshot, nullptr)) {
        for (runner_record& r : runners_snapshot) r = blank_runner;
        return 0;
    }
    archive_year = header.year;
    archive_section_count = header.section_count;
    memcpy(archive_elevation_steps, header.elevation_steps, sizeof archive_elevation_steps);
    memcpy(archive_section_lengths, header.section_lengths, sizeof archive_section_lengths);
    archive_temperature_class = header.temperature_class;
    archive_wind_class = header.wind_class;
    archive_new_course_record_flag = trailer.new_course_record_flag;
    memcpy(archive_new_section_record_flags, trailer.new_section_record_flags,
           sizeof archive_new_section_record_flags);
    return 1;
}
