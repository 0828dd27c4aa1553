// Race-archive files made by tests and benchmarks, record by record at their offsets: the head
// (year, course, weather), the runner rows and universities given, and the record flags. What
// is not given stays a hole of zero bytes (blank rows), so fifty seasons of archives cost no disk.
#pragma once

#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <initializer_list>
#include <unistd.h>

#include "core/state.h"
#include "race/archive.h"

// The fields the archive readers and a load check, set to values the game could hold; the rest of
// the row is left as it is.
inline void make_row_sound(runner_record& r) {
    r.pace_quadratic = 1.5e-6;
    r.pace_linear = 0.16;
    r.base_speed = 1600;
    r.training_target = TARGET_ROAD_23KM;
    r.condition = 80;
    for (int32_t* trait : {&r.recovery, &r.stability, &r.willpower, &r.charisma, &r.wind_resistance,
                           &r.heat_resistance, &r.cold_resistance, &r.uphill_aptitude,
                           &r.downhill_aptitude, &r.solo_running})
        *trait = 50;
}

struct fixture_record {
    int32_t year = 1;
    int32_t section_count = 6;
    int32_t section_length = 10;              // every section within the count
    int32_t temperature_class = 0;
    int32_t wind_class = 0;
    const runner_record* rows = nullptr;      // rows 0 .. row_count - 1 of the record
    int row_count = 0;
    const university_record* universities = nullptr;   // all 40, or null: a hole
    int32_t course_flag = 0;
};

inline void fixture_write_at(int fd, int64_t offset, const void* data, int64_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = pwrite(fd, p, (size_t)size, (off_t)offset);
        if (n <= 0) return;
        p += n;
        offset += n;
        size -= n;
    }
}

// Writes record k of data/kako/<folder>/<file> (making the folder) and extends the file to
// hold it whole.
inline void write_fixture_record(const archive_kind& kind, int file, int64_t k, const fixture_record& rec) {
    char path[260];
    archive_path(path, sizeof path, kind, file);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const int fd = open(path, O_WRONLY | O_CREAT, 0644);
    if (fd < 0) return;
    const int rows = archive_rows(kind);
    const int64_t size = archive_record_size(rows);
    const int64_t start = k * size;
    if (lseek(fd, 0, SEEK_END) < start + size && ftruncate(fd, (off_t)(start + size)) != 0) {
        close(fd);
        return;
    }
    int32_t head[2] = {rec.year, rec.section_count};
    fixture_write_at(fd, start, head, sizeof head);
    int32_t tail[MAX_SECTIONS + 2] = {};
    for (int s = 0; s < rec.section_count && s < MAX_SECTIONS; ++s) tail[s] = rec.section_length;
    tail[MAX_SECTIONS] = rec.temperature_class;
    tail[MAX_SECTIONS + 1] = rec.wind_class;
    fixture_write_at(fd, start + offsetof(archive_header, section_lengths), tail, sizeof tail);
    const int64_t rows_at = start + (int64_t)sizeof(archive_header);
    if (rec.rows) fixture_write_at(fd, rows_at, rec.rows, (int64_t)rec.row_count * (int64_t)sizeof(runner_record));
    const int64_t unis_at = rows_at + (int64_t)rows * (int64_t)sizeof(runner_record);
    if (rec.universities) fixture_write_at(fd, unis_at, rec.universities, ARCHIVE_UNIVERSITY_BYTES);
    archive_trailer trailer{};
    trailer.new_course_record_flag = rec.course_flag;
    fixture_write_at(fd, unis_at + ARCHIVE_UNIVERSITY_BYTES, &trailer, sizeof trailer);
    close(fd);
}

// Overwrites bytes of record k at offset within the record (a field of the test's choosing).
inline void damage_fixture_record(const archive_kind& kind, int file, int64_t k, int64_t offset,
                                  const void* bytes, int64_t size) {
    char path[260];
    archive_path(path, sizeof path, kind, file);
    const int fd = open(path, O_WRONLY);
    if (fd < 0) return;
    fixture_write_at(fd, k * archive_record_size(archive_rows(kind)) + offset, bytes, size);
    close(fd);
}

// Byte offsets within a record, for damaging one field.
inline int64_t fixture_row_offset(const archive_kind& kind, int row) {
    (void)kind;
    return (int64_t)sizeof(archive_header) + (int64_t)row * (int64_t)sizeof(runner_record);
}
// rows: the record's row count, given because it depends on the compact setting of the moment.
inline int64_t fixture_university_offset(int rows, int u) {
    return (int64_t)sizeof(archive_header) + (int64_t)rows * (int64_t)sizeof(runner_record) +
           (int64_t)u * (int64_t)sizeof(university_record);
}
