// Rankings that the records screen, the university screen and the choice of university compute
// from the live tables on every draw, in the shared scratch (runner_order with runner_sort_keys,
// university_order with university_sort_keys).
#pragma once

#include <cstdint>

#include "core/records.h"

// The 1600 slots by a time field, fastest first; equal times keep slot order.
void rank_runners_by(int32_t runner_record::*time);
// sums[u]: the ten smallest values of the time among university u's runners added up (a time of
// 59940, no time, counts as it is); the universities ranked by their sums, ascending, equal sums
// in index order.
void rank_universities_by_ten_best(int32_t runner_record::*time, int32_t sums[UNIVERSITY_COUNT]);
// 0-based positions of university u in university_order and of runner row i in runner_order.
int university_position(int u);
int runner_position(int i);
