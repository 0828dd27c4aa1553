// A race ready to be watched: a course of equal sections and teams whose 100 m times are set by
// hand (team u runs every 100 m in 20 + u seconds; team 0 wins every section), so positions,
// places and standings at any clock are known exactly. The race is already stored and archived
// as the race function leaves it (event_done 1, clock 0, paused, camera on place 0).
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/state.h"
#include "race/live/live_view.h"
#include "support/race_world.h"
#include "support/screen_fixture.h"

// Rises of the course's 100 m steps by section (units of 100 m): 1 m up, 0.5 m down, 2 m up, flat.
inline double live_step_elevation(int s) { return s == 0 ? 0.01 : s == 1 ? -0.005 : s == 2 ? 0.02 : 0; }
inline double live_step_seconds(int u) { return 20.0 + u; }

inline void make_live_race(const road_event& e, int teams, int sections = 6, int steps = 30) {
    ensure_game_fonts();
    make_race_world(5);
    enter_teams(e, teams, sections);
    course_section_count = sections;
    memset(course_section_lengths, 0, sizeof course_section_lengths);
    memset(course_elevation_steps, 0, sizeof course_elevation_steps);
    for (int s = 0; s < sections; ++s) {
        course_section_lengths[s] = steps;
        for (int w = 0; w < steps; ++w) course_elevation_steps[s][w] = live_step_elevation(s);
    }
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        university_record& team = universities[u];
        for (auto& section : team.segment_times)
            for (double& t : section) t = NO_TIME_D;
        const bool runs = u < teams;
        for (int s = 0; s < sections && runs; ++s)
            for (int w = 0; w < steps; ++w) team.segment_times[s][w] = live_step_seconds(u);
        (team.*e.team_history).rank[0] = runs ? u : -1;
        (team.*e.team_history).team_time[0] = runs ? sections * steps * live_step_seconds(u) : NO_TIME_D;
    }
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_record& r = runners[slot];
        r.best_5000 = 900 - slot % 97;
        r.best_10000 = 1800 + slot % 13;
        r.best_half = 3900;
        const int s = history_entry(r, r.*e.history);
        if (s < 0) continue;
        for (int w = 0; w < steps; ++w) r.split_times[r.grade - 1][w] = live_step_seconds(r.university);
        set_history_result(r, r.*e.history, r.university, steps * live_step_seconds(r.university));
    }
    memset(course_record_splits, 0, sizeof course_record_splits);
    course_record_split_year = 0;
    memset(course_record_split_university, 0, sizeof course_record_split_university);
    memset(section_record_splits, 0, sizeof section_record_splits);
    memset(section_record_split_years, 0, sizeof section_record_split_years);
    memset(section_record_split_grades, 0, sizeof section_record_split_grades);
    memset(section_record_split_runner_names, 0, sizeof section_record_split_runner_names);
    memset(section_record_split_university_names, 0, sizeof section_record_split_university_names);
    current_year = 2;
    current_month = 10;
    player_university = 1;
    race_clock = 0;
    race_paused = 1;
    playback_speed = 0;
    playback_step = 1.0;
    view_3d = 1;
    camera_zoom = 10;
    camera_zoom_factor = 1;
    camera_rank = 0;
    camera_university = -1;
    camera_direction = 0;
    fixed_point_active = fixed_point_section = fixed_point_step = 0;
    fixed_point_metres = 0;
    fixed_point_individual = 0;
    entry_list_section = entry_list_sort = standings_section = 0;
    event_done = 1;
    holiday_active = 0;
    game_mode = MODE_ADVANCE_TURN;
}

// Values whose sum along the course differs in the last bit when each section is summed first:
// summed in course order the altitude 0.2 km into section 2 is 99.99...m, not 100 m, and the
// record through 1.5 km of section 2 is 990.99...s, through 0.4 km 748.99...s.
inline void set_course_sums_near_whole_values() {
    memset(course_elevation_steps, 0, sizeof course_elevation_steps);
    course_elevation_steps[0][0] = course_elevation_steps[0][1] = 0.1;
    course_elevation_steps[1][0] = 0.7;
    course_elevation_steps[1][1] = 0.1;
    for (auto& section : course_record_splits)
        for (double& t : section) t = 22;
    course_record_splits[0][0] = 19.5;
    course_record_splits[0][29] = 20.8;
    course_record_splits[1][0] = 24.3;
    course_record_splits[1][3] = 24.4;
}

// Team u's runner of section s runs no more: no entry, no place, and the slower teams' runners
// of the section move up a place.
inline void withdraw_runner(const road_event& e, int u, int s) {
    runner_record& r = runners[u + UNIVERSITY_COUNT * s];
    r.*e.history = race_history{};
    for (int k = 0; k < SCHOOL_YEARS; ++k) (r.*e.history).entry[k] = (r.*e.history).place[k] = -1;
    for (int v = u + 1; v < UNIVERSITY_COUNT; ++v) {
        runner_record& slower = runners[v + UNIVERSITY_COUNT * s];
        if (history_entry(slower, slower.*e.history) == s) (slower.*e.history).place[slower.grade - 1] -= 1;
    }
}

// Team u takes no part in section s: no runner, no times, no finish (as the race stores it).
inline void leave_team_short(const road_event& e, int u, int s) {
    withdraw_runner(e, u, s);
    for (double& t : universities[u].segment_times[s]) t = NO_TIME_D;
    (universities[u].*e.team_history).team_time[0] = NO_TIME_D;
}

// University u does not run at all: no flag, runners, times or place; the slower teams move up.
inline void leave_team_out(const road_event& e, int u) {
    university_record& team = universities[u];
    team.*e.taking_part = 0;
    for (int s = 0; s < MAX_SECTIONS; ++s) {
        withdraw_runner(e, u, s);
        for (double& t : team.segment_times[s]) t = NO_TIME_D;
    }
    const int place = (team.*e.team_history).rank[0];
    for (university_record& other : universities)
        if (place >= 0 && (other.*e.team_history).rank[0] > place) (other.*e.team_history).rank[0] -= 1;
    (team.*e.team_history).rank[0] = -1;
    (team.*e.team_history).team_time[0] = NO_TIME_D;
}

// Holds every key of keys from the script's cursor for hold_ms.
inline void hold_keys(Script& s, std::initializer_list<int> keys, int hold_ms = 100) {
    const int64_t t = s.cursor;
    for (int key : keys)
        s.actions.push_back([=] {
            headless_key_down(t, key);
            headless_key_up(t + hold_ms, key);
        });
    s.wait(hold_ms + 400);
}

// A u8"..." literal as the recorded UTF-8 text compares with it.
inline std::string utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

inline race_view live_view_of(const road_event& e) { return {e, live_race_source}; }

// The 3-D view's camera panel in the last frame as "x,y text" lines in drawing order: the rows
// at y 55 and 75 and the two record-gap rows at x 0 (the header's playback state shares y 100,
// at x 500).
inline std::vector<std::string> camera_panel_lines() {
    std::vector<std::string> out;
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++) {
        const core_record& t = r[i];
        if (t.kind != RECORD_TEXT) continue;
        if (t.y1 == 55 || t.y1 == 75 || ((t.y1 == 100 || t.y1 == 120) && t.x1 == 0))
            out.push_back(std::to_string(t.x1) + "," + std::to_string(t.y1) + " " + t.text_utf8);
    }
    return out;
}
