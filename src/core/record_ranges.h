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

// 1 when every step of the count sections of steps is within +-MAX_STEP_RISE (a NaN is not).
int course_rises_in_range(const double (*steps)[MAX_STEPS], int count);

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
