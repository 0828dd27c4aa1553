#include "core/graduate_archive.h"

#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/record_ranges.h"
#include "core/state.h"
#include "plat.h"

constexpr int64_t ROW_BYTES = (int64_t)sizeof(runner_record);

static bool read_at(int fd, int64_t offset, void* out, int64_t bytes) {
    return read_file_at(fd, offset, out, bytes) == 1;
}

// The university and graduation year of row i (two neighbouring fields, read as one).
struct row_key {
    int32_t university;
    int32_t year;
};
static_assert(offsetof(runner_record, graduation_year) == offsetof(runner_record, university) + 4);

static bool read_key(int fd, int64_t i, row_key* key) {
    return read_at(fd, i * ROW_BYTES + (int64_t)offsetof(runner_record, university), key, sizeof *key);
}

// The first row whose graduation year is at least year.
static int64_t first_row_of(int fd, int64_t rows, int year) {
    int64_t low = 0, high = rows;
    while (low < high) {
        const int64_t middle = low + (high - low) / 2;
        row_key key;
        if (!read_key(fd, middle, &key)) return rows;
        if (key.year < year) low = middle + 1;
        else high = middle;
    }
    return low;
}

// The page and its buffer are saved, and the save refuses a row the game could not have written:
// such a row is left out and the buffer blanked.
static bool read_sound_row(int fd, int64_t i) {
    if (read_at(fd, i * ROW_BYTES, &graduate_read_buffer, ROW_BYTES)) {
        end_texts_in_fields(graduate_read_buffer);
        if (runner_in_range(graduate_read_buffer, 0)) return true;
    }
    graduate_read_buffer = blank_runner;
    return false;
}

// Rows between two pumps of the window's messages while the year is read.
constexpr int64_t ROWS_A_PUMP = 64;

int read_graduates(int university, int year, runner_record* out, int capacity) {
    const int fd = open(GRADUATE_ARCHIVE_PATH, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st;
    const int64_t rows = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? (int64_t)st.st_size / ROW_BYTES : 0;
    int found = 0;
    for (int64_t i = first_row_of(fd, rows, year); i < rows && found < capacity; ++i) {
        row_key key;
        if (!read_key(fd, i, &key) || key.year != year) break;
        if (key.university == university && read_sound_row(fd, i)) out[found++] = graduate_read_buffer;
        if ((i + 1) % ROWS_A_PUMP == 0 && plat_process_messages() == -1) {
            close(fd);
            game_mode = MODE_QUIT;
            return -1;
        }
    }
    close(fd);
    return found;
}
