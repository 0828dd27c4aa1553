/*
 * Replaces files whole through a temporary copy, appends with a cut-back on failure, reads a
 * file's size, and shows a blocking screen for a failed read or write. The atomic writers and the
 * append report 1 or 0 and leave the choice of screen to the caller.
 */
#include "frame/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "frame/state.h"
#include "plat.h"

// write may take fewer bytes than asked, so the loop resumes after each partial write; any
// negative return, an interrupted call included, ends with false.
static bool write_all(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n < 0) return false;
        p += n;
        size -= (size_t)n;
    }
    return true;
}

int write_blocks_atomically(const char* path, const file_block* blocks, int count) {
    char temporary[1024];
    // A path too long for the buffer fails here instead of writing to a truncated temporary name.
    if (snprintf(temporary, sizeof temporary, "%s.tmp", path) >= (int)sizeof temporary) return 0;
    int fd = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return 0;
    bool ok = true;
    for (int i = 0; i < count && ok; i++) ok = write_all(fd, blocks[i].data, blocks[i].size);
    ok = ok && fsync(fd) == 0;
    // close runs even after a failed write, so the descriptor is always released; a failed close
    // also fails the whole write.
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temporary, path) == 0;
    // The rename is the last step, so on any failure the file at path is untouched and only the
    // temporary file is removed.
    if (!ok) unlink(temporary);
    return ok ? 1 : 0;
}

int write_file_atomically(const char* path, const void* data, size_t size) {
    file_block block = {data, size};
    return write_blocks_atomically(path, &block, 1);
}

int append_file_checked(const char* path, const void* data, size_t size) {
    int fd = open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0) return 0;
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        return 0;
    }
    bool ok = write_all(fd, data, size);
    // The file is cut back to the size recorded before writing, removing any partial tail.
    if (!ok && ftruncate(fd, st.st_size) != 0) ok = false;
    ok = close(fd) == 0 && ok;
    // A second cut-back by path after close; its result is discarded and the answer stays 0.
    if (!ok) truncate(path, st.st_size) == 0 || true;
    return ok ? 1 : 0;
}

long long file_size_of(const char* path) {
    struct stat st;
    if (stat(path, &st) != 0) return -1;
    return (long long)st.st_size;
}

// Blocks until a key is pressed.
static void show_file_failure(const char* name, const char* what) {
    plat_clear_screen();
    plat_draw_formatted(100, 100, plat_rgb(200, 200, 200), font_normal, "%s%s", name, what);
    plat_flip_screen();
    plat_wait_key();
}

void show_read_failure(const char* name) { show_file_failure(name, "の読み込みに失敗"); }
void show_write_failure(const char* name) { show_file_failure(name, "の書き込みに失敗"); }
