// An ekiden as an archive browser leaves it in the snapshot copies: the hand-timed race of
// live_race.h (team u runs every 100 m in 20 + u seconds) held with its year and weather, while
// the live tables are scrambled so that anything read from them instead shows.
#pragma once

#include <cstring>
#include <filesystem>
#include <string>

#include "archive/replay.h"
#include "race/archive.h"
#include "race/qualifiers.h"
#include "support/live_race.h"

// The race now in the live tables moved into the snapshot copies as the race of year.
inline void archive_live_race(const road_event& e, int year = 3) {
    memcpy(runners_snapshot, runners, sizeof runners);
    memcpy(universities_snapshot, universities, sizeof universities);
    archive_year = year;
    archive_section_count = course_section_count;
    memcpy(archive_section_lengths, course_section_lengths, sizeof archive_section_lengths);
    memcpy(archive_elevation_steps, course_elevation_steps, sizeof archive_elevation_steps);
    archive_temperature_class = TEMP_HOT;
    archive_wind_class = WIND_STRONG;
    for (university_record& u : universities) u.*e.taking_part = 0;
    for (runner_record& r : runners) r = blank_runner;
    course_section_count = 1;
    temperature_class = TEMP_MILD;
    wind_class = WIND_CALM;
    current_year = 9;
    // Record splits of the live ekiden, which a replay never compares with.
    for (auto& section : course_record_splits)
        for (double& t : section) t = 19;
    for (auto& section : section_record_splits)
        for (double& t : section) t = 19;
    course_record_split_year = 1;
    replay_initialised = 0;
    game_mode = MODE_SEASON;
}

inline void make_archived_race(const road_event& e, int teams, int year = 3) {
    make_live_race(e, teams);
    archive_live_race(e, year);
}

// ---- archives on disk, as the races write them ----------------------------------------------

// The race now in the live tables written to data/kako/<folder>/last.dat and all.dat as the race
// of year (the folder is made in the current folder, a test's TempDir), on its turn; the date is
// then the turn after, as when the game has run it.
inline void write_archived(const archive_kind& kind, int year) {
    std::filesystem::create_directories(std::string("data/kako/") + kind.folder);
    current_year = year;
    current_month = kind.turn.month;
    current_day = kind.turn.day;
    write_race_archive(kind);
    current_day += 10;
}
inline void write_archived(const road_event& e, int year) { write_archived(archive_kinds[e.archive], year); }

// A road race of one section (the New Year qualifier or the student half): the first teams of
// the field send runners each; runner slot n runs every 100 m in 30 - n / 64 seconds, so at any
// point past the start the highest slot leads; team u's summed time is 200 + u a step. Slot 41
// ran in pack 3, slot 82 broke away and slot 123 dropped back in the fifth 100 m.
inline void make_road_race(const road_event& e, int teams, int runners_per_team, int steps = 211) {
    ensure_game_fonts();
    make_race_world(7);
    course_section_count = 1;
    memset(course_section_lengths, 0, sizeof course_section_lengths);
    memset(course_elevation_steps, 0, sizeof course_elevation_steps);
    course_section_lengths[0] = steps;
    for (int w = 0; w < steps; ++w) course_elevation_steps[0][w] = 0.02;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        university_record& team = universities[u];
        if (e.taking_part) team.*e.taking_part = u < teams ? 1 : 0;
        for (auto& section : team.segment_times)
            for (double& t : section) t = NO_TIME_D;
        for (int w = 0; w < steps && u < teams; ++w) team.segment_times[0][w] = 200 + u;
        if (e.team_history) {
            (team.*e.team_history).rank[0] = u < teams ? u : -1;
            (team.*e.team_history).team_time[0] = u < teams ? steps * (200.0 + u) : NO_TIME_D;
        }
    }
    for (int u = 0; u < teams; ++u)
        for (int k = 0; k < runners_per_team; ++k) {
            const int slot = u + UNIVERSITY_COUNT * k;
            runner_record& r = runners[slot];
            (r.*e.history).entry[r.grade - 1] = 0;
            for (int w = 0; w < steps; ++w) r.split_times[r.grade - 1][w] = 30 - slot / 64.0;
            set_history_result(r, r.*e.history, 0, steps * (30 - slot / 64.0));
        }
    runners[41].step_pack_ids[runners[41].grade - 1][4] = 3;
    runners[82].step_broke_away[runners[82].grade - 1][4] = 1;
    runners[123].step_dropped_back[runners[123].grade - 1][4] = 1;
    temperature_class = TEMP_WARM;
    wind_class = WIND_LIGHT;
    game_mode = MODE_SEASON;
}
