// Page 21 of the records screen (every ekiden winner, from the archives) and a page change of
// the graduates browser (another university's graduates read from r.dat), after 50 seasons against the
// same after one season. Archives and r.dat are sparse files holding the fields the pages read.
// At the end the medians are printed with their ratios.
#include <benchmark/benchmark.h>

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/graduate_archive.h"
#include "core/state.h"
#include "headless.h"
#include "median_ratios.h"
#include "screens/records_screen.h"
#include "screens/utility_screens.h"
#include "support/archive_fixture.h"

namespace {

// One scratch folder per season count under the system temp directory, e.g. 20 seasons gives
// tollibrae_records_bench_20. make_folder builds it and enter returns to it, so the fixtures and
// the timed draws read the same relative paths.
std::filesystem::path folder_of(int seasons) {
    return std::filesystem::temp_directory_path() / ("tollibrae_records_bench_" + std::to_string(seasons));
}

// Each ekiden of each season won by the last university, so the winner is found last.
void make_ekiden_archives(int seasons) {
    const archive_id kinds[3] = {ARCHIVE_OCTOBER_EKIDEN, ARCHIVE_NOVEMBER_EKIDEN, ARCHIVE_NEW_YEAR_EKIDEN};
    // histories[e] is the byte offset of ekiden e's history inside a university_record and must
    // stay in the same order as kinds. Added to a university's row offset, it reaches the 4-byte
    // value written below.
    const size_t histories[3] = {offsetof(university_record, october_history), offsetof(university_record, november_history),
                                 offsetof(university_record, new_year_history)};
    for (int e = 0; e < 3; ++e) {
        const archive_kind& kind = archive_kinds[kinds[e]];
        for (int season = 1; season <= seasons; ++season) {
            // Records are indexed from 0 while seasons count from 1.
            const int k = season - 1;
            write_fixture_record(kind, ARCHIVE_ALL, k,
                                 {.year = season + (e == 2), .section_count = e == 2 ? 10 : e == 1 ? 8 : 6});
            for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
                // The last university gets 0 and every other university 1, so a scan in university
                // order meets the only 0 at its end.
                const int32_t rank = u == UNIVERSITY_COUNT - 1 ? 0 : 1;
                damage_fixture_record(kind, ARCHIVE_ALL, k, fixture_university_offset(archive_rows(kind), u) + histories[e], &rank, 4);
            }
            const char name[RECORD_NAME_BYTES] = "Winner";
            // The time differs by season, e.g. season 3 gives 18003 s. It is written as an 8-byte
            // double into the winner's team_time.
            const double time = 5 * 3600 + season;
            damage_fixture_record(kind, ARCHIVE_ALL, k, fixture_university_offset(archive_rows(kind), UNIVERSITY_COUNT - 1), name,
                                sizeof name);
            damage_fixture_record(kind, ARCHIVE_ALL, k,
                                fixture_university_offset(archive_rows(kind), UNIVERSITY_COUNT - 1) + histories[e] +
                                    offsetof(event_history, team_time),
                                &time, 8);
        }
    }
}

// 400 graduates a year from year 2, the universities interleaved; only the rows' heads written.
void make_graduates(int years) {
    // open with O_CREAT does not create missing directories, so data/r must exist first.
    std::filesystem::create_directories("data/r");
    const int fd = open(GRADUATE_ARCHIVE_PATH, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int rows = 400 * years;
    // Extends the file to whole records without writing them, e.g. 50 years gives 20000 rows.
    // Everything past each row's first 32 bytes reads as zeros.
    if (fd < 0 || ftruncate(fd, (off_t)rows * (off_t)sizeof(runner_record)) != 0) return;
    for (int i = 0; i < rows; ++i) {
        runner_record head = {};
        snprintf(head.name, sizeof head.name, "G%d", i);
        head.university = i % UNIVERSITY_COUNT;
        // Universities repeat in turn and every 400 rows start a year, e.g. row 401 is year 3.
        head.graduation_year = 2 + i / 400;
        head.grade = 4;
        fixture_write_at(fd, (int64_t)i * (int64_t)sizeof(runner_record), &head, 32);
    }
    close(fd);
}

// Leaves the working directory in this folder, since the writers below use relative paths. main
// restores it at the end.
void make_folder(int seasons) {
    std::filesystem::remove_all(folder_of(seasons));
    std::filesystem::create_directories(folder_of(seasons));
    std::filesystem::current_path(folder_of(seasons));
    // The same value is set again in enter, so the archives are written and read with one setting.
    compact_archive = 1;
    make_ekiden_archives(seasons);
    make_graduates(seasons);
}

// All folders are built before any benchmark runs, so each benchmark must switch back into its
// own.
void enter(int seasons) {
    std::filesystem::current_path(folder_of(seasons));
    headless_reset();
    headless_set_grace_ms(1LL << 40);
    compact_archive = 1;
    game_mode = MODE_SEASON;
    // The year after the last archived season, e.g. 50 seasons gives year 51.
    current_year = seasons + 1;
    current_month = 4;
    current_day = DAY_EARLY;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) snprintf(universities[u].name, 13, "U%d", u);
}

void all_winners(benchmark::State& state, int seasons, int page) {
    enter(seasons);
    records_page = ALL_WINNERS_PAGE;
    // Zero-based: page 2 holds seasons 41-60, of which only 41-50 exist with 50 seasons, hence the
    // 10 rows in main's label.
    all_winners_page = page;
    for (auto _ : state) {
        draw_records_screen();
        // A draw that leaves MODE_SEASON marks the run as an error instead of a valid time.
        if (game_mode != MODE_SEASON) state.SkipWithError("the page ended the game");
    }
}

// Every iteration turns to another university's graduates of the year, so each draw reads
// r.dat again (ten rows found).
void graduates_page_change(benchmark::State& state, int seasons, int year) {
    enter(seasons);
    graduates_year = year;
    graduates_row = 3;
    int turn = 0;
    for (auto _ : state) {
        // Alternates between universities 7 and 8, so each draw shows a university other than the
        // last one.
        graduates_university = 7 + turn++ % 2;
        draw_graduates_screen();
    }
}

}  // namespace

// Nine repetitions with only their aggregates reported; main's ratios read the medians from these.
#define BENCH(name, body)                                  \
    static void name(benchmark::State& s) { body; }        \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)

BENCH(BM_AllWinnersPage1_1Season, all_winners(s, 1, 0));
BENCH(BM_AllWinnersPage1_20Seasons, all_winners(s, 20, 0));
BENCH(BM_AllWinnersPage1_50Seasons, all_winners(s, 50, 0));
BENCH(BM_AllWinnersPage3_50Seasons, all_winners(s, 50, 2));
BENCH(BM_GraduatesPage_1Season, graduates_page_change(s, 1, 2));
BENCH(BM_GraduatesPage_50Seasons_Year2, graduates_page_change(s, 50, 2));
BENCH(BM_GraduatesPage_50Seasons_Year51, graduates_page_change(s, 50, 51));

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const std::filesystem::path start = std::filesystem::current_path();
    // Building the fixtures before RunSpecifiedBenchmarks keeps the file writes out of every
    // timing.
    for (int seasons : {1, 20, 50}) make_folder(seasons);
    median_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("\nmedians (ratio to the reference measured in this run):\n");
    reporter.ratio("page 21, seasons 1-20 of 50 / of 20 (20 rows each)", "BM_AllWinnersPage1_50Seasons",
                   "BM_AllWinnersPage1_20Seasons");
    reporter.ratio("page 21, seasons 1-20 of 20 / of 1 (20 rows / 1)", "BM_AllWinnersPage1_20Seasons",
                   "BM_AllWinnersPage1_1Season");
    reporter.ratio("page 21, seasons 41-60 of 50 / 1-20 of 20 (10 rows / 20)", "BM_AllWinnersPage3_50Seasons",
                   "BM_AllWinnersPage1_20Seasons");
    reporter.ratio("graduates page, year 2 of 50 / of 1", "BM_GraduatesPage_50Seasons_Year2",
                   "BM_GraduatesPage_1Season");
    reporter.ratio("graduates page, year 51 of 50 / year 2 of 1", "BM_GraduatesPage_50Seasons_Year51",
                   "BM_GraduatesPage_1Season");
    // The working directory is still inside one of the folders, so it is restored before they are
    // removed.
    std::filesystem::current_path(start);
    for (int seasons : {1, 20, 50}) std::filesystem::remove_all(folder_of(seasons));
    return 0;
}
