// The league's all-time records and each university's own records, with the one set of rules
// every race applies to them: finishers are visited in finishing order and a record falls
// only to a strictly smaller whole-second time, so an equal time ranks below the older one.
#pragma once

#include "core/records.h"

enum record_distance { DISTANCE_5000M = 0, DISTANCE_10000M = 1, DISTANCE_HALF = 2 };

// The league tables at their initial values (top 10 and first-year times 59940, first-year
// section and course records 360001, everything else empty) and both record flags cleared.
void reset_record_tables();
// A university's own records at their initial values (times 59940, team records 360001).
void reset_university_records(university_record& u);

// Race time in seconds to a record time: truncated toward zero, bounded to 0..360001.
int record_seconds(double time);

// A track meet, half marathon or qualifier of the distance: slots[i] with time times[i]
// (seconds), given in finishing order. Updates the top 10, the first-year record, and each
// finisher's university best and, for first-years, its first-year best.
void record_track_results(int distance, const int* slots, const double* times, int count);

// Ekiden section s just finished (ekiden_index), its runners in order of their section time.
// Updates the section top 10 (place 0 raises new_section_record_flags[s]), the first-year
// section record, and each runner's university's first-year section record and section record.
void record_section_results(int ekiden, int section, const int* slots, const double* times,
                            int count);

// After an ekiden's ranking: the winner against the course record (raising
// new_course_record_flag), and every taking-part university against its team record.
void record_ekiden_team_results(int ekiden, int winner);

// Set to 0 at the start of every ekiden simulation.
void clear_ekiden_record_flags();

// After a holding of an event: every university's history moves back one holding and entry 0
// gets its place by team_time (stable, so ties keep index order) and time when taking_part,
// else -1 and 360001.
void shift_event_history(event_history university_record::*history,
                         int32_t university_record::*taking_part);

// The league tables of an ekiden (ekiden_index) and of a distance.
section_record_entry& section_top10_of(int ekiden);
first_year_section_record& first_year_section_records_of(int ekiden);
course_record& course_record_of(int ekiden);
track_record_entry& all_time_top10_of(int distance);
first_year_record& first_year_record_of(int distance);
// A university's own section records and first-year section records of an ekiden.
university_section_records& university_section_records_of(university_record& u, int ekiden);
university_first_year_section_records& university_first_year_section_records_of(university_record& u,
                                                                                int ekiden);
