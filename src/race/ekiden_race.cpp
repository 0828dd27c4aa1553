#include "race/ekiden_race.h"

#include "core/file_io.h"
#include "core/state.h"
#include "entry/course_file.h"
#include "race/archive.h"
#include "race/ekiden_results.h"
#include "race/fame_table.h"
#include "race/live/live_view.h"
#include "race/record_splits.h"
#include "race/record_tables.h"
#include "race/road_race.h"

// The fame file is read before the race changes anything and applied after the archive.
static int32_t fame_to_award[UNIVERSITY_COUNT];
// Taking-part universities that had no runner in a section of this race.
static int team_unfinished[UNIVERSITY_COUNT];

static int fail(void (*show)(const char*), const char* name) {
    show(name);
    game_mode = MODE_QUIT;
    return 0;
}

// Course, fame file and archive are checked before any state of the race changes.
static int prepare_race(const road_event& event) {
    if (!load_course_profile(event.folder)) return 0;
    if (course_section_count != event.required_sections) return fail(show_read_failure, "kukansuu.txt");
    if (!read_fame_table_file(event.fame_path, fame_to_award)) return fail(show_read_failure, event.fame_name);
    if (!check_archive_writable(archive_kinds[event.archive])) {
        game_mode = MODE_QUIT;
        return 0;
    }
    return 1;
}

static void reset_for_simulation() {
    clear_ekiden_record_flags();
    for (float& t : run_anim_time) t = 0;
    camera_university = -1;
    camera_rank = 0;
    for (int& unfinished : team_unfinished) unfinished = 0;
}

static void note_teams_without_runner(const road_event& event) {
    int has_runner[UNIVERSITY_COUNT] = {};
    for (const runner_record& r : runners)
        if (r.race_running == 1) has_runner[r.university] = 1;
    for (int i = 0; i < UNIVERSITY_COUNT; ++i)
        if (universities[i].*event.taking_part == 1 && !has_runner[i]) team_unfinished[i] = 1;
}

static int simulate_sections(const road_event& event) {
    start_road_race(event);
    for (int s = 0; s < course_section_count; ++s) {
        start_road_section(event, s);
        note_teams_without_runner(event);
        if (!run_road_section(event, s)) return 0;
        record_road_section_results(event, s);
    }
    return 1;
}

// Answers 1 once the race is stored, archived and ready to be shown.
static int simulate_ekiden(const road_event& event) {
    if (!prepare_race(event)) return 0;
    reset_for_simulation();
    if (!simulate_sections(event)) return 0;
    record_team_results(event, team_unfinished);
    if (!write_race_archive(archive_kinds[event.archive])) {
        game_mode = MODE_QUIT;
        return 0;
    }
    apply_road_fatigue(event);
    apply_seeds_and_targets(event);
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) fame_table[i] = fame_to_award[i];
    apply_road_fame(event);
    if (!search_record_splits(event)) return 0;
    start_race_view();
    event_done = 1;
    return 1;
}

// Simulated once a turn; shown after the simulation and again whenever the function is called
// later in the same turn, unless the holiday skip runs.
static void run_ekiden(const road_event& event) {
    if (event_done == 0 && !simulate_ekiden(event)) return;
    if (holiday_active == 1 || quit_requested()) return;
    run_live_race_loop({event, live_race_source});
}

void run_new_year_ekiden() { run_ekiden(new_year_ekiden_event); }
void run_october_ekiden() { run_ekiden(october_ekiden_event); }
void run_november_ekiden() { run_ekiden(november_ekiden_event); }
