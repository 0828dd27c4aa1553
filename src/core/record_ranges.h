// The ranges that play keeps the fields of the saved records in. A record with a field outside
// them cannot come from a game (it comes from a damaged or edited file), and the rules'
// arithmetic on such a value could overflow, so loading refuses it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/records.h"

constexpr int32_t MAX_GAME_YEAR = 1000000;
constexpr int32_t FAME_CAP = 2147480000;    // fame never stands above it after a turn
// The coach's lifetime income is held within these bounds, the request totals below the cap.
constexpr int32_t LIFETIME_INCOME_LOW = -2147473647;
constexpr int32_t LIFETIME_INCOME_HIGH = 2146483647;
constexpr int32_t REQUEST_TOTAL_CAP = 2000000000;
constexpr int32_t TRAINING_POWER_BOUND = 1000000;   // a training power stands within +-this
// A course rises or falls at most this much in a step of 100 m (in units of 100 m): more is no
// course, and the course pages' arithmetic on it could overflow.
constexpr double MAX_STEP_RISE = 1000;

// The course a race is run on climbs and falls less, so that no step time reaches 0 and the
// slowest runner's times stay inside what the save and the archives take.
// Climb 0.15: the uphill factor 1 - 0.044 x (rise / 0.01) of aptitude 0 (the least) stays at
// 0.34 or more (it reaches 0 at 0.227), so a step takes under 3 times its flat time. Taking 40 s
// for the slowest flat step (K 3000 and J 1780, beyond what play gives, make 27 s on a 30 km
// section), slow-downs that double it, the solo term and 5 s of pack debt, a step takes at most
// 40 x 2 x 1.03 x 2.94 + 5 = 247 s: a section of 300 steps 74,000 s, under the no-time mark
// 360001, and a team's 20 sections 1.5 million s, under the 3,600,001 a saved time may hold.
// Fall 0.15: the downhill factor of aptitude 99 (the most) stays at 1.30 or less, so the fastest
// step (10 s flat at the lowest J a save holds) takes over 7.6 s: more than a pack placing can
// take off a step (the widest gap, 7 s) or the lone runner's push (under 1 s). The finishing
// kick takes 87.5 x K x 1e-9 x the section's metres off a step, less than the step while K is
// under 22,000.
constexpr double MAX_STEP_CLIMB = 0.15;
constexpr double MAX_STEP_FALL = 0.15;

// 1 when every step of the count sections of steps is within +-MAX_STEP_RISE (a NaN is not).
int course_rises_in_range(const double (*steps)[MAX_STEPS], int count);
// 1 when every step of the count sections climbs at most MAX_STEP_CLIMB and falls at most
// MAX_STEP_FALL (a NaN does neither).
int course_is_runnable(const double (*steps)[MAX_STEPS], int count);

// The fields of a runner row outside its per-step arrays: the check reads only the first
// RUNNER_HEAD_BYTES and the bytes from RUNNER_TAIL_AT on. A row of grade 0 is a blank archive
// row, of which only the university and the two letters are checked, when min_grade is 0;
// live rows need min_grade 1.
constexpr size_t RUNNER_HEAD_BYTES = offsetof(runner_record, split_times);
constexpr size_t RUNNER_TAIL_AT = offsetof(runner_record, speed_grade);
int runner_in_range(const runner_record& r, int min_grade);

// The fields of a university before segment_times (the only bytes the check reads).
constexpr size_t UNIVERSITY_CHECKED_BYTES = offsetof(university_record, segment_times);
int university_in_range(const university_record& u);

int facility_in_range(const facility_record& f);

// 1 when every one of count fixed-size text fields of size bytes holds its terminating NUL.
int texts_terminated(const char* texts, int count, int size);
