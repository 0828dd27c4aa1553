#include "core/record_dates.h"

namespace {

int compare(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

// A date of the year alone (month null, turn month 0) is after the save only in a later year.
// A full date is after it from the save's turn on until that turn's event has been run.
bool after(int32_t year, const int32_t* month, const int32_t* day, const save_day& today) {
    if (year == 0) return false;
    int order = compare(year, today.date.year);
    if (order != 0 || !month) return order > 0;
    order = compare(*month, today.date.month);
    if (order == 0) order = compare(*day, today.date.day);
    return order > 0 || (order == 0 && !today.event_run);
}

// One full date: a race_date or a best's year, month and day.
template <class Dated>
date_column of(const Dated& d) { return {&d.year, &d.month, &d.day, 1, {}}; }
date_column years_of(const int32_t* years, int count, race_turn turn) {
    return {years, nullptr, nullptr, count, turn};
}

template <int N>
int all_dated_by(const date_column (&columns)[N], const save_day& today) {
    for (const date_column& c : columns)
        if (!column_dated_by(c, today)) return 0;
    return 1;
}

// Turns counted from the early third of April, the first of a school year; the spring turnover
// on the last turn of March ends one.
int school_year_turn(int32_t month, int32_t day) { return ((month + 8) % 12) * 3 + (day - DAY_EARLY) / 10; }

bool run_this_school_year(race_turn race, const save_day& today) {
    const int at = school_year_turn(race.month, race.day);
    const int now = school_year_turn(today.date.month, today.date.day);
    return at < now || (at == now && today.event_run);
}

template <class History>
bool holds_result(const runner_record& r, const History& h) {
    return h.place[r.grade - 1] != -1 || h.time[r.grade - 1] != NO_TIME_D;
}

// The races a runner runs at most once a school year, each result at [grade - 1].
template <class History>
struct yearly_race {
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

int column_dated_by(const date_column& c, const save_day& today) {
    const bool on_turn = !c.month && c.turn.month != 0;
    for (int i = 0; i < c.count; ++i) {
        const int32_t* month = on_turn ? &c.turn.month : c.month ? c.month + i : nullptr;
        const int32_t* day = on_turn ? &c.turn.day : c.day ? c.day + i : nullptr;
        if (after(c.year[i], month, day, today)) return 0;
    }
    return 1;
}

int runner_dated_by(const runner_record& r, const save_day& today) {
    const date_column columns[] = {
        of(r.best_5000_date),   of(r.best_10000_date),   of(r.best_half_date),
        of(r.recent_5000_date), of(r.recent_10000_date), of(r.recent_half_date),
        of(r.recent_uphill_date), of(r.recent_downhill_date),
    };
    return all_dated_by(columns, today) && no_result_ahead(r, road_and_qualifier_races, today) &&
           no_result_ahead(r, fame_meets, today);
}

int university_dated_by(const university_record& u, const save_day& today) {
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

int ran_new_year_ekiden(const runner_record& r) { return holds_result(r, r.new_year_ekiden); }

int roster_of_school_year(int new_year_runners, const save_day& today) {
    return new_year_runners > 0 || !run_this_school_year(NEW_YEAR_EKIDEN_TURN, today);
}
