// An ekiden as an archive browser leaves it in the snapshot copies: the hand-timed race of
// live_race.h (team u runs every 100 m in 20 + u seconds) held with its year and weather, while
// the live tables are scrambled so that anything read from them instead shows.
#pragma once

#include <cstring>

#include "archive/replay.h"
#include "support/live_race.h"

inline void make_archived_race(const road_event& e, int teams, int year = 3) {
    make_live_race(e, teams);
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
