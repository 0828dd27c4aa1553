// One simulation of each ekiden over its authored course with every entrant: the step model,
// the pack model and the section results, as the race function runs them (without the
// archive write and the file checks).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "core/state.h"
#include "entry/course_file.h"
#include "headless.h"
#include "race/ekiden_results.h"
#include "race/events.h"
#include "race/road_race.h"
#include "support/race_world.h"

static void simulate(benchmark::State& state, const road_event& event, int teams) {
    if (chdir(RUNTIME_DIR) != 0 || !load_course_profile(event.folder)) {
        state.SkipWithError("the runtime folder has no course");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        headless_reset();
        headless_set_draw_pixels(0);
        make_race_world(5);
        enter_teams(event, teams, course_section_count);
        state.ResumeTiming();
        start_road_race(event);
        for (int s = 0; s < course_section_count; ++s) {
            start_road_section(event, s);
            run_road_section(event, s);
            record_road_section_results(event, s);
        }
        benchmark::DoNotOptimize(universities[0].team_time);
    }
}

static void BM_NewYearEkiden(benchmark::State& state) { simulate(state, new_year_ekiden_event, 20); }
static void BM_OctoberEkiden(benchmark::State& state) { simulate(state, october_ekiden_event, 10); }
static void BM_NovemberEkiden(benchmark::State& state) { simulate(state, november_ekiden_event, 15); }

BENCHMARK(BM_NewYearEkiden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OctoberEkiden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NovemberEkiden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
