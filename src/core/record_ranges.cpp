/*
 * Checks that the fields of a runner, university or facility record loaded from a file lie within
 * the ranges play keeps them in. Each field_range table is built with offsetof, so an entry names
 * a field by its byte offset, a count of consecutive int32 or double values and inclusive bounds.
 * fields_in_range walks one table over the record's raw bytes. The per-record functions pair that
 * walk with checks a table cannot express: every text field holding its NUL, a training target
 * that must be one of three values, and the short check of a blank archive row. The course step
 * checks take a steps array and counts of their own.
 */
#include "core/record_ranges.h"

#include <cstring>

namespace {

// 1599, the last 0-based place among all runners; every place field takes -1 (none) up to this.
constexpr int32_t LAST_SLOT = RUNNER_COUNT - 1;
// 39: the upper bound of university indices and 0-based team ranks.
constexpr int32_t LAST_UNIVERSITY = UNIVERSITY_COUNT - 1;
// 19: the last 0-based section, the upper bound of an ekiden entry.
constexpr int32_t LAST_SECTION = MAX_SECTIONS - 1;
// The upper bound of every double time in the tables below, so NO_TIME_D (360001.0) and the
// not-running mark itself both pass.
constexpr double MAX_SECONDS = NOT_RUNNING;  // no race clock stands above the not-running mark

// Chooses how a value is read: 4 bytes into an int32, or 8 bytes into a double. It also sets the
// stride between consecutive values.
enum field_type { INT32, FLOAT64 };

// count values of one type from offset on, each within [min, max].
struct field_range {
    // Byte offset of the first value from the start of the record, taken with offsetof by the INTS
    // and DOUBLES macros.
    size_t offset;
    // A count above 1 covers an array, or a run of adjacent fields of one type. camp_entry with 6,
    // for one, reaches downhill_meet_entry at offset 748.
    int count;
    field_type type;
    // Inclusive bounds held as doubles, so one comparison serves both types; every int32 converts
    // to a double exactly.
    double min, max;
};

// Builds an int32 entry whose offset is that of the named field within record; field may be a
// nested member such as new_year_ekiden.place.
#define INTS(record, field, count, min, max) {offsetof(record, field), count, INT32, min, max}
#define DOUBLES(record, field, count, min, max) {offsetof(record, field), count, FLOAT64, min, max}

// Covers the three SCHOOL_YEARS-long arrays of one race_history: places -1 to 1599, times 0 to
// MAX_SECONDS, and entries -1 to 19.
#define RACE(field)                                                                  \
    INTS(runner_record, field.place, SCHOOL_YEARS, -1, LAST_SLOT),                   \
    DOUBLES(runner_record, field.time, SCHOOL_YEARS, 0, MAX_SECONDS),                \
    INTS(runner_record, field.entry, SCHOOL_YEARS, -1, LAST_SECTION)
// A meet_history has no entry array, so only its place and time are listed.
#define MEET(field)                                                                  \
    INTS(runner_record, field.place, SCHOOL_YEARS, -1, LAST_SLOT),                   \
    DOUBLES(runner_record, field.time, SCHOOL_YEARS, 0, MAX_SECONDS)
// One race_date's year, month and day. Each field takes 0, so the all-zero no-date passes, and day
// takes any value from 0 to DAY_LATE.
#define DATE(field)                                                                  \
    INTS(runner_record, field.year, 1, 0, MAX_GAME_YEAR),                            \
    INTS(runner_record, field.month, 1, 0, 12),                                      \
    INTS(runner_record, field.day, 1, 0, DAY_LATE)

// The race-state block is set up again at the start of every section, and the per-step arrays
// are only read through saturating conversions; neither is listed.
const field_range runner_fields[] = {
    INTS(runner_record, university, 1, 0, LAST_UNIVERSITY),
    INTS(runner_record, graduation_year, 1, 0, MAX_GAME_YEAR),
    INTS(runner_record, grade, 1, 1, SCHOOL_YEARS),
    DOUBLES(runner_record, pace_quadratic, 1, PACE_QUADRATIC_MIN, PACE_QUADRATIC_MAX),
    DOUBLES(runner_record, pace_linear, 1, PACE_LINEAR_MIN, PACE_LINEAR_MAX),
    RACE(new_year_ekiden), RACE(october_ekiden), RACE(november_ekiden),
    RACE(new_year_qualifier), RACE(november_qualifier), RACE(student_half),
    MEET(fame_5000), MEET(fame_10000), MEET(fame_half),
    INTS(runner_record, camp_entry, 6, 0, 1),   // the camp and the five meet entry flags
    DOUBLES(runner_record, meet_time, 1, 0, MAX_SECONDS),
    INTS(runner_record, meet_place, 1, -1, LAST_SLOT),
    INTS(runner_record, speed_grade, 2, 0, 5),
    // Only growth reads it (an offset and the old method's floor), whose K is held in its
    // bounds whatever it gives; play draws 1410 to 1680.
    INTS(runner_record, base_speed, 1, 1000, 2000),
    INTS(runner_record, best_5000, 8, 0, NO_TIME),   // the best and recent times
    DATE(best_5000_date), DATE(best_10000_date), DATE(best_half_date),
    DATE(recent_5000_date), DATE(recent_10000_date), DATE(recent_half_date),
    DATE(recent_uphill_date), DATE(recent_downhill_date),
    INTS(runner_record, entrance_5000, 1, 0, NO_TIME),
    DOUBLES(runner_record, provisional_limit, 1, PROVISIONAL_LIMIT_MIN, PROVISIONAL_LIMIT_MAX),
    INTS(runner_record, limit_breaks, 3, 0, MAX_COUNT),   // with limit_facings, ability_changes
    INTS(runner_record, injured, 1, 0, 1),
    INTS(runner_record, fatigue, 1, 0, MAX_FATIGUE),
    INTS(runner_record, recovery, 2, 1, 99),               // with stability
    INTS(runner_record, condition, 1, 1, 100),
    INTS(runner_record, condition_rising, 1, 0, 1),
    INTS(runner_record, willpower, 8, 1, 99),              // the eight traits that follow
};

// An event_history: 100 ranks from -1 to 39 and 100 team times from 0 to MAX_SECONDS.
#define HISTORY(field)                                                               \
    INTS(university_record, field.rank, HISTORY_LENGTH, -1, LAST_UNIVERSITY),         \
    DOUBLES(university_record, field.team_time, HISTORY_LENGTH, 0, MAX_SECONDS)
// Count 2 from prefix_wins also covers prefix_appearances, the next int32. best_rank takes 0 to
// NO_BEST_RANK, where 98 means none.
#define TALLY(prefix)                                                                \
    INTS(university_record, prefix##_wins, 2, 0, MAX_COUNT),                         \
    INTS(university_record, prefix##_best_rank, 1, 0, NO_BEST_RANK)
// The time and year arrays of a section record table. Shared by the first-year tables, which have
// no grade column, so grades are listed one by one below.
#define SECTION_RECORDS(field)                                                       \
    INTS(university_record, field.time, MAX_SECTIONS, 0, NO_TIME),                   \
    INTS(university_record, field.year, MAX_SECTIONS, 0, MAX_GAME_YEAR)
// time, year, month and day stand at offsets 0 to 12 in both track-best types, so one macro serves
// both. The grade of the non-first-year kind is listed separately.
#define TRACK_BEST(field)                                                            \
    INTS(university_record, field.time, 1, 0, NO_TIME),                              \
    INTS(university_record, field.year, 1, 0, MAX_GAME_YEAR),                        \
    INTS(university_record, field.month, 1, 0, 12),                                  \
    INTS(university_record, field.day, 1, 0, DAY_LATE)

// Only the bytes before segment_times are listed. Count 2 on the board fields also covers the
// alumni field that follows each, and count 3 covers the three ekidens of the team record arrays.
const field_range university_fields[] = {
    INTS(university_record, coach_salary, 1, -5000, 1000000),
    // funds may take any value: every change to them saturates.
    INTS(university_record, board_request_available, 2, 0, INT32_MAX),
    INTS(university_record, board_request_limit, 2, 0, 1000000),
    INTS(university_record, fame, 1, INT32_MIN, FAME_CAP),
    INTS(university_record, training_power, 1, -TRAINING_POWER_BOUND, TRAINING_POWER_BOUND),
    INTS(university_record, target_rank, 1, 0, LAST_UNIVERSITY),
    INTS(university_record, camp_days, 1, 0, 40),
    HISTORY(new_year_history), HISTORY(october_history), HISTORY(november_history),
    HISTORY(new_year_qualifier_history), HISTORY(november_qualifier_history),
    TALLY(new_year), TALLY(october), TALLY(november),
    INTS(university_record, team_record_time, 3, 0, NO_TIME),
    INTS(university_record, team_record_year, 3, 0, MAX_GAME_YEAR),
    SECTION_RECORDS(new_year_section_records), SECTION_RECORDS(october_section_records),
    SECTION_RECORDS(november_section_records),
    INTS(university_record, new_year_section_records.grade, MAX_SECTIONS, 0, SCHOOL_YEARS),
    INTS(university_record, october_section_records.grade, MAX_SECTIONS, 0, SCHOOL_YEARS),
    INTS(university_record, november_section_records.grade, MAX_SECTIONS, 0, SCHOOL_YEARS),
    TRACK_BEST(best_5000m), TRACK_BEST(best_10000m), TRACK_BEST(best_half),
    INTS(university_record, best_5000m.grade, 1, 0, SCHOOL_YEARS),
    INTS(university_record, best_10000m.grade, 1, 0, SCHOOL_YEARS),
    INTS(university_record, best_half.grade, 1, 0, SCHOOL_YEARS),
    TRACK_BEST(first_year_best_5000m), TRACK_BEST(first_year_best_10000m),
    TRACK_BEST(first_year_best_half),
    SECTION_RECORDS(new_year_first_year_section_records),
    SECTION_RECORDS(october_first_year_section_records),
    SECTION_RECORDS(november_first_year_section_records),
    INTS(university_record, in_new_year, 7, 0, 1),   // the five taking-part and two seed flags
    DOUBLES(university_record, team_time, 1, 0, MAX_SECONDS),
};

// Count 3 from training_effect reaches recovery_effect at offset 572, and count 2 from price
// reaches upkeep. name and description are checked as texts in facility_in_range.
const field_range facility_fields[] = {
    INTS(facility_record, owned, UNIVERSITY_COUNT, 0, 1),
    INTS(facility_record, training_effect, 3, -1000000, 1000000),   // with scouting, recovery
    INTS(facility_record, price, 2, -1000000000, 1000000000),       // with upkeep
    INTS(facility_record, year_acquired, UNIVERSITY_COUNT, -MAX_GAME_YEAR, MAX_GAME_YEAR),
    INTS(facility_record, valid_years, 1, 0, 1000),
};

// Values are copied out, so a record may stand at any address (a file image, for one).
template <size_t N>
bool fields_in_range(const void* record, const field_range (&fields)[N]) {
    // The record is read as bytes at offset plus index times value size; memcpy places each value
    // in a local of its own type.
    const char* bytes = static_cast<const char*>(record);
    // Returns at the first value out of range; entries are independent, so their order decides
    // only which field stops the walk.
    for (const field_range& f : fields)
        for (int i = 0; i < f.count; ++i) {
            // Both types end up as a double, so one bounds test serves every entry.
            double v;
            if (f.type == INT32) {
                int32_t n;
                // int32 values sit 4 bytes apart: value i of an entry at offset 28 is read from 28
                // + 4i.
                memcpy(&n, bytes + f.offset + 4 * i, 4);
                v = n;
            } else {
                // double values sit 8 bytes apart, copied bit for bit into v.
                memcpy(&v, bytes + f.offset + 8 * i, 8);
            }
            // Bounds are inclusive: a place of -1 passes its -1 floor, while -2 fails.
            if (!(v >= f.min && v <= f.max)) return false;   // a NaN fails too
        }
    // Reached only when every value of every entry lay within its bounds.
    return true;
}

// Only the three target J values 1500, 1570 and 1650 pass; any other J fails, even one between
// them.
bool one_of_targets(int32_t t) {
    return t == TARGET_TRACK_5000 || t == TARGET_TRACK_10000 || t == TARGET_ROAD_23KM;
}

}  // namespace

// Tests the first counted steps of each of count sections against inclusive low and high. The
// negated comparison makes a NaN step fail.
static int steps_within(const double (*steps)[MAX_STEPS], int count, int counted, double low,
                        double high) {
    for (int s = 0; s < count; ++s)
        for (int k = 0; k < counted; ++k)
            if (!(steps[s][k] >= low && steps[s][k] <= high)) return 0;
    // Also 1 when count or counted is 0, since then no step is tested.
    return 1;
}

int course_rises_in_range(const double (*steps)[MAX_STEPS], int count, int counted) {
    // Symmetric bound: a step of 1000 passes, 1000.5 or -1000.5 fails.
    return steps_within(steps, count, counted, -MAX_STEP_RISE, MAX_STEP_RISE);
}

int course_is_runnable(const double (*steps)[MAX_STEPS], int count, int counted) {
    // Rises are bounded by MAX_STEP_CLIMB and falls by MAX_STEP_FALL. A step of -0.15 passes,
    // -0.16 fails.
    return steps_within(steps, count, counted, -MAX_STEP_FALL, MAX_STEP_CLIMB);
}

// Field i starts at texts + i × size; the size_t cast keeps that product from overflowing int.
int texts_terminated(const char* texts, int count, int size) {
    // memchr searches only the size bytes of one field, so the check never reads past it.
    for (int i = 0; i < count; ++i)
        if (!memchr(texts + (size_t)i * size, '\0', size)) return 0;
    return 1;
}

// A grade-0 row takes the short check only when min_grade is 0. With min_grade 1, the same row
// goes to the full check, where grade's floor of 1 refuses it.
int runner_in_range(const runner_record& r, int min_grade) {
    // A blank row still names a university and two letters that a reader may look up.
    if (r.grade == 0 && min_grade == 0)
        return r.university >= 0 && r.university <= LAST_UNIVERSITY && r.speed_grade >= 0 &&
               r.speed_grade <= 5 && r.stamina_grade >= 0 && r.stamina_grade <= 5;
    // Every table value must be in range, the target must be one of the three, and both name and
    // memo must end within their fields.
    return fields_in_range(&r, runner_fields) && one_of_targets(r.training_target) &&
           texts_terminated(r.name, 1, sizeof r.name) && texts_terminated(r.memo, 1, sizeof r.memo);
}

int university_in_range(const university_record& u) {
    // Each section-name table is MAX_SECTIONS names of RECORD_NAME_BYTES bytes laid end to end, so
    // its first name with count 20 reaches all 20.
    const char* names[] = {
        u.new_year_section_records.runner_name[0],
        u.october_section_records.runner_name[0],
        u.november_section_records.runner_name[0],
        u.new_year_first_year_section_records.runner_name[0],
        u.october_first_year_section_records.runner_name[0],
        u.november_first_year_section_records.runner_name[0],
    };
    for (const char* n : names)
        if (!texts_terminated(n, MAX_SECTIONS, RECORD_NAME_BYTES)) return 0;
    // The six track-best name fields, one name each.
    const char* bests[] = {u.best_5000m.runner_name, u.best_10000m.runner_name,
                           u.best_half.runner_name, u.first_year_best_5000m.runner_name,
                           u.first_year_best_10000m.runner_name, u.first_year_best_half.runner_name};
    // Any single unterminated name refuses the whole university.
    for (const char* n : bests)
        if (!texts_terminated(n, 1, RECORD_NAME_BYTES)) return 0;
    // The table holds only fields before segment_times; the university's own 13-byte name is the
    // last text checked.
    return fields_in_range(&u, university_fields) && texts_terminated(u.name, 1, sizeof u.name);
}

int facility_in_range(const facility_record& f) {
    // The three descriptions are consecutive 101-byte fields, so description[0] with count 3
    // covers them all.
    return fields_in_range(&f, facility_fields) && texts_terminated(f.name, 1, sizeof f.name) &&
           texts_terminated(f.description[0], 3, sizeof f.description[0]);
}
