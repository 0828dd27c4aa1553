// save_game and load_game against a plain sequential write (with fsync) and read of the same
// number of bytes, in the same folder, side by side in one run: the load with the file's pages
// in the page cache (warm) and dropped from it before each read (cold). Each round saves anew,
// so every load reads a file the game has just written, as a continue after a save does.
// Prints the medians and the ratios.
//   bench_save_load [folder]      (default: a fresh folder under /tmp)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "core/save_file.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "headless.h"
#include "support/saved_game.h"

namespace {

constexpr size_t TOTAL_BYTES = SAVE_FILE_BYTES + SAVE2_FILE_BYTES;
char plain_buffer[TOTAL_BYTES];

double seconds_of(void (*run)()) {
    auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void plain_write() {
    int fd = open("plain.dat", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    for (size_t done = 0; done < TOTAL_BYTES;) {
        ssize_t n = write(fd, plain_buffer + done, TOTAL_BYTES - done);
        if (n <= 0) abort();
        done += n;
    }
    fsync(fd);
    close(fd);
}

void plain_read() {
    int fd = open("plain.dat", O_RDONLY);
    for (size_t done = 0; done < TOTAL_BYTES;) {
        ssize_t n = read(fd, plain_buffer + done, TOTAL_BYTES - done);
        if (n <= 0) abort();
        done += n;
    }
    close(fd);
}

void timed_save() {
    if (!save_game()) abort();
}
void timed_load() {
    if (!load_game()) abort();
}

// Drops a file's pages from the page cache (they are clean after the fsync of its write).
void drop_cached_pages(const char* path) {
    int fd = open(path, O_RDONLY);
    if (fd < 0) abort();
    fdatasync(fd);
    posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    close(fd);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void print_ratio(const char* what, double game, const char* reference, double plain) {
    printf("%-18s %8.1f ms   %-20s %8.1f ms   ratio %.2f\n", what, game * 1e3, reference,
           plain * 1e3, game / plain);
}

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/tollibrae_bench_XXXXXX";
    std::filesystem::path folder = argc > 1 ? argv[1] : mkdtemp(pattern);
    std::filesystem::create_directories(folder / "save");
    std::filesystem::create_directories(folder / "settei");
    std::filesystem::current_path(folder);
    headless_reset();
    read_balance_settings();   // as at start-up: the load reads the coach rating's file
    fill_saved_game();
    memset(plain_buffer, 3, sizeof plain_buffer);

    const int rounds = 7;
    std::vector<double> save, write, load, read, cold_load, cold_read;
    for (int i = 0; i < rounds; i++) {
        save.push_back(seconds_of(timed_save));
        write.push_back(seconds_of(plain_write));
        load.push_back(seconds_of(timed_load));
        read.push_back(seconds_of(plain_read));
        drop_cached_pages("save/save.dat");
        drop_cached_pages("save/save2.dat");
        cold_load.push_back(seconds_of(timed_load));
        drop_cached_pages("plain.dat");
        cold_read.push_back(seconds_of(plain_read));
    }
    printf("bytes per save      %zu\n", TOTAL_BYTES);
    print_ratio("save_game", median(save), "plain write + fsync", median(write));
    print_ratio("load_game (warm)", median(load), "plain read (warm)", median(read));
    print_ratio("load_game (cold)", median(cold_load), "plain read (cold)", median(cold_read));
    if (argc <= 1) std::filesystem::remove_all(folder);
    return 0;
}
