// One spring turnover (graduation into data/r/r.dat, 400 new runners, the lottery; holiday
// skip, so no page) and one growth pass over all 1600 runners. Reported as medians.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/state.h"
#include "headless.h"
#include "season/growth.h"
#include "season/runner_generation.h"
#include "season/spring_turnover.h"

namespace fs = std::filesystem;

namespace {

// A world laid out as a new game leaves it, in a scratch folder holding the name tables.
struct bench_world {
    // old_dir is restored by the destructor before dir is deleted.
    fs::path old_dir, dir;
    bench_world() {
        old_dir = fs::current_path();
        // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/tollibrae_bench_XXXXXX";
        dir = mkdtemp(pattern);
        fs::create_directories(dir / "data/name");
        fs::create_directories(dir / "data/r");
        for (const char* f : {"name_mae.dat", "name_ato.dat"})
            fs::copy_file(fs::path(RUNTIME_DIR) / "data/name" / f, dir / "data/name" / f);
        fs::current_path(dir);
        headless_reset();
        headless_set_draw_pixels(0);
        // Every growth type gets the same rate and power, so runners differ only through
        // generate_runner.
        for (int t = 0; t < GROWTH_TYPE_COUNT; t++) {
            growth_type_rates[t] = 5;
            for (int g = 0; g < SCHOOL_YEARS; g++) growth_type_powers[t][g] = 100;
        }
        growth_method = 1;
        holiday_active = 1;
        game_mode = MODE_SEASON;
        current_year = 1;
        // Serial ids 0 to RUNNER_COUNT-1 are assigned below, so new runners continue from
        // RUNNER_COUNT.
        next_serial_id = RUNNER_COUNT;
        for (int u = 0; u < UNIVERSITY_COUNT; u++) {
            universities[u].fame = 100 + 10 * u;
            universities[u].training_power = 100;
        }
        for (int s = 0; s < RUNNER_COUNT; s++) {
            runners[s].serial_id = s;
            // Each block of 400 runners is one grade lower, e.g. runner 450 is grade 3.
            runners[s].grade = 4 - s / 400;
            runners[s].university = s % UNIVERSITY_COUNT;
            generate_runner(s);
        }
    }
    ~bench_world() {
        std::error_code ec;
        fs::current_path(old_dir, ec);
        fs::remove_all(dir, ec);
    }
};

bench_world& world() {
    // Built on the first call and shared by both benchmarks; it is destroyed at exit.
    static bench_world w;
    return w;
}

void BM_SpringTurnover(benchmark::State& state) {
    world();
    for (auto _ : state) {
        run_graduation_and_admission();
        state.PauseTiming();
        if (game_mode != MODE_SEASON) state.SkipWithError("turnover failed");
        // Emptying r.dat outside the timing gives every turnover the same starting file instead of
        // a growing one.
        fs::resize_file("data/r/r.dat", 0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SpringTurnover)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_GrowthPass(benchmark::State& state) {
    world();
    for (auto _ : state)
        for (int s = 0; s < RUNNER_COUNT; s++) grow_runner(s);
}
BENCHMARK(BM_GrowthPass)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
