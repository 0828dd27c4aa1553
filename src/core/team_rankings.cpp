/*
 * Ranks the runner slots by any time field, and the universities by the sum of each one's ten
 * smallest times, by filling the shared order and key arrays and sorting them with rank_ascending.
 * Ranking the universities reranks the runners first, so it overwrites runner_order too. The
 * position lookups scan whichever orders the latest call left.
 */
#include "core/team_rankings.h"

#include "core/ranking_sort.h"
#include "core/saturating.h"
#include "core/state.h"

void rank_runners_by(int32_t runner_record::*time) {
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        runner_order[i] = i;
        runner_sort_keys[i] = runners[i].*time;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
}

void rank_universities_by_ten_best(int32_t runner_record::*time, int32_t sums[UNIVERSITY_COUNT]) {
    rank_runners_by(time);
    int32_t counted[UNIVERSITY_COUNT] = {};
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) sums[u] = 0;
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        const runner_record& r = runners[runner_order[i]];
        // Runners arrive fastest first, so the first ten kept for a university are its ten
        // smallest times; a runner whose university is out of range is skipped.
        if (r.university < 0 || r.university >= UNIVERSITY_COUNT || counted[r.university] >= 10) continue;
        sums[r.university] = saturating_add(sums[r.university], r.*time);
        ++counted[r.university];
    }
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        university_order[u] = u;
        university_sort_keys[u] = sums[u];
    }
    rank_ascending(university_order, university_sort_keys, UNIVERSITY_COUNT);
}

int university_position(int u) {
    for (int k = 0; k < UNIVERSITY_COUNT; ++k)
        if (university_order[k] == u) return k;
    // An index missing from the order falls back to the last place.
    return UNIVERSITY_COUNT - 1;
}

int runner_position(int i) {
    for (int k = 0; k < RUNNER_COUNT; ++k)
        if (runner_order[k] == i) return k;
    return RUNNER_COUNT - 1;
}
