#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"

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

// Makes a rename durable: the folder entry is synced too.
static void sync_folder_of(const char* path) {
    char folder[512];
    snprintf(folder, sizeof folder, "%s", path);
    char* slash = strrchr(folder, '/');
    if (slash)
        *slash = '\0';
    else
        snprintf(folder, sizeof folder, ".");
    int fd = open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

static bool same_folder(const char* a, const char* b) {
    const char* slash_a = strrchr(a, '/');
    const char* slash_b = strrchr(b, '/');
    size_t length_a = slash_a ? slash_a - a : 0, length_b = slash_b ? slash_b - b : 0;
    return length_a == length_b && memcmp(a, b, length_a) == 0;
}

// ---- atomic replacement ---------------------------------------------------------------------

int atomic_file_open(atomic_file* file, const char* path) {
    file->fd = -1;
    file->failed = 1;
    file->prepared = 0;
    file->temporary[0] = '\0';
    if (snprintf(file->path, sizeof file->path, "%s", path) >= (int)sizeof file->path) return 0;
    snprintf(file->temporary, sizeof file->temporary, "%s.tmp", path);
    file->fd = open(file->temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file->fd < 0) return 0;
    file->failed = 0;
    return 1;
}

int atomic_file_write(atomic_file* file, const void* data, size_t size) {
    if (file->failed || file->prepared) return 0;
    if (!write_all(file->fd, data, size)) file->failed = 1;
    return !file->failed;
}

void atomic_file_abandon(atomic_file* file) {
    if (file->fd >= 0) close(file->fd);
    file->fd = -1;
    if (file->temporary[0]) unlink(file->temporary);
    file->failed = 1;
}

int atomic_file_prepare(atomic_file* file) {
    if (file->prepared) return 1;
    if (file->failed) {
        atomic_file_abandon(file);
        return 0;
    }
    bool ok = fsync(file->fd) == 0;
    ok = close(file->fd) == 0 && ok;
    file->fd = -1;
    if (!ok) {
        atomic_file_abandon(file);
        return 0;
    }
    file->prepared = 1;
    return 1;
}

int atomic_file_commit(atomic_file* file) { return atomic_files_commit(&file, 1); }

int atomic_files_commit(atomic_file* const* files, int count) {
    bool ok = true;
    for (int i = 0; i < count; i++) ok = atomic_file_prepare(files[i]) && ok;
    for (int i = 0; i < count && ok; i++) {
        if (rename(files[i]->temporary, files[i]->path) != 0) {
            atomic_file_abandon(files[i]);
            ok = false;
        } else {
            files[i]->temporary[0] = '\0';
        }
    }
    for (int i = 0; i < count; i++) {
        if (!ok) {
            int failed = files[i]->failed;  // tells the caller which file it was
            atomic_file_abandon(files[i]);
            files[i]->failed = failed;
        }
        // One sync of a folder makes every rename in it durable.
        else if (i == 0 || !same_folder(files[i]->path, files[i - 1]->path))
            sync_folder_of(files[i]->path);
    }
    return ok ? 1 : 0;
}

int write_blocks_atomically(const char* path, const file_block* blocks, int count) {
    atomic_file file;
    if (!atomic_file_open(&file, path)) return 0;
    for (int i = 0; i < count; i++)
        if (!atomic_file_write(&file, blocks[i].data, blocks[i].size)) break;
    return atomic_file_commit(&file);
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
    if (fstat(fd, &st) != 0) {
        close(fd);
        return 0;
    }
    bool ok = true;
    for (int i = 0; i < count && ok; i++) ok = write_all(fd, blocks[i].data, blocks[i].size);
    ok = ok && fsync(fd) == 0;
    if (!ok && ftruncate(fd, st.st_size) == 0) fsync(fd);  // what stood before stays
    ok = close(fd) == 0 && ok;
    return ok ? 1 : 0;
}

int append_file_checked(const char* path, const void* data, size_t size) {
    file_block block = {data, size};
    return append_blocks_checked(path, &block, 1);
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
        const size_t chunk = bytes > (1 << 30) ? (size_t)1 << 30 : (size_t)bytes;
        const ssize_t n = pread(fd, p, chunk, (off_t)offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        p += n;
        offset += n;
        bytes -= n;
    }
    return 1;
}

// ---- messages ------------------------------------------------------------------------------------

static void show_file_failure(const char* name, const char* what) {
    plat_clear_screen();
    plat_draw_formatted(100, 100, grey(), font_normal, "%s%s", name, what);
    plat_flip_screen();
    plat_wait_key();
}

void show_read_failure(const char* name) { show_file_failure(name, "の読み込みに失敗"); }
void show_write_failure(const char* name) { show_file_failure(name, "の書き込みに失敗"); }
