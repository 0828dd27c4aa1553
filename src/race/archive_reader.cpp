/*
 * Reads race-archive records back from last.dat and all.dat, where records are fixed-size blocks
 * counted from the file size, and checks each part against the same rules the writer applies. A
 * matching record is loaded into the archive copies: runners_snapshot, universities_snapshot and
 * the archive_ course, weather and flag globals. An archive_reader holds the open descriptor, the
 * kind, the row count under the current compact_archive and the count of whole records.
 * open_archive_reader comes before every read, and close_archive_reader resets the reader. The
 * screen look-ups use last.dat for year 0 and scan all.dat for any other year, showing a not-found
 * page or a read failure.
 */
#include "race/archive_reader.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/record_ranges.h"
#include "core/state.h"
#include "plat.h"
#include "race/archive_checks.h"
#include "ui/message_page.h"

// ---- layout of one record -----------------------------------------------------------------

constexpr int64_t ROW_BYTES = (int64_t)sizeof(runner_record);
// Offsets inside a record, per the header's static_asserts: the count sits at 4 and the lengths at
// 48008. The lengths are followed directly by temperature class (48088) and wind class (48092), so
// one read takes all three.
constexpr int64_t SECTION_COUNT_AT = offsetof(archive_header, section_count);
constexpr int64_t SECTION_LENGTHS_AT = offsetof(archive_header, section_lengths);

// Records have no separator, so record k starts at k * record_size. Rows follow the 48096-byte
// header, universities follow rows * ROW_BYTES, and the trailer follows ARCHIVE_UNIVERSITY_BYTES.
static int64_t record_start(const archive_reader& r, int64_t k) { return k * r.record_size; }
static int64_t rows_start(const archive_reader& r, int64_t k) {
    return record_start(r, k) + (int64_t)sizeof(archive_header);
}
static int64_t universities_start(const archive_reader& r, int64_t k) {
    return rows_start(r, k) + r.rows * ROW_BYTES;
}
static int64_t trailer_start(const archive_reader& r, int64_t k) {
    return universities_start(r, k) + ARCHIVE_UNIVERSITY_BYTES;
}

// ---- the open file ------------------------------------------------------------------------

int open_archive_reader(archive_reader* reader, const archive_kind& kind, int file) {
    char path[260];
    archive_path(path, sizeof path, kind, file);
    *reader = archive_reader{};
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st;
    // A failed fstat or a file that is not a regular file counts as zero bytes: it opens but holds
    // no records.
    const int64_t bytes = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? (int64_t)st.st_size : 0;
    reader->fd = fd;
    reader->kind = &kind;
    // Rows follow the current compact_archive setting, so the record size used here is the one
    // that setting gives.
    reader->rows = archive_rows(kind);
    reader->record_size = archive_record_size(reader->rows);
    // Integer division drops a torn tail. For example, a file of two and a half records gives
    // records = 2, and the partial third is never addressed.
    reader->records = bytes / reader->record_size;
    return 1;
}

void close_archive_reader(archive_reader* reader) {
    if (reader->fd >= 0) close(reader->fd);
    *reader = archive_reader{};
}

// Every read checks this first, so a closed reader, a negative k or a k past the last whole record
// reads nothing.
static bool has_record(const archive_reader& r, int64_t k) { return r.fd >= 0 && k >= 0 && k < r.records; }

static bool read_at(const archive_reader& r, int64_t offset, void* out, int64_t bytes) {
    // Only an answer of 1 from read_file_at counts as success.
    return read_file_at(r.fd, offset, out, bytes) == 1;
}

// ---- what a sound record holds ------------------------------------------------------------

// The course, weather and flags, read from their offsets alone.
int archive_record_is_sound(const archive_reader& r, int64_t k) {
    if (!has_record(r, k)) return 0;
    int32_t count;
    // tail[MAX_SECTIONS] and tail[MAX_SECTIONS + 1] are the temperature and wind class that follow
    // the lengths in the header.
    int32_t tail[MAX_SECTIONS + 2];   // section lengths, temperature and wind class
    archive_trailer trailer;
    const bool read = read_at(r, record_start(r, k) + SECTION_COUNT_AT, &count, 4) &&
                      read_at(r, record_start(r, k) + SECTION_LENGTHS_AT, tail, sizeof tail) &&
                      read_at(r, trailer_start(r, k), &trailer, sizeof trailer);
    // Elevation steps, rows and universities are not checked here; read_header, read_rows and
    // read_universities check those.
    return read && archive_course_is_sound(*r.kind, count, tail) &&
                   archive_weather_is_sound(tail[MAX_SECTIONS], tail[MAX_SECTIONS + 1]) &&
                   archive_trailer_is_sound(trailer)
               ? 1
               : 0;
}

// ---- small reads --------------------------------------------------------------------------

int read_archive_year(const archive_reader& r, int64_t k, int32_t* year) {
    return has_record(r, k) && read_at(r, record_start(r, k), year, 4) ? 1 : 0;
}

int read_archive_university_bytes(const archive_reader& r, int64_t k, int u, int64_t offset,
                                  void* out, int64_t size) {
    // The requested bytes must lie inside one university_record, which lets a caller read a single
    // field of university u without reading the rest.
    if (!has_record(r, k) || u < 0 || u >= UNIVERSITY_COUNT || offset < 0 || size < 0 ||
        offset + size > (int64_t)sizeof(university_record))
        return 0;
    const int64_t at = universities_start(r, k) + u * (int64_t)sizeof(university_record) + offset;
    return read_at(r, at, out, size) ? 1 : 0;
}

int read_archive_trailer_at(const archive_reader& r, int64_t k, archive_trailer* trailer) {
    // The trailer is filled before it is checked, so on an answer of 0 it may still hold the bytes
    // that were read.
    return has_record(r, k) && read_at(r, trailer_start(r, k), trailer, sizeof *trailer) &&
                   archive_trailer_is_sound(*trailer)
               ? 1
               : 0;
}

// ---- whole records ------------------------------------------------------------------------

// A row that shows nothing of a runner: what a compact record leaves after its entrants.
static bool row_is_blank(const runner_record& r) {
    // Only these four fields decide blankness.
    return r.grade == 0 && r.serial_id == 0 && r.university == 0 && r.name[0] == 0;
}

// Rows from first on become blank rows; only those still holding something are rewritten, so a
// look-up after a look-up of the same kind touches no more than its own K rows.
static void blank_rows_from(runner_record* rows, int first) {
    // rows must hold RUNNER_COUNT entries.
    for (int i = first; i < RUNNER_COUNT; ++i)
        if (!row_is_blank(rows[i])) rows[i] = blank_runner;
}

static bool rows_are_sound(runner_record* rows, int count) {
    for (int i = 0; i < count; ++i) {
        // Each row passes through end_texts_in_fields before its range check. The first unsound
        // row stops the loop, and the rows after it are left unprocessed.
        end_texts_in_fields(rows[i]);
        if (!archive_row_is_sound(rows[i])) return false;
    }
    return true;
}

static bool read_rows(const archive_reader& r, int64_t k, runner_record* rows) {
    // A full record is read straight into the target. On any failure all RUNNER_COUNT rows are
    // blanked, so the target never keeps a partial record.
    if (r.rows == RUNNER_COUNT) {
        if (read_at(r, rows_start(r, k), rows, RUNNER_COUNT * ROW_BYTES) && rows_are_sound(rows, RUNNER_COUNT))
            return true;
        blank_rows_from(rows, 0);
        return false;
    }
    // Compact: through the staging rows, so a damaged record leaves the target as it was.
    runner_record* staging = r.kind->staging;
    // Here r.rows is the kind's compact_rows, since archive_rows gives that whenever it is not
    // RUNNER_COUNT.
    if (!read_at(r, rows_start(r, k), staging, r.rows * ROW_BYTES) || !rows_are_sound(staging, r.rows))
        return false;
    memcpy(rows, staging, (size_t)(r.rows * ROW_BYTES));
    // Rows from K to the end are cleared, so rows from an earlier, longer record do not remain.
    blank_rows_from(rows, r.rows);
    return true;
}

static bool read_header(const archive_reader& r, int64_t k, archive_header* header) {
    return read_at(r, record_start(r, k), header, sizeof *header) &&
           archive_course_is_sound(*r.kind, header->section_count, header->section_lengths) &&
           course_rises_in_range(header->elevation_steps, MAX_SECTIONS, MAX_STEPS) &&
           archive_weather_is_sound(header->temperature_class, header->wind_class);
}

// Into staging, so a damaged record leaves the target as it was.
static university_record university_staging[UNIVERSITY_COUNT];

static bool read_universities(const archive_reader& r, int64_t k) {
    // All UNIVERSITY_COUNT records go into the static staging. The caller's table is untouched
    // until read_archive_record_at copies them over.
    if (!read_at(r, universities_start(r, k), university_staging, ARCHIVE_UNIVERSITY_BYTES)) return false;
    for (university_record& u : university_staging) {
        end_texts_in_fields(u);
        if (!university_in_range(u)) return false;
    }
    return true;
}

int read_archive_record_at(const archive_reader& r, int64_t k, archive_header* header,
                           runner_record* rows, university_record* unis, archive_trailer* trailer) {
    // Order of steps: the offset-only check first, then header and trailer straight into their
    // targets, then universities to staging, then rows. A failure after the header or trailer step
    // leaves those targets already overwritten.
    if (!has_record(r, k)) return 0;
    // Checked before anything is written to the targets.
    if (!archive_record_is_sound(r, k)) return 0;
    if (header && !read_header(r, k, header)) return 0;
    if (trailer && !read_archive_trailer_at(r, k, trailer)) return 0;
    if (unis && !read_universities(r, k)) return 0;
    if (rows && !read_rows(r, k, rows)) return 0;
    // Universities are copied only after the rows have read back sound.
    if (unis) memcpy(unis, university_staging, sizeof university_staging);
    return 1;
}

// Answers -1 when the file cannot be opened, which is distinct from an open file with 0 records.
int64_t archive_record_count(const archive_kind& kind, int file) {
    archive_reader r;
    if (!open_archive_reader(&r, kind, file)) return -1;
    const int64_t records = r.records;
    close_archive_reader(&r);
    return records;
}

int read_archive_record(const archive_kind& kind, int file, int64_t k, archive_header* header,
                        runner_record* rows, university_record* unis, archive_trailer* trailer) {
    archive_reader r;
    if (!open_archive_reader(&r, kind, file)) return 0;
    const int ok = read_archive_record_at(r, k, header, rows, unis, trailer);
    close_archive_reader(&r);
    return ok;
}

int read_archive_trailer(const archive_kind& kind, int file, int64_t k, archive_trailer* trailer) {
    archive_reader r;
    if (!open_archive_reader(&r, kind, file)) return 0;
    const int ok = read_archive_trailer_at(r, k, trailer);
    close_archive_reader(&r);
    return ok;
}

// ---- the archive copies -------------------------------------------------------------------

static archive_header snapshot_header;   // 48 KB: kept out of the stack

int load_archive_snapshot_at(const archive_reader& r, int64_t k) {
    archive_trailer trailer;
    // The scalar archive_ globals below change only after the whole record has read back sound.
    if (!read_archive_record_at(r, k, &snapshot_header, runners_snapshot, universities_snapshot, &trailer))
        return 0;
    archive_year = snapshot_header.year;
    archive_section_count = snapshot_header.section_count;
    memcpy(archive_elevation_steps, snapshot_header.elevation_steps, sizeof archive_elevation_steps);
    memcpy(archive_section_lengths, snapshot_header.section_lengths, sizeof archive_section_lengths);
    archive_temperature_class = snapshot_header.temperature_class;
    archive_wind_class = snapshot_header.wind_class;
    archive_new_course_record_flag = trailer.new_course_record_flag;
    memcpy(archive_new_section_record_flags, trailer.new_section_record_flags,
           sizeof archive_new_section_record_flags);
    return 1;
}

int load_archive_snapshot(const archive_kind& kind, int file, int64_t k) {
    archive_reader r;
    if (!open_archive_reader(&r, kind, file)) return 0;
    const int ok = load_archive_snapshot_at(r, k);
    close_archive_reader(&r);
    return ok;
}

// ---- the look-ups of the screens ----------------------------------------------------------

const archive_kind* archive_kind_of_race(int race_id) {
    // Races without an archive kind here give nullptr.
    switch (race_id) {
    case RACE_NEW_YEAR_EKIDEN: return &archive_kinds[ARCHIVE_NEW_YEAR_EKIDEN];
    case RACE_OCTOBER_EKIDEN: return &archive_kinds[ARCHIVE_OCTOBER_EKIDEN];
    case RACE_NOVEMBER_EKIDEN: return &archive_kinds[ARCHIVE_NOVEMBER_EKIDEN];
    case RACE_NEW_YEAR_QUALIFIER: return &archive_kinds[ARCHIVE_NEW_YEAR_QUALIFIER];
    case RACE_NOVEMBER_QUALIFIER: return &archive_kinds[ARCHIVE_NOVEMBER_QUALIFIER];
    default: return nullptr;
    }
}

static void show_not_found() {
    show_message_page({{240, 372, "データが見つかりません。Hit Any Key"}}, WAIT_KEY);
}

// Besides showing the failure, this sets game_mode to MODE_QUIT, so the caller receives
// ARCHIVE_LOOKUP_QUIT.
static archive_lookup fail_to_open(const archive_kind& kind, int file) {
    char path[260];
    archive_path(path, sizeof path, kind, file);
    show_read_failure(path);
    game_mode = MODE_QUIT;
    return ARCHIVE_LOOKUP_QUIT;
}

static void draw_search_notice() {
    plat_clear_screen();
    plat_draw_text(240, 372, "走り込み中です…", grey(), font_normal);
    plat_flip_screen();
}

// The first sound record of the year; the pump runs after every record that is not it.
static archive_lookup find_year(const archive_reader& r, int year) {
    for (int64_t k = 0; k < r.records; ++k) {
        int32_t record_year = 0;
        // A failed year read ends the scan, and the answer is not found.
        if (!read_archive_year(r, k, &record_year)) break;
        // A record of the right year that is not yet past, or that fails to load, is passed over,
        // so a later record with the same year can still match.
        if (record_year == year && archive_year_is_past(*r.kind, record_year) && load_archive_snapshot_at(r, k))
            return ARCHIVE_LOOKUP_FOUND;
        // Messages are pumped between records, so a long scan of all.dat stays responsive. An
        // answer of -1 quits.
        if (plat_process_messages() == -1) {
            game_mode = MODE_QUIT;
            return ARCHIVE_LOOKUP_QUIT;
        }
    }
    return ARCHIVE_LOOKUP_NOT_FOUND;
}

// The latest race run by the current date: last.dat, or after a game resumed from an older
// save, the latest such record of all.dat until the race is run again.
static int load_latest_past_race(const archive_kind& kind, const archive_reader& last) {
    int32_t year = 0;
    // An empty or unreadable last.dat answers 0 without consulting all.dat.
    if (!read_archive_year(last, 0, &year)) return 0;
    if (archive_year_is_past(kind, year)) return load_archive_snapshot_at(last, 0);
    archive_reader all;
    if (!open_archive_reader(&all, kind, ARCHIVE_ALL)) return 0;
    int loaded = 0;
    // The scan runs from the newest record back, so the latest past race wins. For example, with
    // years 2001, 2002 and 2003 stored and 2003 not yet run, record 1 (2002) is loaded.
    for (int64_t k = all.records - 1; k >= 0 && !loaded; --k)
        loaded = read_archive_year(all, k, &year) && archive_year_is_past(kind, year) && load_archive_snapshot_at(all, k);
    close_archive_reader(&all);
    return loaded;
}

archive_lookup read_race_archive(const archive_kind& kind, int year) {
    archive_reader r;
    // Year 0 asks for the latest race; any other year is searched in all.dat.
    const int file = year == 0 ? ARCHIVE_LAST : ARCHIVE_ALL;
    if (!open_archive_reader(&r, kind, file)) return fail_to_open(kind, file);
    archive_lookup found;
    if (year == 0) {
        found = load_latest_past_race(kind, r) ? ARCHIVE_LOOKUP_FOUND : ARCHIVE_LOOKUP_NOT_FOUND;
    } else {
        draw_search_notice();
        found = find_year(r, year);
    }
    close_archive_reader(&r);
    // Only not-found shows this page; the quit answer has either already shown a failure or comes
    // from the message pump.
    if (found == ARCHIVE_LOOKUP_NOT_FOUND) show_not_found();
    return found;
}

int load_last_race_archive(int race_id) {
    const archive_kind* kind = archive_kind_of_race(race_id);
    archive_reader last;
    if (kind && open_archive_reader(&last, *kind, ARCHIVE_LAST)) {
        const int loaded = load_latest_past_race(*kind, last);
        close_archive_reader(&last);
        if (loaded) return 1;
    }
    // With no kind for race_id, the failure names the data/kako folder. Unlike fail_to_open, this
    // path does not change game_mode.
    char path[260] = "data/kako";
    if (kind) archive_path(path, sizeof path, *kind, ARCHIVE_LAST);
    show_read_failure(path);
    return 0;
}
