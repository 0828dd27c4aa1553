// A ranking of the 1600 runner slots kept while its keys stay the same, for the screens that
// redraw on every pass: they sort once per change of what they rank, not once per frame.
#pragma once

#include <cstdint>

#include "core/records.h"

struct runner_ranking_memo {
    int valid = 0;
    int descending = 0;
    double keys[RUNNER_COUNT] = {};      // the keys of the ranking kept, in slot order
    int32_t order[RUNNER_COUNT] = {};    // its slots, best first
};

// The slots ranked by keys (one per slot, in slot order), ascending or descending, equal keys in
// slot order. Sorts (in runner_order / runner_sort_keys, the shared scratch) only when keys or
// the direction differ from the ranking kept.
const int32_t* rank_runners_memo(runner_ranking_memo& memo, const double* keys, int descending);
