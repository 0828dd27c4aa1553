/*
 * Checks a runner's or university's records against a save's current day. No dated best or record
 * may fall after that day, and no once-a-year race result may be held for a race not yet run this
 * school year. race_run_by orders dates by year, month and day code; on the same day a race counts
 * as run only once event_run is 1. A date_column either carries its own months and days or takes
 * them from a race turn. all_dated_by and no_result_ahead apply these checks across tables of
 * columns and races.
 */
#include "core/record_dates.h"

namespace {

// A date of a record on its race's turn is after the save until that race has been run.
bool after(const race_date& d, const save_day& today) { return d.year != 0 && !race_run_by(d, today); }

// One full date: a race_date or a best's year, month and day.
template <class Dated>
date_column of(const Dated& d) { return {&d.year, &d.month, &d.day, 1, {}}; }

// Answers 1 only when every column passes, and stops at the first column that does not.
template <int N>
int all_dated_by(const date_column (&columns)[N], const save_day& today) {
    for (const date_column& c : columns)
        if (!column_dated_by(c, today)) return 0;
    return 1;
}

// A school year runs from the early third of April to the spring turnover on the last turn of
// March: the race's date in the school year the save's day falls in.
race_date in_school_year_of(race_turn race, const save_day& today) {
    // A save in February 2025 gives first_year 2024, so an October race falls in 2024 and a
    // January race in 2025. A save in April 2025 gives first_year 2025.
    const int32_t first_year = today.date.month >= 4 ? today.date.year : today.date.year - 1;
    return {race.month >= 4 ? first_year : first_year + 1, race.month, race.day};
}

bool run_this_school_year(race_turn race, const save_day& today) {
    return race_run_by(in_school_year_of(race, today), today);
}

template <class History>
bool holds_result(const runner_record& r, const History& h) {
    // A result is held when the place or the time at the runner's grade index is set; -1 and
    // NO_TIME_D mark an empty entry. grade must be at least 1.
    return h.place[r.grade - 1] != -1 || h.time[r.grade - 1] != NO_TIME_D;
}

// The races a runner runs at most once a school year, each result at [grade - 1].
template <class History>
struct yearly_race {
    // Picks out the race's own history inside a runner_record.
    History runner_record::*history;
    race_turn turn;
};
const yearly_race<race_history> road_and_qualifier_races[] = {
    {&runner_record::new_year_ekiden, NEW_YEAR_EKIDEN_TURN},
    {&runner_record::october_ekiden, OCTOBER_EKIDEN_TURN},
    {&runner_record::november_ekiden, NOVEMBER_EKIDEN_TURN},
    {&runner_record::new_year_qualifier, NEW_YEAR_QUALIFIER_TURN},
    {&runner_record::november_qualifier, NOVEMBER_QUALIFIER_TURN},
    {&runner_record::student_half, STUDENT_HALF_TURN},
};
const yearly_race<meet_history> fame_meets[] = {
    {&runner_record::fame_5000, FAME_5000_TURN},
    {&runner_record::fame_10000, FAME_10000_TURN},
    {&runner_record::fame_half, FAME_HALF_TURN},
};

template <class Race, int N>
bool no_result_ahead(const runner_record& r, const Race (&races)[N], const save_day& today) {
    for (const Race& race : races)
        if (!run_this_school_year(race.turn, today) && holds_result(r, r.*race.history)) return false;
    return true;
}

}  // namespace

int race_run_by(const race_date& race, const save_day& today) {
    const race_date& now = today.date;
    // Compares the year, then the month, then the day code. Race {2025, 10, DAY_EARLY} against a
    // save in November 2025 differs in month and counts as run.
    if (race.year != now.year) return race.year < now.year;
    if (race.month != now.month) return race.month < now.month;
    if (race.day != now.day) return race.day < now.day;
    // On the race's own day, it counts as run only after today's event has been run.
    return today.event_run == 1;
}

int column_dated_by(const date_column& c, const save_day& today) {
    for (int i = 0; i < c.count; ++i) {
        // A column without months holds years only, and each of its years takes the month and day
        // of the column's turn.
        const race_date d = c.month ? race_date{c.year[i], c.month[i], c.day[i]}
                                    : race_date{c.year[i], c.turn.month, c.turn.day};
        // Any one date after today fails the whole column.
        if (after(d, today)) return 0;
    }
    return 1;
}

int runner_dated_by(const runner_record& r, const save_day& today) {
    const date_column columns[] = {
        of(r.best_5000_date),   of(r.best_10000_date),   of(r.best_half_date),
        of(r.recent_5000_date), of(r.recent_10000_date), of(r.recent_half_date),
        of(r.recent_uphill_date), of(r.recent_downhill_date),
    };
    // The dated bests are checked first, then the held results of the road races and qualifiers,
    // then those of the fame meets.
    return all_dated_by(columns, today) && no_result_ahead(r, road_and_qualifier_races, today) &&
           no_result_ahead(r, fame_meets, today);
}

int university_dated_by(const university_record& u, const save_day& today) {
    // The team and section records store only a year; the turn of their ekiden supplies the month
    // and day.
    const date_column columns[] = {
        years_of(&u.team_record_year[EKIDEN_NEW_YEAR], 1, NEW_YEAR_EKIDEN_TURN),
        years_of(&u.team_record_year[EKIDEN_OCTOBER], 1, OCTOBER_EKIDEN_TURN),
        years_of(&u.team_record_year[EKIDEN_NOVEMBER], 1, NOVEMBER_EKIDEN_TURN),
        years_of(u.new_year_section_records.year, MAX_SECTIONS, NEW_YEAR_EKIDEN_TURN),
        years_of(u.october_section_records.year, MAX_SECTIONS, OCTOBER_EKIDEN_TURN),
        years_of(u.november_section_records.year, MAX_SECTIONS, NOVEMBER_EKIDEN_TURN),
        of(u.best_5000m), of(u.best_10000m), of(u.best_half),
        of(u.first_year_best_5000m), of(u.first_year_best_10000m), of(u.first_year_best_half),
        years_of(u.new_year_first_year_section_records.year, MAX_SECTIONS, NEW_YEAR_EKIDEN_TURN),
        years_of(u.october_first_year_section_records.year, MAX_SECTIONS, OCTOBER_EKIDEN_TURN),
        years_of(u.november_first_year_section_records.year, MAX_SECTIONS, NOVEMBER_EKIDEN_TURN),
    };
    return all_dated_by(columns, today);
}

int holds_new_year_ekiden_result(const runner_record& r) { return holds_result(r, r.new_year_ekiden); }

// This school year's New Year ekiden results stand only after that race has been run: on a
// December save this answers 0.
int new_year_ekiden_results_still_held(const save_day& today) {
    return run_this_school_year(NEW_YEAR_EKIDEN_TURN, today);
}
