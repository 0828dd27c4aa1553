/*
 * Keeps the game's record tables and the functions that feed them. These cover the all-time top 10
 * and first-year record per track distance; the per-section top 10, first-year section records and
 * course record per ekiden; each university's own bests and section records; and the team history
 * shift. Results enter in whole seconds through record_seconds, and empty slots hold NO_RECORD or
 * NO_TIME, so any real time beats them. The top-10 tables are parallel column arrays that are
 * moved down together on insertion. The selector functions map an ekiden or distance number to its
 * table, falling through to the last table for any other value, which is why the public record_
 * entry points check the range first.
 */
#include "race/record_tables.h"

#include <cstring>

#include "core/sjis.h"
#include "core/state.h"

namespace {

// One byte is kept back for the terminator.
constexpr int NAME_BYTES = RECORD_NAME_BYTES - 1;

void copy_name(char* out, const char* name) { sjis_copy_cut(out, name, NAME_BYTES); }

const char* university_name_of(const runner_record& r) { return universities[r.university].name; }

// First place k with t < time[k], or -1.
int top10_place(const int32_t* times, int t) {
    for (int k = 0; k < TOP10; k++)
        if (t < times[k]) return k;
    return -1;
}

template <class T>
void move_down(T* column, int k) {
    memmove(column + k + 1, column + k, sizeof(T) * (TOP10 - 1 - k));
}

// All seven columns must move by the same k, or rows would mix one runner's time with another's
// name.
void insert_track_top10(track_record_entry& table, int t, const runner_record& r) {
    int k = top10_place(table.time, t);
    if (k < 0) return;
    move_down(table.time, k);
    move_down(table.year, k);
    move_down(table.month, k);
    move_down(table.day, k);
    move_down(table.runner_name, k);
    move_down(table.university_name, k);
    move_down(table.grade, k);
    table.time[k] = t;
    table.year[k] = current_year;
    table.month[k] = current_month;
    table.day[k] = current_day;
    copy_name(table.runner_name[k], r.name);
    copy_name(table.university_name[k], university_name_of(r));
    table.grade[k] = r.grade;
}

// Answers the place taken, or -1.
int insert_section_top10(section_record_entry& table, int s, int t, const runner_record& r) {
    int k = top10_place(table.time[s], t);
    if (k < 0) return -1;
    move_down(table.time[s], k);
    move_down(table.year[s], k);
    move_down(table.runner_name[s], k);
    move_down(table.university_name[s], k);
    move_down(table.grade[s], k);
    table.time[s][k] = t;
    table.year[s][k] = current_year;
    copy_name(table.runner_name[s][k], r.name);
    copy_name(table.university_name[s][k], university_name_of(r));
    table.grade[s][k] = r.grade;
    return k;
}

// Only the first grade-1 entry in slots order that beats the record is taken, and then the loop
// ends. With slots in finishing order, that entry is the fastest first-year runner.
void update_first_year_record(first_year_record& record, const int* slots, const double* times,
                              int count) {
    for (int i = 0; i < count; i++) {
        const runner_record& r = runners[slots[i]];
        int t = record_seconds(times[i]);
        if (r.grade != 1 || t >= record.time) continue;
        record.time = t;
        record.year = current_year;
        record.month = current_month;
        record.day = current_day;
        copy_name(record.runner_name, r.name);
        copy_name(record.university_name, university_name_of(r));
        return;
    }
}

void update_first_year_section_record(first_year_section_record& record, int s,
                                      const int* slots, const double* times, int count) {
    for (int i = 0; i < count; i++) {
        const runner_record& r = runners[slots[i]];
        int t = record_seconds(times[i]);
        if (r.grade != 1 || t >= record.time[s]) continue;
        record.time[s] = t;
        record.year[s] = current_year;
        copy_name(record.runner_name[s], r.name);
        copy_name(record.university_name[s], university_name_of(r));
        return;
    }
}

// Any distance other than 5000 m or 10000 m selects the half-marathon best.
university_track_best& university_best_of(university_record& u, int distance) {
    return distance == DISTANCE_5000M ? u.best_5000m
           : distance == DISTANCE_10000M ? u.best_10000m
                                          : u.best_half;
}

university_first_year_best& university_first_year_best_of(university_record& u, int distance) {
    return distance == DISTANCE_5000M ? u.first_year_best_5000m
           : distance == DISTANCE_10000M ? u.first_year_best_10000m
                                          : u.first_year_best_half;
}

// Any ekiden other than New Year or October selects in_november.
const int32_t university_record::*taking_part_flag(int ekiden) {
    return ekiden == EKIDEN_NEW_YEAR ? &university_record::in_new_year
           : ekiden == EKIDEN_OCTOBER ? &university_record::in_october
                                      : &university_record::in_november;
}

// The university best and its first-year best are checked independently. A first-year runner can
// set both, while an older runner sets only the first.
void update_university_best(int distance, const runner_record& r, int t) {
    university_record& u = universities[r.university];
    university_track_best& best = university_best_of(u, distance);
    if (t < best.time) {
        best.time = t;
        best.year = current_year;
        best.month = current_month;
        best.day = current_day;
        copy_name(best.runner_name, r.name);
        best.grade = r.grade;
    }
    university_first_year_best& first = university_first_year_best_of(u, distance);
    if (r.grade == 1 && t < first.time) {
        first.time = t;
        first.year = current_year;
        first.month = current_month;
        first.day = current_day;
        copy_name(first.runner_name, r.name);
    }
}

// The first-year section record and the university's own section record are checked independently,
// in the same way as the track bests.
void update_university_section_records(int ekiden, int s, const runner_record& r, int t) {
    university_record& u = universities[r.university];
    university_first_year_section_records& first = university_first_year_section_records_of(u, ekiden);
    if (r.grade == 1 && t < first.time[s]) {
        first.time[s] = t;
        first.year[s] = current_year;
        copy_name(first.runner_name[s], r.name);
    }
    university_section_records& own = university_section_records_of(u, ekiden);
    if (t < own.time[s]) {
        own.time[s] = t;
        own.year[s] = current_year;
        copy_name(own.runner_name[s], r.name);
        own.grade[s] = r.grade;
    }
}

void fill(int32_t* column, int count, int32_t value) {
    for (int i = 0; i < count; i++) column[i] = value;
}

// Accepts the numbers from EKIDEN_NEW_YEAR through EKIDEN_NOVEMBER.
bool valid_ekiden(int ekiden) { return ekiden >= EKIDEN_NEW_YEAR && ekiden <= EKIDEN_NOVEMBER; }

bool valid_distance(int distance) { return distance >= DISTANCE_5000M && distance <= DISTANCE_HALF; }

}  // namespace

university_section_records& university_section_records_of(university_record& u, int ekiden) {
    return ekiden == EKIDEN_NEW_YEAR ? u.new_year_section_records
           : ekiden == EKIDEN_OCTOBER ? u.october_section_records
                                      : u.november_section_records;
}

university_first_year_section_records& university_first_year_section_records_of(
    university_record& u, int ekiden) {
    return ekiden == EKIDEN_NEW_YEAR ? u.new_year_first_year_section_records
           : ekiden == EKIDEN_OCTOBER ? u.october_first_year_section_records
                                      : u.november_first_year_section_records;
}

// Zero, negative and NaN times give 0, because the negated test also catches NaN. Times at or
// above NO_TIME give NO_TIME. All others are truncated, so 1836.9 gives 1836.
int record_seconds(double time) {
    if (!(time > 0)) return 0;
    if (time >= NO_TIME) return NO_TIME;
    return (int)time;
}

section_record_entry& section_top10_of(int ekiden) {
    return ekiden == EKIDEN_NEW_YEAR ? section_top10_new_year
           : ekiden == EKIDEN_OCTOBER ? section_top10_october
                                      : section_top10_november;
}

first_year_section_record& first_year_section_records_of(int ekiden) {
    return ekiden == EKIDEN_NEW_YEAR ? first_year_section_records_new_year
           : ekiden == EKIDEN_OCTOBER ? first_year_section_records_october
                                      : first_year_section_records_november;
}

course_record& course_record_of(int ekiden) {
    return ekiden == EKIDEN_NEW_YEAR ? course_record_new_year
           : ekiden == EKIDEN_OCTOBER ? course_record_october
                                      : course_record_november;
}

track_record_entry& all_time_top10_of(int distance) {
    return distance == DISTANCE_5000M ? all_time_top10_5000m
           : distance == DISTANCE_10000M ? all_time_top10_10000m
                                          : all_time_top10_half;
}

first_year_record& first_year_record_of(int distance) {
    return distance == DISTANCE_5000M ? first_year_record_5000m
           : distance == DISTANCE_10000M ? first_year_record_10000m
                                          : first_year_record_half;
}

// Top-10 and first-year track times start at NO_RECORD. First-year section and course records
// start at NO_TIME. The new-record flags are also cleared.
void reset_record_tables() {
    for (int d = DISTANCE_5000M; d <= DISTANCE_HALF; d++) {
        track_record_entry& top = all_time_top10_of(d);
        memset(&top, 0, sizeof top);
        fill(top.time, TOP10, NO_RECORD);
        first_year_record& first = first_year_record_of(d);
        memset(&first, 0, sizeof first);
        first.time = NO_RECORD;
    }
    for (int e = EKIDEN_NEW_YEAR; e <= EKIDEN_NOVEMBER; e++) {
        section_record_entry& top = section_top10_of(e);
        memset(&top, 0, sizeof top);
        fill(&top.time[0][0], MAX_SECTIONS * TOP10, NO_RECORD);
        first_year_section_record& first = first_year_section_records_of(e);
        memset(&first, 0, sizeof first);
        fill(first.time, MAX_SECTIONS, NO_TIME);
        course_record& course = course_record_of(e);
        memset(&course, 0, sizeof course);
        course.time = NO_TIME;
    }
    new_course_record_flag = 0;
    memset(new_section_record_flags, 0, sizeof new_section_record_flags);
}

// Gives every ekiden's and every distance's record of one university its empty value, with no team
// record year.
void reset_university_records(university_record& u) {
    for (int e = EKIDEN_NEW_YEAR; e <= EKIDEN_NOVEMBER; e++) {
        university_section_records& own = university_section_records_of(u, e);
        memset(&own, 0, sizeof own);
        fill(own.time, MAX_SECTIONS, NO_RECORD);
        university_first_year_section_records& first = university_first_year_section_records_of(u, e);
        memset(&first, 0, sizeof first);
        fill(first.time, MAX_SECTIONS, NO_RECORD);
        u.team_record_time[e] = NO_TIME;
        u.team_record_year[e] = 0;
    }
    for (int d = DISTANCE_5000M; d <= DISTANCE_HALF; d++) {
        university_track_best& best = university_best_of(u, d);
        memset(&best, 0, sizeof best);
        best.time = NO_RECORD;
        university_first_year_best& first = university_first_year_best_of(u, d);
        memset(&first, 0, sizeof first);
        first.time = NO_RECORD;
    }
}

// An invalid distance does nothing. Entries are inserted in slots order, so on equal times the
// earlier entry keeps the higher place.
void record_track_results(int distance, const int* slots, const double* times, int count) {
    if (!valid_distance(distance)) return;
    track_record_entry& top = all_time_top10_of(distance);
    for (int i = 0; i < count; i++) insert_track_top10(top, record_seconds(times[i]), runners[slots[i]]);
    update_first_year_record(first_year_record_of(distance), slots, times, count);
    for (int i = 0; i < count; i++)
        update_university_best(distance, runners[slots[i]], record_seconds(times[i]));
}

// The section flag is set only when a time takes place 0. Flags stay set until
// clear_ekiden_record_flags or reset_record_tables.
void record_section_results(int ekiden, int section, const int* slots, const double* times,
                            int count) {
    if (!valid_ekiden(ekiden) || section < 0 || section >= MAX_SECTIONS) return;
    section_record_entry& top = section_top10_of(ekiden);
    for (int i = 0; i < count; i++)
        if (insert_section_top10(top, section, record_seconds(times[i]), runners[slots[i]]) == 0)
            new_section_record_flags[section] = 1;
    update_first_year_section_record(first_year_section_records_of(ekiden), section, slots, times,
                                     count);
    for (int i = 0; i < count; i++)
        update_university_section_records(ekiden, section, runners[slots[i]],
                                          record_seconds(times[i]));
}

// A winner outside 0 to UNIVERSITY_COUNT - 1, such as -1, skips the course record but still
// updates each taking-part university's team record.
void record_ekiden_team_results(int ekiden, int winner) {
    if (!valid_ekiden(ekiden)) return;
    if (winner >= 0 && winner < UNIVERSITY_COUNT) {
        course_record& course = course_record_of(ekiden);
        int t = record_seconds(universities[winner].team_time);
        if (t < course.time) {
            course.time = t;
            course.year = current_year;
            copy_name(course.university_name, universities[winner].name);
            new_course_record_flag = 1;
        }
    }
    const int32_t university_record::*taking_part = taking_part_flag(ekiden);
    for (university_record& u : universities) {
        if (u.*taking_part != 1) continue;
        int t = record_seconds(u.team_time);
        if (t < u.team_record_time[ekiden]) {
            u.team_record_time[ekiden] = t;
            u.team_record_year[ekiden] = current_year;
        }
    }
}

void clear_ekiden_record_flags() {
    new_course_record_flag = 0;
    memset(new_section_record_flags, 0, sizeof new_section_record_flags);
}

// First every university's history moves back one step, dropping its oldest entry. Then the newest
// entry is filled: -1 and NO_TIME_D for a university not taking part, otherwise its place among
// all universities' team times. Example: team times 100, 90, 90 at indices 0, 1 and 2 give places
// 2, 0 and 1, because the tie goes to the lower index.
void shift_event_history(event_history university_record::*history,
                         int32_t university_record::*taking_part) {
    for (int i = 0; i < UNIVERSITY_COUNT; i++) {
        event_history& h = universities[i].*history;
        memmove(h.rank + 1, h.rank, sizeof(h.rank[0]) * (HISTORY_LENGTH - 1));
        memmove(h.team_time + 1, h.team_time, sizeof(h.team_time[0]) * (HISTORY_LENGTH - 1));
    }
    for (int i = 0; i < UNIVERSITY_COUNT; i++) {
        university_record& u = universities[i];
        event_history& h = u.*history;
        if (u.*taking_part != 1) {
            h.rank[0] = -1;
            h.team_time[0] = NO_TIME_D;
            continue;
        }
        // Position in a stable ascending order of team_time over all 40.
        int position = 0;
        for (int j = 0; j < UNIVERSITY_COUNT; j++) {
            double other = universities[j].team_time;
            if (other < u.team_time || (other == u.team_time && j < i)) position++;
        }
        h.rank[0] = position;
        h.team_time[0] = u.team_time;
    }
}
