/*
 * Ranks the runner slots by their keys and keeps the answer in the memo. The sort is repeated only
 * when the keys or the direction differ from the last call. The sort runs in the shared
 * runner_order and runner_sort_keys arrays, and its result is copied into the memo.
 */
#include "core/ranking_memo.h"

#include <cstring>

#include "core/ranking_sort.h"
#include "core/state.h"

const int32_t* rank_runners_memo(runner_ranking_memo& memo, const double* keys, int descending) {
    // Compares the whole key array byte for byte, so a change in any slot's key, or in the
    // direction, forces a fresh sort.
    if (memo.valid && memo.descending == descending && memcmp(memo.keys, keys, sizeof memo.keys) == 0)
        return memo.order;
    memcpy(memo.keys, keys, sizeof memo.keys);
    memo.descending = descending;
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_order[s] = s;
        runner_sort_keys[s] = keys[s];
    }
    if (descending) rank_descending(runner_order, runner_sort_keys, RUNNER_COUNT);
    else rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
    memcpy(memo.order, runner_order, sizeof memo.order);
    memo.valid = 1;
    return memo.order;
}
