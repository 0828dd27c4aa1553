// Per-school-year look-ups of the runner record: [grade - 1] exists for grades 1 to 4 only.
#include "core/records.h"

#include <initializer_list>

// Both ends are checked, so any grade from 1 to 4 gives an index of 0 to 3. Every other value,
// such as an archive blank row's 0 or a damaged grade, gives none.
bool has_school_year(const runner_record& r) { return r.grade >= 1 && r.grade <= SCHOOL_YEARS; }

// Every reader here answers a none value for a row without a school year: -1 for a place or entry,
// 360001.0 for a time, nullptr for steps. Grade 2 reads index 1.
int history_place(const runner_record& r, const race_history& h) {
    return has_school_year(r) ? h.place[r.grade - 1] : -1;
}

double history_time(const runner_record& r, const race_history& h) {
    return has_school_year(r) ? h.time[r.grade - 1] : NO_TIME_D;
}

int history_entry(const runner_record& r, const race_history& h) {
    return has_school_year(r) ? h.entry[r.grade - 1] : -1;
}

int meet_place_of(const runner_record& r, const meet_history& h) {
    return has_school_year(r) ? h.place[r.grade - 1] : -1;
}

double meet_time_of(const runner_record& r, const meet_history& h) {
    return has_school_year(r) ? h.time[r.grade - 1] : NO_TIME_D;
}

// Points at the school year's row of MAX_STEPS doubles inside r; the pointer stays valid only
// while r does.
const double* split_times_of(const runner_record& r) {
    return has_school_year(r) ? r.split_times[r.grade - 1] : nullptr;
}

// Only h is written, and only for a row with a school year; a false return leaves h unchanged.
bool set_history_result(const runner_record& r, race_history& h, int place, double time) {
    if (!has_school_year(r)) return false;
    h.place[r.grade - 1] = place;
    h.time[r.grade - 1] = time;
    return true;
}

bool set_history_entry(const runner_record& r, race_history& h, int entry) {
    if (!has_school_year(r)) return false;
    h.entry[r.grade - 1] = entry;
    return true;
}

bool set_meet_result(const runner_record& r, meet_history& h, int place, double time) {
    if (!has_school_year(r)) return false;
    h.place[r.grade - 1] = place;
    h.time[r.grade - 1] = time;
    return true;
}

// Index 12 is the last byte of a 13-byte field, so the text ends after at most 12 bytes whatever
// the file held there.
static void end_name(char* field) { field[RECORD_NAME_BYTES - 1] = 0; }

// The 16-byte runner name also ends at index 12, leaving bytes 13 to 15 as read. The 81-byte memo
// ends at its last byte, index 80.
void end_texts_in_fields(runner_record& r) {
    end_name(r.name);
    r.memo[sizeof r.memo - 1] = 0;
}

static void end_section_names(char (&names)[MAX_SECTIONS][RECORD_NAME_BYTES]) {
    for (char* name : names) end_name(name);
}

void end_texts_in_fields(university_record& u) {
    end_name(u.name);
    // An initializer_list of pointers lets one loop cover each group of three record tables of the
    // same type.
    for (university_section_records* s :
         {&u.new_year_section_records, &u.october_section_records, &u.november_section_records})
        end_section_names(s->runner_name);
    for (university_first_year_section_records* s :
         {&u.new_year_first_year_section_records, &u.october_first_year_section_records,
          &u.november_first_year_section_records})
        end_section_names(s->runner_name);
    for (university_track_best* b : {&u.best_5000m, &u.best_10000m, &u.best_half}) end_name(b->runner_name);
    for (university_first_year_best* b :
         {&u.first_year_best_5000m, &u.first_year_best_10000m, &u.first_year_best_half})
        end_name(b->runner_name);
}
