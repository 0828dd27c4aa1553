// One simulation of each road race over its authored course with every entrant: the ekidens,
// the New Year qualifier (30 teams of 12) and the student half (1200 runners of every
// university), as the race functions run them (without the archive write and the file checks);
// and one track meet of all 1600 runners.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "core/state.h"
#include "entry/course_file.h"
#include "headless.h"
#include "race/ekiden_results.h"
#include "race/events.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "race/road_race.h"
#include "support/race_world.h"

// The first per_team runners of the first teams universities, each in the section of its row
// (an ekiden) or all in the one entry the qualifiers use (entry 0).
static void enter_runners(const road_event& event, int teams, int per_team, bool one_section) {
    if (!one_section) {
        enter_teams(event, teams, per_team);
        return;
    }
    for (int u = 0; u < UNIVERSITY_COUNT; ++u)
        if (event.taking_part) universities[u].*event.taking_part = u < teams ? 1 : 0;
    for (int u = 0; u < teams; ++u)
        for (int k = 0; k < per_team; ++k) {
            runner_record& r = runners[u + UNIVERSITY_COUNT * k];
            (r.*event.history).entry[r.grade - 1] = 0;
        }
}

static void simulate(benchmark::State& state, const road_event& event, int teams, int per_team,
                     bool one_section, void (*record_section)(const road_event&, int)) {
    if (chdir(RUNTIME_DIR) != 0 || !load_course_profile(event.folder)) {
        state.SkipWithError("the runtime folder has no course");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        headless_reset();
        headless_set_draw_pixels(0);
        make_race_world(5);
        enter_runners(event, teams, one_section ? per_team : course_section_count, one_section);
        state.ResumeTiming();
        start_road_race(event);
        for (int s = 0; s < course_section_count; ++s) {
            start_road_section(event, s);
            run_road_section(event, s);
            record_section(event, s);
        }
        benchmark::DoNotOptimize(universities[0].team_time);
    }
}

static void simulate_ekiden(benchmark::State& state, const road_event& event, int teams) {
    simulate(state, event, teams, 0, false, record_road_section_results);
}
static void simulate_qualifier(benchmark::State& state, const road_event& event, int teams, int per_team) {
    simulate(state, event, teams, per_team, true, record_half_marathon_results);
}

static void BM_NewYearEkiden(benchmark::State& state) { simulate_ekiden(state, new_year_ekiden_event, 20); }
static void BM_OctoberEkiden(benchmark::State& state) { simulate_ekiden(state, october_ekiden_event, 10); }
static void BM_NovemberEkiden(benchmark::State& state) { simulate_ekiden(state, november_ekiden_event, 15); }
static void BM_NewYearQualifier(benchmark::State& state) {
    simulate_qualifier(state, new_year_qualifier_event, 30, 12);
}
static void BM_StudentHalf(benchmark::State& state) { simulate_qualifier(state, student_half_event, 40, 30); }

static void BM_TrackMeet10000AllRunners(benchmark::State& state) {
    headless_reset();
    make_race_world(5);
    for (runner_record& r : runners) r.meet_10000_entry = 1;
    holiday_active = 1;
    current_month = 7;
    for (auto _ : state) {
        event_done = 0;
        run_track_meet_10000();
        benchmark::DoNotOptimize(runners[0].meet_time);
    }
}

BENCHMARK(BM_NewYearEkiden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_OctoberEkiden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NovemberEkiden)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_NewYearQualifier)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StudentHalf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_TrackMeet10000AllRunners)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
