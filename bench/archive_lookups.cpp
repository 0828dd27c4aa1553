// Look-ups of archived races after 50 seasons against the same look-ups after one season, and
// against a plain read of the bytes one record holds. The archives are sparse files with real
// record heads and trailers. At the end the medians are printed with their ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/state.h"
#include "headless.h"
#include "median_ratios.h"
#include "race/archive_reader.h"
#include "support/archive_fixture.h"

namespace {

std::filesystem::path folder_of(int seasons) {
    return std::filesystem::temp_directory_path() / ("tollibrae_archive_bench_" + std::to_string(seasons));
}

// Every archived event of the given number of seasons, in a folder of its own.
void make_archives(int seasons) {
    // The folder is removed and made again so that no record from an earlier run stays in it; it
    // is then made the current path while every fixture record is written.
    std::filesystem::remove_all(folder_of(seasons));
    std::filesystem::create_directories(folder_of(seasons));
    std::filesystem::current_path(folder_of(seasons));
    compact_archive = 1;
    for (int kind = 0; kind < ARCHIVE_KINDS; ++kind) {
        // The New Year ekiden records get 10 sections, the November ekiden 8, and every other kind
        // 6.
        const int sections = kind == ARCHIVE_NEW_YEAR_EKIDEN ? 10 : kind == ARCHIVE_NOVEMBER_EKIDEN ? 8 : 6;
        for (int season = 1; season <= seasons; ++season) {
            // A New Year ekiden record carries the year after its season, so with 50 seasons its
            // years run from 2 to 51, which is why BM_NewYearYear51_50Seasons looks up 51; every
            // other kind carries the season itself.
            fixture_record r{.year = season + (kind == ARCHIVE_NEW_YEAR_EKIDEN), .section_count = sections};
            // Season s goes to slot s - 1 of the kind's ARCHIVE_ALL file, and the last season is
            // also written to slot 0 of ARCHIVE_LAST.
            write_fixture_record(archive_kinds[kind], ARCHIVE_ALL, season - 1, r);
            if (season == seasons) write_fixture_record(archive_kinds[kind], ARCHIVE_LAST, 0, r);
        }
    }
}

// Every benchmark is run inside the folder made for its number of seasons.
void enter(int seasons) {
    std::filesystem::current_path(folder_of(seasons));
    headless_reset();
    headless_set_grace_ms(1LL << 40);   // the pump never reports an end
    compact_archive = 1;
    game_mode = MODE_SEASON;
    // With 50 seasons this sets year 52, later than the last New Year record (year 51) and every
    // other record (year 50).
    current_year = seasons + 2;   // every season's races have been run
    current_month = 4;
    current_day = DAY_EARLY;
}

// Each iteration is one whole look-up; any answer other than ARCHIVE_LOOKUP_FOUND marks the run
// with an error, so a broken fixture shows up as an error row instead of a fast time.
void look_up(benchmark::State& state, archive_id kind, int seasons, int year) {
    enter(seasons);
    for (auto _ : state)
        if (read_race_archive(archive_kinds[kind], year) != ARCHIVE_LOOKUP_FOUND) state.SkipWithError("not found");
}

// The bytes of one record that a look-up must read: its rows and universities.
void plain_read(benchmark::State& state, archive_id kind) {
    // The one-season folder is used, and the reads target its ARCHIVE_LAST file: header first,
    // then the rows, then the university bytes.
    enter(1);
    static runner_record rows[RUNNER_COUNT];
    char path[260];
    archive_path(path, sizeof path, archive_kinds[kind], ARCHIVE_LAST);
    // The row size is worked out in 64 bits so that it compares directly with what pread returns.
    const int64_t row_bytes = (int64_t)archive_rows(archive_kinds[kind]) * (int64_t)sizeof(runner_record);
    for (auto _ : state) {
        // Opening and closing the file are inside the timed loop.
        const int fd = open(path, O_RDONLY);
        if (pread(fd, rows, row_bytes, sizeof(archive_header)) != row_bytes ||
            pread(fd, universities_snapshot, ARCHIVE_UNIVERSITY_BYTES, sizeof(archive_header) + row_bytes) !=
                ARCHIVE_UNIVERSITY_BYTES)
            state.SkipWithError("short read");
        close(fd);
    }
}

}  // namespace

// Nine repetitions with aggregates only hand median_reporter the median it keeps for the ratios.
#define LOOKUP(name, kind, seasons, year)                                                   \
    static void name(benchmark::State& s) { look_up(s, kind, seasons, year); }             \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true)

LOOKUP(BM_OctoberLatest_1Season, ARCHIVE_OCTOBER_EKIDEN, 1, 0);
LOOKUP(BM_OctoberLatest_50Seasons, ARCHIVE_OCTOBER_EKIDEN, 50, 0);
LOOKUP(BM_OctoberYear1_1Season, ARCHIVE_OCTOBER_EKIDEN, 1, 1);
LOOKUP(BM_OctoberYear1_50Seasons, ARCHIVE_OCTOBER_EKIDEN, 50, 1);
LOOKUP(BM_OctoberYear50_50Seasons, ARCHIVE_OCTOBER_EKIDEN, 50, 50);
LOOKUP(BM_NewYearLatest_50Seasons, ARCHIVE_NEW_YEAR_EKIDEN, 50, 0);
LOOKUP(BM_NewYearYear51_50Seasons, ARCHIVE_NEW_YEAR_EKIDEN, 50, 51);
LOOKUP(BM_NovemberQualifierYear50_50Seasons, ARCHIVE_NOVEMBER_QUALIFIER, 50, 50);
LOOKUP(BM_StudentHalfYear50_50Seasons, ARCHIVE_STUDENT_HALF, 50, 50);

static void BM_PlainReadOctoberRecord(benchmark::State& s) { plain_read(s, ARCHIVE_OCTOBER_EKIDEN); }
BENCHMARK(BM_PlainReadOctoberRecord)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
static void BM_PlainReadNewYearRecord(benchmark::State& s) { plain_read(s, ARCHIVE_NEW_YEAR_EKIDEN); }
BENCHMARK(BM_PlainReadNewYearRecord)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // make_archives and enter change the current path, so the starting folder is kept here and
    // restored before the two archive folders are removed.
    const std::filesystem::path start = std::filesystem::current_path();
    make_archives(1);
    make_archives(50);
    median_reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printf("\nmedians (ratio to the reference measured in this run):\n");
    // reporter.ratio prints nothing when either median is missing, for example when a filter left
    // that benchmark out.
    reporter.ratio("October latest, 50 seasons / 1 season", "BM_OctoberLatest_50Seasons", "BM_OctoberLatest_1Season");
    reporter.ratio("October year 1, 50 seasons / 1 season", "BM_OctoberYear1_50Seasons", "BM_OctoberYear1_1Season");
    reporter.ratio("October year 50 of 50 / year 1 of 1", "BM_OctoberYear50_50Seasons", "BM_OctoberYear1_1Season");
    reporter.ratio("October year 50 of 50 / plain read of a record", "BM_OctoberYear50_50Seasons",
                   "BM_PlainReadOctoberRecord");
    reporter.ratio("New Year year 51 of 50 / plain read of a record", "BM_NewYearYear51_50Seasons",
                   "BM_PlainReadNewYearRecord");
    std::filesystem::current_path(start);
    std::filesystem::remove_all(folder_of(1));
    std::filesystem::remove_all(folder_of(50));
    return 0;
}
