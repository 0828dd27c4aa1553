// The ranges that play keeps the fields of the saved records in. A record with a field outside
// them cannot come from a game (it comes from a damaged or edited file), and the rules'
// arithmetic on such a value could overflow, so loading refuses it. Play stops every field that
// it moves at the ends of its range, so a game the load takes plays on to saves it takes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/records.h"

// The calendar stops at the last turn of this year (calendar.h), so every year a save holds,
// and every date of its records, stays at or below it.
constexpr int32_t MAX_GAME_YEAR = 1000000;
// The spring turnover hands out at most 1600 serial ids a year, and its counter stops here
// (ids repeat there): from a new game the ids would take 5 million years to get near it, past
// the last year.
constexpr int32_t NEXT_SERIAL_ID_MAX = INT32_MAX - RUNNER_COUNT;
// Counters that grow by one a race, a holding or a growth step stop here.
constexpr int32_t MAX_COUNT = 1000000000;
inline int32_t counted_once_more(int32_t count) { return count < MAX_COUNT ? count + 1 : MAX_COUNT; }
constexpr int32_t FAME_CAP = 2147480000;    // fame never stands above it after a turn
// The coach's lifetime income is held within these bounds, the request totals below the cap.
constexpr int32_t LIFETIME_INCOME_LOW = -2147473647;
constexpr int32_t LIFETIME_INCOME_HIGH = 2146483647;
constexpr int32_t REQUEST_TOTAL_CAP = 2000000000;
constexpr int32_t TRAINING_POWER_BOUND = 1000000;   // a training power stands within +-this
// A course rises or falls at most this much in a step of 100 m (in units of 100 m): more is no
// course, and the course pages' arithmetic on it could overflow.
constexpr double MAX_STEP_RISE = 1000;

// The pace model T(d) = a d^2 + b d of a runner, a = K x 1e-9 and b = J x 1e-4, is held where
// every race gives every runner a finite time above 0 that the save and the archives take (the
// sums with the course steps below).
// J 1400 to 2000: play keeps J within 1450 to 1699. A new runner draws 1550 to 1680, and growth
// only moves J toward its target (1500, 1570 or 1650) by 1 to 50, so from anywhere in the range
// it stays there.
// K -1000 to 6000: play keeps K between about 240 and 4,600 (240 to 4,400 measured over seasons
// of play). Growth holds K at the floor of its J or above, and for J up to 1699 the floor is
// L - 97,987 or more: -17 for a new runner's L (98,470 less the setting, 500 at most), below
// -1000 only once limit breaks (25 to 100 each) have taken 983 off L. At the top, a new runner's
// headroom (at most 1,800) on the floor of J 1450 (2,821) makes 4,621; the old method keeps K
// under 2,850. Growth stops K at both ends, so no training power, facility or settings file
// takes it out.
// At the lowest K and J the flat pace on a 30 km section is 100 x (-1000e-9 x 30000 + 0.14) =
// 11 s for 100 m (more on a shorter one), so no step of a race reaches 0 (below); a meet's time
// over up to 21,097.5 m stays above 0 the same way. At the highest, the slowest flat step is
// 100 x (6000e-9 x 30000 + 0.2) = 38 s.
constexpr int PACE_K_MIN = -1000;
constexpr int PACE_K_MAX = 6000;
constexpr int PACE_J_MIN = 1400;
constexpr int PACE_J_MAX = 2000;
// Written as growth writes a pace (K x 1e-9), so the ends growth stops at are inside.
constexpr double PACE_QUADRATIC_MIN = PACE_K_MIN * 1e-9;
constexpr double PACE_QUADRATIC_MAX = PACE_K_MAX * 1e-9;
constexpr double PACE_LINEAR_MIN = PACE_J_MIN * 1e-4;
constexpr double PACE_LINEAR_MAX = PACE_J_MAX * 1e-4;
// The constant L of the growth floor: a new runner's is 97,970 to 98,470, and a limit break
// takes 25 to 100 off it, stopping at 0. It only sets K's floor, and growth holds K within its
// bounds whatever the floor.
constexpr double PROVISIONAL_LIMIT_MIN = 0;
constexpr double PROVISIONAL_LIMIT_MAX = 100000;
// Fatigue slows a runner by 0.0003 a point: at 1500 by 0.45, and with the worst condition,
// injury and weather (0.41 at most together) a runner still runs under twice his pace-model time
// (the sums below). The races add 10 to 35 and stop here; every turn takes at least 1 off, so a
// runner who ran every race of his four seasons stays under 700 (130 measured).
constexpr int32_t MAX_FATIGUE = 1500;
inline int32_t fatigue_after_race(int32_t fatigue, int added) {
    const int64_t sum = (int64_t)fatigue + added;
    return sum < MAX_FATIGUE ? (int32_t)sum : MAX_FATIGUE;
}

// The course a race is run on climbs and falls less, so that no step time reaches 0 and the
// slowest runner's times stay inside what the save and the archives take.
// Climb 0.15: the uphill factor 1 - 0.044 x (rise / 0.01) of aptitude 0 (the least) stays at
// 0.34 or more (it reaches 0 at 0.227), so a step takes under 3 times its flat time. Taking 40 s
// for the slowest flat step (38 s at the highest K and J a save holds), slow-downs that double
// it (fatigue at most MAX_FATIGUE), the solo term and 5 s of pack debt, a step takes at most
// 40 x 2 x 1.03 x 2.94 + 5 = 247 s: a section of 300 steps 74,000 s, under the no-time mark
// 360001, and a team's 20 sections 1.5 million s, under the 3,600,001 a saved time may hold.
// Fall 0.15: the downhill factor of aptitude 99 (the most) stays at 1.30 or less, so the fastest
// step (11 s flat at the lowest K and J a save holds, less 0.9 % for experience) takes over
// 8.3 s: more than a pack placing can take off a step (the widest gap, 7 s) or the lone runner's
// push (under 1 s). The finishing kick takes 87.5 x a x the section's metres M off a step, and
// the step is at least 76 x (a M + b) there: more while a M < 6.7 b, so for every K under
// 31,000 at the lowest J (6000 at most in a save).
constexpr double MAX_STEP_CLIMB = 0.15;
constexpr double MAX_STEP_FALL = 0.15;

// 1 when the first counted steps of each of the count sections are within +-MAX_STEP_RISE (a NaN
// is not).
int course_rises_in_range(const double (*steps)[MAX_STEPS], int count, int counted);
// 1 when the first counted steps of each of the count sections climb at most MAX_STEP_CLIMB and
// fall at most MAX_STEP_FALL (a NaN does neither).
int course_is_runnable(const double (*steps)[MAX_STEPS], int count, int counted);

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
