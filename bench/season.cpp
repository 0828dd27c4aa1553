// A whole season of turns through the holiday skip with every race and meet run, from a new
// game in April of year 1 to April of year 2, and the twelve autosaves of a season on their
// own: the season without its autosaves is the difference of the two.
#include <benchmark/benchmark.h>

#include <chrono>

#include "core/save_file.h"
#include "support/holiday_league.h"

static void BM_SeasonWithAutosaves(benchmark::State& state) {
    for (auto _ : state) {
        TempDir dir;
        if (!start_holiday_league(2)) {
            state.SkipWithError("the runtime folder has no game data");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(play_holiday_turns(36));
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(taken.count());
    }
}

static void BM_TwelveAutosaves(benchmark::State& state) {
    TempDir dir;
    std::filesystem::create_directories("save");
    holiday_active = 1;
    for (auto _ : state)
        for (int i = 0; i < 12; i++) benchmark::DoNotOptimize(save_game());
}

BENCHMARK(BM_SeasonWithAutosaves)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TwelveAutosaves)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
