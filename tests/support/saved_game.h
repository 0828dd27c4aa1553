// A game in season that a load accepts, with something in every big table: runners drawn as a
// new game draws them, a mark in their per-step arrays, a snapshot row, money, a segment time.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>

#include "core/settings_files.h"
#include "core/state.h"
#include "season/runner_generation.h"

// Where save.dat holds event_done (then event_prepared), current_year (then current_month and
// current_day), the live runner rows and the live universities.
constexpr int64_t SAVED_EVENT_DONE_AT = 167212;
constexpr int64_t SAVED_CURRENT_YEAR_AT = 167228;
constexpr int64_t SAVED_RUNNERS_AT = 296305;
constexpr int64_t SAVED_UNIVERSITIES_AT = 173099481;

inline void fill_saved_game() {
    set_default_balance_settings();
    growth_method = 1;
    compact_archive = 1;
    memset(runners, 0, sizeof runners);
    memset(runners_snapshot, 0, sizeof runners_snapshot);
    memset(universities, 0, sizeof universities);
    memset(facilities, 0, sizeof facilities);
    for (int i = 0; i < RUNNER_COUNT; i++) {
        runner_record& r = runners[i];
        r.university = i % UNIVERSITY_COUNT;
        r.grade = 1 + (i / UNIVERSITY_COUNT) % SCHOOL_YEARS;
        generate_runner(i);
        r.serial_id = i;
        r.fatigue = i % 77;
        r.split_times[r.grade - 1][i % MAX_STEPS] = 17.5 + i;
        growth_types[i] = i % GROWTH_TYPE_COUNT;
        special_training[i] = i % 11;
    }
    runners_snapshot[5] = runners[5];
    universities[3].funds = 123456;
    universities[39].segment_times[19][299] = 42.0;
    game_mode = MODE_SEASON;
    season_screen = SCREEN_NEWS;
    current_year = 3;
    current_month = 12;
    current_day = DAY_LATE;
    event_done = 0;   // the turn's event still to run, as in every autosave
    player_university = 7;
    selected_runner = 1599;
    university_cursor = 39;
    course_section_count = 10;
    all_time_top10_half.time[9] = 3700;
    strcpy(course_record_october.university_name, "ABC");
    state_extension[1599] = 0;
}

inline bool files_equal(const char* a, const char* b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    static char ba[1 << 20], bb[1 << 20];
    for (;;) {
        fa.read(ba, sizeof ba);
        fb.read(bb, sizeof bb);
        if (fa.gcount() != fb.gcount() || memcmp(ba, bb, fa.gcount()) != 0) return false;
        if (fa.gcount() == 0) return true;
    }
}
