// Checked file writes shared by every subsystem, and the on-screen report of a failed file.
#pragma once

#include <cstddef>

struct file_block {
    const void* data;
    size_t size;
};

// Creates or empties path, writes the blocks back to back and syncs the file to disk. On a
// failure the file is removed. 1 on success, 0 on failure.
int write_blocks_durably(const char* path, const file_block* blocks, int count);
// Syncs a folder, so that the renames and new files in it are on disk. 1, or 0.
int sync_folder(const char* folder);

// Replaces path with the blocks, written back to back: a temporary file beside it is written,
// flushed, synced and renamed over the old one, so a failed write leaves the old file whole.
// 1 on success, 0 on failure (the temporary file is removed).
int write_blocks_atomically(const char* path, const file_block* blocks, int count);
int write_file_atomically(const char* path, const void* data, size_t size);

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

// "<name>の読み込みに失敗" / "<name>の書き込みに失敗" at (100, 100) in grey, then a key.
// name is the file name as the player should read it (CP932). The caller decides what follows.
void show_read_failure(const char* name);
void show_write_failure(const char* name);
