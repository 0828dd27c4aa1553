// The simulations of the New Year qualifier (30 teams of 12) and the student half (1200 runners
// of every university) over their authored courses, and one meet of all 1600 runners, as the race
// functions run them (without the archive write and the file checks).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include "core/state.h"
#include "entry/course_file.h"
#include "headless.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "race/road_race.h"
#include "support/race_world.h"

// Universities below teams are marked as taking part when the event has such a member.
static void enter_all(const road_event& event, int teams, int per_team) {
    for (int u = 0; u < UNIVERSITY_COUNT; ++u)
        if (event.taking_part) universities[u].*event.taking_part = u < teams ? 1 : 0;
    for (int u = 0; u < teams; ++u)
        for (int k = 0; k < per_team; ++k) {
            // Runner k of university u sits at u + UNIVERSITY_COUNT * k, so the first per_team
            // runners of every entered team have their entry for their grade cleared; grade must
            // be at least 1.
            runner_record& r = runners[u + UNIVERSITY_COUNT * k];
            (r.*event.history).entry[r.grade - 1] = 0;
        }
}

static void simulate(benchmark::State& state, const road_event& event, int teams, int per_team) {
    // The course is loaded once, outside the loop; without it the benchmark is skipped.
    if (chdir(RUNTIME_DIR) != 0 || !load_course_profile(event.folder)) {
        state.SkipWithError("the runtime folder has no course");
        return;
    }
    for (auto _ : state) {
        // The world is built again and entered with timing paused, so every timed race starts from
        // the same state and only the start, the sections and the results are measured.
        state.PauseTiming();
        headless_reset();
        headless_set_draw_pixels(0);
        make_race_world(5);
        enter_all(event, teams, per_team);
        state.ResumeTiming();
        start_road_race(event);
        for (int s = 0; s < course_section_count; ++s) {
            start_road_section(event, s);
            run_road_section(event, s);
            record_half_marathon_results(event, s);
        }
        // Reading the first team's time keeps the simulation from being optimised away.
        benchmark::DoNotOptimize(universities[0].team_time);
    }
}

static void BM_NewYearQualifier(benchmark::State& state) { simulate(state, new_year_qualifier_event, 30, 12); }
static void BM_StudentHalf(benchmark::State& state) { simulate(state, student_half_event, 40, 30); }

static void BM_TrackMeet10000AllRunners(benchmark::State& state) {
    // This world is built only once; every runner is entered, and event_done is cleared before
    // each call.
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

BENCHMARK(BM_NewYearQualifier)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StudentHalf)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Times are in microseconds, with no repetitions.
BENCHMARK(BM_TrackMeet10000AllRunners)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
