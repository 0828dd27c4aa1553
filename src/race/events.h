// The road races of the season as data: one descriptor per event drives the one road-race
// engine (road_race.h), its results (ekiden_results.h) and its archive (archive.h). Fields a
// descriptor leaves out are zero (none), but ekiden (-1).
#pragma once

#include "core/records.h"

// How a road race times its teams.
enum team_scoring {
    TEAMS_RELAY = 0,            // a team's clock is its running runner's (the ekidens)
    TEAMS_LEADING_RUNNERS = 1,  // every step the leading team_counted runners of a team add up
    TEAMS_NONE = 2,             // individual race: no university is timed
};

// The order of the operations of a step time. The floating-point results depend on it, so every
// race keeps its own.
enum step_order {
    // The slow-down share added left to right, experience from the first school year up,
    // t * (1 + u + W), the kick added as one difference of paces.
    STEP_ORDER_ROAD = 0,
    // The slow-down share with fatigue and injury grouped, experience from the last school year
    // down, t + (u + W) * t, the kick's two paces added and taken one after the other.
    STEP_ORDER_OCTOBER = 1,
};

// Stages of a section for the pack gap and the chance range: before the half, from the half to
// seven eighths, then up to 47/50 (no packs after that).
enum pack_stage { STAGE_OPENING = 0, STAGE_MIDDLE = 1, STAGE_LATE = 2, PACK_STAGES = 3 };

struct road_event {
    const char* folder = nullptr;           // data/kukansuu/<folder>, data/hyoukousa/<folder>, data/kako/<folder>
    int race_id = 0;                        // race_id_value; 0 for the student half
    int required_sections = 0;              // the count the event's entry orders need
    race_history runner_record::*history = nullptr; // the runner's results of this event
    int32_t university_record::*taking_part = nullptr;
    event_history university_record::*team_history = nullptr; // nullptr: the event keeps none
    int32_t university_record::*wins = nullptr;
    int32_t university_record::*appearances = nullptr;
    int32_t university_record::*best_rank = nullptr;
    int ekiden = -1;                        // ekiden_index of the record tables, -1 for none
    double pack_gap_first_section[PACK_STAGES] = {};
    double pack_gap_other_sections[PACK_STAGES] = {};
    int chance_range[PACK_STAGES] = {};
    int uses_experience = 0;                // the experience term of the step model
    enum step_order step_order = STEP_ORDER_ROAD;
    int uses_target_push = 0;               // the target-rank push from the second section on
    int fatigue = 0;                        // added to every runner who ran
    int seed_places = 0;                    // team places 0 .. seed_places-1 are seeded
    int32_t university_record::*seed = nullptr; // nullptr: no seeds
    int seeds_october_and_targets = 0;      // the New Year ekiden also picks the October field and targets
    const char* fame_path = nullptr;        // nullptr: no fame
    const char* fame_name = nullptr;        // the file as its failure message names it
    int archive = 0;                        // archive_id of its race archive (archive.h)
    int split_search_year = 0;              // the record-split search runs from this year; 0 never
    int team_scoring = 0;                   // team_scoring
    int team_counted = 0;                   // runners a team counts under TEAMS_LEADING_RUNNERS
    int own_clock_order = 0;                // 1: runners are ordered by their own clock, not the team's
    // The live view and the replays (race/live/).
    const char* live_title = nullptr;       // with current_year and current_month
    const char* archived_title = nullptr;   // with the archived race's year
    int camera_places = 0;                  // places the camera steps through: the size of the field
    // A followed university that does not run, live: 1 gives it the position, altitude and both
    // record-gap lines of a team at the start of the road; 0 only its camera line. The replays
    // always give it the position and altitude lines, and never a record gap.
    int absent_target_lines = 0;
};

extern const road_event new_year_ekiden_event;
extern const road_event october_ekiden_event;
extern const road_event november_ekiden_event;
