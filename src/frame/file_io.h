// Checked file writes shared by every subsystem, and the on-screen report of a failed file.
#pragma once

#include <cstddef>

struct file_block {
    const void* data;
    size_t size;
};

// Replaces path with the blocks, written back to back: a temporary file beside it is written,
// flushed, synced and renamed over the old one, so a failed write leaves the old file whole.
// 1 on success, 0 on failure (the temporary file is removed).
int write_blocks_atomically(const char* path, const file_block* blocks, int count);
int write_file_atomically(const char* path, const void* data, size_t size);

// Appends data to path (creating it). On a failed or short write the file is cut back to its
// old size. 1 on success, 0 on failure.
int append_file_checked(const char* path, const void* data, size_t size);

// The size of a file in bytes, or -1 when it cannot be opened.
long long file_size_of(const char* path);

// "<name>の読み込みに失敗" / "<name>の書き込みに失敗" at (100, 100) in grey, then a key.
// name is the file name as the player should read it (CP932). The caller decides what follows.
void show_read_failure(const char* name);
void show_write_failure(const char* name);
