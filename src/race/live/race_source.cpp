/*
 * Builds the two race sources a view can read, the live tables after the simulation and the
 * archived snapshot, and the look-ups that clamp every count, length and index so reads stay
 * inside those tables. The view code calls these instead of reading a source's tables directly.
 */
#include "race/live/race_source.h"

#include "core/state.h"
#include "entry/course_pages.h"

const race_source live_race_source = {
    .runners = runners,
    .universities = universities,
    .section_count = &course_section_count,
    .section_lengths = course_section_lengths,
    .elevation_steps = course_elevation_steps,
    .year = &current_year,
    .month = &current_month,
    .temperature_class = &temperature_class,
    .wind_class = &wind_class,
    .leave_text = "イベント終了＞＞",
    .leave_asks = 1,
    .show_course = show_ekiden_course,
};

// No month pointer, so the title names the year only; leave_asks stays 0, so leaving does not ask
// for a confirmation.
const race_source archived_race_source = {
    .runners = runners_snapshot,
    .universities = universities_snapshot,
    .section_count = &archive_section_count,
    .section_lengths = archive_section_lengths,
    .elevation_steps = archive_elevation_steps,
    .year = &archive_year,
    .temperature_class = &archive_temperature_class,
    .wind_class = &archive_wind_class,
    .archived = 1,
    .leave_text = "戻る　　　　＞＞",
    .show_course = show_archived_ekiden_course,
};

static int clamped(int value, int low, int high) { return value < low ? low : value > high ? high : value; }

int view_section_count(const race_view& v) { return clamped(*v.source.section_count, 0, MAX_SECTIONS); }

int view_section_length(const race_view& v, int s) {
    if (s < 0 || s >= view_section_count(v)) return 0;
    // A stored length above MAX_STEPS reads as MAX_STEPS, and a negative one reads as 0.
    return clamped(v.source.section_lengths[s], 0, MAX_STEPS);
}

int view_steps_before(const race_view& v, int s) {
    int steps = 0;
    for (int k = 0; k < s && k < view_section_count(v); ++k) steps += view_section_length(v, k);
    return steps;
}

// Passing MAX_SECTIONS sums every section, since view_steps_before also stops at the section
// count.
int view_total_steps(const race_view& v) { return view_steps_before(v, MAX_SECTIONS); }

double view_step_rise(const race_view& v, int s, int w) {
    if (w < 0 || w >= view_section_length(v, s)) return 0;
    return 100 * v.source.elevation_steps[s][w];
}

double view_altitude_at(const race_view& v, int s, int w) {
    return 100 * view_sum_through(v, v.source.elevation_steps, s, w);
}

const university_record& view_university(const race_view& v, int u) {
    // An out-of-range u reads the first or last row, whereas view_takes_part returns false for it.
    return v.source.universities[clamped(u, 0, UNIVERSITY_COUNT - 1)];
}

bool view_takes_part(const race_view& v, int u) {
    // The event picks which member of the record marks taking part, through a pointer to member.
    return u >= 0 && u < UNIVERSITY_COUNT && v.source.universities[u].*v.event.taking_part == 1;
}

int view_taking_part_count(const race_view& v) {
    int n = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) n += view_takes_part(v, u);
    return n;
}

// Index 0 of the event's team history holds this race's place and time.
int view_final_place(const race_view& v, int u) { return (view_university(v, u).*v.event.team_history).rank[0]; }

double view_final_time(const race_view& v, int u) {
    return (view_university(v, u).*v.event.team_history).team_time[0];
}

bool view_team_short(const race_view& v, int u) { return view_final_time(v, u) >= NO_TIME_D; }

// One running sum over the segments in course order: adding section sums instead can differ
// in the last bit, which a truncated tenth or whole second then shows.
double view_sum_through(const race_view& v, const double (*times)[MAX_STEPS], int s, int w) {
    double seconds = 0;
    const int sections = view_section_count(v);
    // Example: s = 1 and w = 3 give all of section 0's steps plus the first 3 of section 1.
    for (int k = 0; k < s && k < sections; ++k)
        for (int j = 0; j < view_section_length(v, k); ++j) seconds += times[k][j];
    // An s beyond the course returns the whole-course sum.
    if (s < 0 || s >= sections) return seconds;
    // A w past the section's end counts the whole section.
    const int steps = w < view_section_length(v, s) ? w : view_section_length(v, s);
    for (int j = 0; j < steps; ++j) seconds += times[s][j];
    return seconds;
}

double view_team_time_at(const race_view& v, int u, int s, int w) {
    return view_sum_through(v, view_university(v, u).segment_times, s, w);
}

double sum_of_steps(const double* row, int steps) {
    double seconds = 0;
    for (int j = 0; j < steps && j < MAX_STEPS; ++j) seconds += row[j];
    return seconds;
}

int view_runner_section(const race_view& v, const runner_record& r) {
    if (r.university < 0 || r.university >= UNIVERSITY_COUNT) return -1;
    const int s = history_entry(r, r.*v.event.history);
    // Gives -1 for a university out of range or a history entry outside the sections.
    return s >= 0 && s < MAX_SECTIONS ? s : -1;
}

double view_runner_time_to(const runner_record& r, int steps) {
    const double* splits = split_times_of(r);
    // A runner without splits counts 0 s.
    return splits ? sum_of_steps(splits, steps) : 0;
}
