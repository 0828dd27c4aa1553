// data/r/r.dat, the graduates: at every spring turnover the fourth-years' rows are appended
// whole, in slot order, with graduation_year set to the year they left. No header.
#pragma once

#include "core/records.h"

constexpr const char* GRADUATE_ARCHIVE_PATH = "data/r/r.dat";

// The first capacity graduates of the university and graduation year, in file order, into out
// (texts ended within their fields); answers how many were found, or -1 when the window closed
// meanwhile (game_mode is then 1). A missing file, a torn tail or damaged rows hold no graduates.
// The file's graduation years rise row by row, so the rows of the year are found by a binary
// search over the years alone and only the rows from there on are read.
int read_graduates(int university, int year, runner_record* out, int capacity);
