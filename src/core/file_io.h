// Checked file writes shared by every subsystem, and the on-screen report of a failed file.
#pragma once

#include <cstddef>
#include <cstdint>

struct file_block {
    const void* data;
    size_t size;
};

// Replaces path with the blocks, written back to back: a temporary file beside it is written,
// flushed, synced and renamed over the old one, so a failed write leaves the old file whole.
// 1 on success, 0 on failure (the temporary file is removed).
int write_blocks_atomically(const char* path, const file_block* blocks, int count);
int write_file_atomically(const char* path, const void* data, size_t size);

// The same in steps, for writers that stream their data or must make several files durable
// before any of them replaces its old one: open, write (a failure sticks), prepare (sync and
// close the temporary file), commit (rename it over path). abandon drops the temporary file
// at any point; until commit the old file is untouched.
struct atomic_file {
    int fd;
    int failed;
    int prepared;
    char path[512];
    char temporary[520];
};
int atomic_file_open(atomic_file* file, const char* path);                   // 1, or 0
int atomic_file_write(atomic_file* file, const void* data, size_t size);     // 1, or 0
int atomic_file_prepare(atomic_file* file);                                  // 1, or 0
int atomic_file_commit(atomic_file* file);                                   // 1, or 0
void atomic_file_abandon(atomic_file* file);
// Commits files that belong together: every one is synced before any is renamed, and none is
// renamed when one of them failed (then every temporary file is removed, and failed is 1
// on the files that failed and 0 on the others). 1, or 0.
int atomic_files_commit(atomic_file* const* files, int count);

// Appends data to path (creating it) and syncs it. On a failed or short write the file is cut
// back to its old size, so a file of fixed-size records never keeps a torn one.
// 1 on success, 0 on failure.
int append_file_checked(const char* path, const void* data, size_t size);
int append_blocks_checked(const char* path, const file_block* blocks, int count);

// The size of a file in bytes, or -1 when it cannot be opened.
long long file_size_of(const char* path);

// 1 when path is a file of exactly size bytes and all of them were read into data; 0
// otherwise (data may then be partly overwritten: read into a staging copy when the target
// must stay as it was).
int read_file_exact(const char* path, void* data, size_t size);

// Reads bytes from offset of an open file descriptor (64-bit offsets; interrupted reads are
// taken up again). 1 when every byte was read.
int read_file_at(int fd, int64_t offset, void* data, int64_t bytes);

// "<name>の読み込みに失敗" / "<name>の書き込みに失敗" at (100, 100) in grey, then a key.
// name is the file name as the player should read it (CP932). The caller decides what follows.
void show_read_failure(const char* name);
void show_write_failure(const char* name);
