// Checked file writes shared by every subsystem, and the on-screen report of a failed file.
#pragma once

#include <cstddef>
#include <cstdint>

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
// Removes the temporary file that an interrupted replacement of path left beside it.
void remove_temporary_of(const char* path);

// Appends data to path (creating it) and syncs it. On a failed or short write the file is cut
// back to its old size, so a file of fixed-size records never keeps a torn one.
// 1 on success, 0 on failure.
int append_file_checked(const char* path, const void* data, size_t size);
int append_blocks_checked(const char* path, const file_block* blocks, int count);

// A file of fixed-size records that stand in the order of a key: the key_count int32 values
// (1 to 3) from key_offset in each record, compared in that order.
struct keyed_records {
    long long record_size;
    int key_offset;
    int key_count;
};
// Appends records whose key is key (the blocks hold whole records back to back). Records at
// the end of the file whose key is not below it are dropped first: a crash cut off the run
// that wrote them before it was saved, and the run is being played again from that save, so
// the file keeps each key once, as an uninterrupted run leaves it. A torn record at the end is
// cut off as well. A failed append is cut back as append_blocks_checked does. 1, or 0.
int append_keyed_records(const char* path, const keyed_records& format, const int32_t* key,
                         const file_block* blocks, int count);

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
// The same, with a line below that says why.
void show_write_failure_because(const char* name, const char* reason);
