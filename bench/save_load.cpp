// save_game and load_game against a plain sequential write (with fsync) and read of the same
// number of bytes, in the same folder, in one run. Prints the medians and the two ratios.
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
#include "core/state.h"
#include "headless.h"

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

// A season state that passes the load checks, with every page of the tables touched.
void fill_state() {
    memset(runners, 1, sizeof runners);
    memset(runners_snapshot, 0, sizeof runners_snapshot);
    memset(universities, 2, sizeof universities);
    memset(plain_buffer, 3, sizeof plain_buffer);
    for (int i = 0; i < RUNNER_COUNT; i++) {
        runners[i].university = i % 40;
        runners[i].grade = 1 + i % 4;
        runners[i].speed_grade = runners[i].stamina_grade = 2;
        special_training[i] = 0;
        growth_types[i] = i % 20;
    }
    game_mode = MODE_SEASON;
    season_screen = SCREEN_NEWS;
    current_year = 2;
    current_month = 6;
    current_day = DAY_MIDDLE;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/tollibrae_bench_XXXXXX";
    std::filesystem::path folder = argc > 1 ? argv[1] : mkdtemp(pattern);
    std::filesystem::create_directories(folder / "save");
    std::filesystem::create_directories(folder / "settei");
    std::filesystem::current_path(folder);
    headless_reset();
    fill_state();

    const int rounds = 7;
    std::vector<double> save, write, load, read;
    for (int i = 0; i < rounds; i++) {
        save.push_back(seconds_of(timed_save));
        write.push_back(seconds_of(plain_write));
        load.push_back(seconds_of(timed_load));
        read.push_back(seconds_of(plain_read));
    }
    double s = median(save), w = median(write), l = median(load), r = median(read);
    printf("bytes per save      %zu\n", TOTAL_BYTES);
    printf("save_game           %8.1f ms   plain write + fsync %8.1f ms   ratio %.2f\n", s * 1e3,
           w * 1e3, s / w);
    printf("load_game           %8.1f ms   plain read          %8.1f ms   ratio %.2f\n", l * 1e3,
           r * 1e3, l / r);
    if (argc <= 1) std::filesystem::remove_all(folder);
    return 0;
}
