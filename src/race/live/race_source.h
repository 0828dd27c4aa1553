// What a race view shows: one ekiden (its event descriptor) over one race source, the live
// tables after the simulation or the snapshot of an archived race. The view, its loop and its
// sub-screens read the race only through these look-ups, which stay inside the tables whatever
// counts, lengths and indices the source holds.
#pragma once

#include <cstdint>

#include "core/records.h"
#include "race/events.h"

struct race_source {
    const runner_record* runners = nullptr;            // RUNNER_COUNT rows
    const university_record* universities = nullptr;   // UNIVERSITY_COUNT rows
    const int32_t* section_count = nullptr;
    const int32_t* section_lengths = nullptr;          // [MAX_SECTIONS], 100 m steps
    const double (*elevation_steps)[MAX_STEPS] = nullptr;
    const int32_t* year = nullptr;
    const int32_t* month = nullptr;                    // nullptr: the title names the year only
    const int32_t* temperature_class = nullptr;
    const int32_t* wind_class = nullptr;
    int archived = 0;               // 1: the event's archived title and no record gaps
    const char* leave_text = nullptr;                 // the leave button at (890, 0)
    int leave_asks = 0;             // 1: leaving asks for a confirmation first
    void (*show_course)() = nullptr;
};

// The race just simulated: runners, universities, the live course, the turn's date and weather.
extern const race_source live_race_source;
// The race read from an archive: runners_snapshot, universities_snapshot and the archive copies.
extern const race_source archived_race_source;

struct race_view {
    const road_event& event;
    const race_source& source;
};

// Sections of the course, 0 to MAX_SECTIONS.
int view_section_count(const race_view& v);
// Steps of section s, 0 to MAX_STEPS; 0 for a section the course does not have.
int view_section_length(const race_view& v, int s);
// Steps of the sections before s, and of the whole course.
int view_steps_before(const race_view& v, int s);
int view_total_steps(const race_view& v);
// Rise in metres of step w of section s (0 outside the course).
double view_step_rise(const race_view& v, int s, int w);
// Metres of rise from the start to step w of section s.
double view_altitude_at(const race_view& v, int s, int w);

const university_record& view_university(const race_view& v, int u);   // u in 0..39
bool view_takes_part(const race_view& v, int u);
int view_taking_part_count(const race_view& v);
int view_final_place(const race_view& v, int u);
double view_final_time(const race_view& v, int u);
// A team short of a runner does not finish: its final time is the no-time value.
bool view_team_short(const race_view& v, int u);
// The sum of a table of the course's 100 m steps ([section][step]: a team's segment_times, the
// course record's splits, the elevation steps) over the sections before s and the first w steps
// of s.
double view_sum_through(const race_view& v, const double (*times)[MAX_STEPS], int s, int w);
// Seconds of university u to step w of section s.
double view_team_time_at(const race_view& v, int u, int s, int w);
// Seconds of the first steps of one row of 100 m times (a runner's splits, a section record's).
double sum_of_steps(const double* row, int steps);

// The section runner r ran in this event (-1: none, also for a row without a school year or
// university).
int view_runner_section(const race_view& v, const runner_record& r);
// Seconds of runner r over the first steps of his section.
double view_runner_time_to(const runner_record& r, int steps);
