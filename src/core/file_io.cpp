/*
 * Writes, appends and reads whole files through POSIX descriptors, each write checked to its last
 * byte and synced. write_blocks_durably is the base step: write_blocks_atomically runs it on a
 * ".tmp" file beside the target and renames that file over the target. The append functions record
 * the file's size first and cut back to it when the append fails. append_keyed_records first trims
 * trailing records whose key is not below the new key. The failure screens draw one message and
 * wait for a key.
 */
#include "core/file_io.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"

// write may take fewer bytes than asked, so the loop goes on from where the last call stopped. A
// zero or negative answer, including an interrupted call, ends it with false.
static bool write_all(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= (size_t)n;
    }
    return true;
}

int sync_folder(const char* folder) {
    int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return 0;
    bool ok = fsync(fd) == 0;
    close(fd);
    return ok ? 1 : 0;
}

// The folder of path ("." for a bare name), for the sync that makes a rename in it durable.
static void sync_folder_of(const char* path) {
    char folder[512];
    snprintf(folder, sizeof folder, "%s", path);
    char* slash = strrchr(folder, '/');
    if (slash)
        *slash = '\0';
    else
        snprintf(folder, sizeof folder, ".");
    sync_folder(folder);
}

int write_blocks_durably(const char* path, const file_block* blocks, int count) {
    // O_TRUNC empties an existing file, so only the new blocks remain in it.
    int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return 0;
    bool ok = true;
    for (int i = 0; i < count && ok; i++) ok = write_all(fd, blocks[i].data, blocks[i].size);
    ok = ok && fsync(fd) == 0;
    // close is evaluated before ok, so the descriptor is closed even after a failed write or sync.
    ok = close(fd) == 0 && ok;
    // A failed file is removed rather than left partly written.
    if (!ok) unlink(path);
    return ok ? 1 : 0;
}

// ---- atomic replacement ---------------------------------------------------------------------

// The temporary file a replacement of path is written into.
static bool temporary_path_of(const char* path, char* out, int size) {
    // snprintf answers the length it needed, so "< size" means the name was not cut. In a 520-byte
    // buffer, paths of up to 515 bytes fit (515 + 4 for ".tmp" + the NUL).
    return snprintf(out, size, "%s.tmp", path) < size;
}

void remove_temporary_of(const char* path) {
    char temporary[520];
    if (temporary_path_of(path, temporary, sizeof temporary)) unlink(temporary);
}

int write_blocks_atomically(const char* path, const file_block* blocks, int count) {
    char temporary[520];
    if (!temporary_path_of(path, temporary, sizeof temporary)) return 0;
    // On failure write_blocks_durably has already removed the temporary file.
    if (!write_blocks_durably(temporary, blocks, count)) return 0;
    // rename replaces path in one step, so a reader sees either the old file or the new one.
    if (rename(temporary, path) != 0) {
        unlink(temporary);
        return 0;
    }
    // The folder sync makes the rename durable; its result does not change the answer.
    sync_folder_of(path);
    return 1;
}

int write_file_atomically(const char* path, const void* data, size_t size) {
    file_block block = {data, size};
    return write_blocks_atomically(path, &block, 1);
}

// ---- appending ---------------------------------------------------------------------------------

int append_blocks_checked(const char* path, const file_block* blocks, int count) {
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 0;
    struct stat st;
    // The size before appending is what the file is cut back to if the append fails.
    if (fstat(fd, &st) != 0) {
        close(fd);
        return 0;
    }
    bool ok = true;
    for (int i = 0; i < count && ok; i++) ok = write_all(fd, blocks[i].data, blocks[i].size);
    ok = ok && fsync(fd) == 0;
    if (!ok && ftruncate(fd, st.st_size) == 0) fsync(fd);  // what stood before stays
    // As above, close runs whatever ok is.
    ok = close(fd) == 0 && ok;
    return ok ? 1 : 0;
}

int append_file_checked(const char* path, const void* data, size_t size) {
    file_block block = {data, size};
    return append_blocks_checked(path, &block, 1);
}

// Compares keys field by field in order; the first differing field decides.
static int compare_keys(const int32_t* a, const int32_t* b, int count) {
    for (int i = 0; i < count; i++)
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
    return 0;
}

// Cuts the file back to its whole records that come before key.
static bool drop_records_from(const char* path, const keyed_records& format, const int32_t* key) {
    int fd = open(path, O_RDWR | O_CLOEXEC);
    // A missing file has nothing to drop and counts as success.
    if (fd < 0) return errno == ENOENT;
    struct stat st;
    bool ok = fstat(fd, &st) == 0;
    // Rounds down to whole records: with record_size 100 and a 250-byte file, end is 200 and the
    // torn 50 bytes go.
    off_t end = ok ? st.st_size / format.record_size * format.record_size : 0;
    while (ok && end > 0) {
        // Room for key_count values, which run from 1 to 3.
        int32_t last[3];
        const size_t bytes = sizeof(int32_t) * format.key_count;
        // Looks at the key of the last whole record before end. A failed read, or a key below the
        // new key, stops the trimming there. With key (2024, 3), trailing records keyed (2024, 4)
        // and (2024, 3) are dropped and (2024, 2) stays.
        if (pread(fd, last, bytes, end - format.record_size + format.key_offset) != (ssize_t)bytes ||
            compare_keys(last, key, format.key_count) < 0)
            break;
        end -= format.record_size;
    }
    // The file is truncated and synced only when something was actually cut.
    if (ok && end != st.st_size) ok = ftruncate(fd, end) == 0 && fsync(fd) == 0;
    close(fd);
    return ok;
}

int append_keyed_records(const char* path, const keyed_records& format, const int32_t* key,
                         const file_block* blocks, int count) {
    if (!drop_records_from(path, format, key)) return 0;
    return append_blocks_checked(path, blocks, count);
}

// ---- reading -----------------------------------------------------------------------------------

long long file_size_of(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return -1;
    return (long long)st.st_size;
}

int read_file_exact(const char* path, void* data, size_t size) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) return 0;
    struct stat st;
    // Only a regular file whose size equals size exactly is read.
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (size_t)st.st_size == size;
    char* p = static_cast<char*>(data);
    for (size_t left = size; ok && left > 0;) {
        ssize_t n = read(fd, p, left);
        if (n <= 0) ok = false;
        p += n;
        left -= ok ? (size_t)n : 0;
    }
    close(fd);
    return ok ? 1 : 0;
}

int read_file_at(int fd, int64_t offset, void* data, int64_t bytes) {
    char* p = static_cast<char*>(data);
    while (bytes > 0) {
        // Each pread asks for at most 1 GiB (1 << 30 bytes).
        const size_t chunk = bytes > (1 << 30) ? (size_t)1 << 30 : (size_t)bytes;
        const ssize_t n = pread(fd, p, chunk, (off_t)offset);
        // An interrupted read is retried at the same offset.
        if (n < 0 && errno == EINTR) continue;
        // A read of 0 bytes means the file ended early, and the call answers 0.
        if (n <= 0) return 0;
        p += n;
        offset += n;
        bytes -= n;
    }
    return 1;
}

// ---- messages ------------------------------------------------------------------------------------

static void show_file_failure(const char* name, const char* what, const char* reason = nullptr) {
    plat_clear_screen();
    // The file name and the failure text are drawn as one line.
    plat_draw_formatted(100, 100, grey(), font_normal, "%s%s", name, what);
    if (reason) plat_draw_text(100, 120, reason, grey(), font_normal);
    plat_flip_screen();
    plat_wait_key();
}

void show_read_failure(const char* name) { show_file_failure(name, "の読み込みに失敗"); }
void show_write_failure(const char* name) { show_file_failure(name, "の書き込みに失敗"); }
void show_write_failure_because(const char* name, const char* reason) {
    show_file_failure(name, "の書き込みに失敗", reason);
}
