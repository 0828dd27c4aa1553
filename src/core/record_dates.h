// The dates a saved game holds of races already run. Play dates every record with the turn of
// its race, so none can lie after the turn the game was saved on, nor on it before that turn's
// event has run; and a runner holds a result of a race held once a school year only once that
// race has been run. A save whose date stands before its own records has a damaged date, and
// playing it would run those races again and replace what they wrote in the logs and archives.
#pragma once

#include <cstdint>

#include "core/race_turns.h"
#include "core/records.h"

// The turn a game was saved on, and whether that turn's event had been run (event_done).
struct save_day {
    race_date date;
    int32_t event_run;
};

// 1 when a race held on the date has been run by the save's day: on an earlier turn, or on the
// save's own turn once its event has run (a game quit and continued there).
int race_run_by(const race_date& race, const save_day& today);

// A column of count dates in parallel int32 arrays. A column of years alone (month and day
// null) holds the years of one ekiden, each dated on that ekiden's turn. A year of 0 is no date.
struct date_column {
    const int32_t* year;
    const int32_t* month;
    const int32_t* day;
    int count;
    race_turn turn;
};

// The years of one ekiden's records.
constexpr date_column years_of(const int32_t* years, int count, race_turn turn) {
    return {years, nullptr, nullptr, count, turn};
}

// 1 when no date of the column lies after the save's turn, or on it before its event was run.
int column_dated_by(const date_column& c, const save_day& today);

// The best and recent dates of a runner row, and his results of the races of his school year.
int runner_dated_by(const runner_record& r, const save_day& today);

// A university's own records: its team records, section records and track bests.
int university_dated_by(const university_record& u, const save_day& today);

// 1 when the runner holds a result of this school year's New Year ekiden.
int holds_new_year_ekiden_result(const runner_record& r);
// 1 while the spring turnover is still to come after this school year's New Year ekiden.
int new_year_ekiden_results_still_held(const save_day& today);

// 1 when a roster of count runners (row(i) answers runner i) is one the New Year ekiden leaves:
// from that race to the spring turnover its runners hold its result at the grade they ran it
// at, so at least one of them does; a roster already turned over holds none.
template <class Row>
int roster_holds_new_year_ekiden_until_turnover(Row row, int count, const save_day& today) {
    if (!new_year_ekiden_results_still_held(today)) return 1;
    for (int i = 0; i < count; ++i)
        if (holds_new_year_ekiden_result(row(i))) return 1;
    return 0;
}
