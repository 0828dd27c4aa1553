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

// A column of count dates in parallel int32 arrays. A column of years alone (month null) holds
// the years of one race: its dates are on that race's turn, or the year alone when the turn's
// month is 0. A year of 0 is no date.
struct date_column {
    const int32_t* year;
    const int32_t* month;
    const int32_t* day;
    int count;
    race_turn turn;
};

// 1 when no date of the column lies after the save's turn, or on it before its event was run.
int column_dated_by(const date_column& c, const save_day& today);

// The best and recent dates of a runner row, and his results of the races of his school year.
int runner_dated_by(const runner_record& r, const save_day& today);

// A university's own records: its team records, section records and track bests.
int university_dated_by(const university_record& u, const save_day& today);

// 1 when the runner holds a New Year ekiden result of his school year.
int ran_new_year_ekiden(const runner_record& r);
// 1 when a roster of which new_year_runners runners hold a New Year ekiden result of their
// school year can stand on the save's turn: from the New Year ekiden to the spring turnover,
// the ekiden's runners still hold it at the grade they ran it at.
int roster_of_school_year(int new_year_runners, const save_day& today);
