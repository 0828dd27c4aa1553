// The dates a saved game holds of races already run. Play dates every record with the day of its
// race, so none can lie after the day the game was saved on: a save whose date stands before its
// own records has a damaged date, and playing it would cut the logs and archives back to it.
#pragma once

#include <cstdint>

#include "core/records.h"

// A column of count dates in parallel int32 arrays: the year alone when month is null. A year
// of 0 is no date.
struct date_column {
    const int32_t* year;
    const int32_t* month;
    const int32_t* day;
    int count;
};

// 1 when no date of the column lies after today (a year alone: no later year).
int column_dated_by(const date_column& c, const race_date& today);

// The best and recent dates of a runner row.
int runner_dated_by(const runner_record& r, const race_date& today);

// A university's own records: its team records, section records and track bests.
int university_dated_by(const university_record& u, const race_date& today);
