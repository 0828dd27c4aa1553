// The spring turnover on March 25: the fourth-years graduate into data/r/r.dat, the school
// years move up, 400 new first-years are generated and dealt out ten to each university by a
// lottery weighted by attraction, and (outside the holiday skip) the player gets a last chance
// to win other universities' new students.
#pragma once

#include <cstdint>

#include "core/records.h"

extern int32_t university_attraction[UNIVERSITY_COUNT];   // lottery and scouting weight
extern int32_t freshman_order[RUNNER_COUNT];   // slots by entrance_5000, first-years first

constexpr int FRESHMEN_PER_UNIVERSITY = 10;
constexpr int FRESHMAN_COUNT = FRESHMEN_PER_UNIVERSITY * UNIVERSITY_COUNT;

void run_graduation_and_admission();

// The freshman allocation, also used by new game: attraction, the order by entrance time and
// the lottery; every grade-1 runner's university is overwritten.
void allocate_freshmen();

// Answers 1 when there are 400 first-years, ten at each university; otherwise shows the failure
// message, waits for a key, sets game_mode to 1 and answers 0.
int check_freshman_allocation();

// A draw uniform over 0..n - 1 for n >= 1 of any size: plat_random(n - 1) whenever that fits an
// int, so ordinary weights draw exactly as plat_random does (n = 1 still takes its draw).
int64_t random_below(int64_t n);
