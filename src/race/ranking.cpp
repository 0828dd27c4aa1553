/*
 * Sorts a parallel pair of order and key arrays ascending by key while keeping equal keys in their
 * incoming order. Runs of 16 are sorted by insertion, and those runs are then merged bottom up
 * with doubling widths. Every merge goes through one pair of file-level scratch arrays.
 */
#include "race/ranking.h"

// Merge scratch for the largest table ranked (the 1600 runner slots).
static int merge_order[RANKING_MAX_ROWS];
// The scratch is shared by all calls, so two sorts must never be in progress at once.
static double merge_keys[RANKING_MAX_ROWS];

// Merges the sorted runs [begin, middle) and [middle, end) into the scratch, then copies the
// result back over the same range.
static void merge_runs(int* order, double* keys, int begin, int middle, int end) {
    int left = begin, right = middle, out = 0;
    while (left < middle && right < end) {
        // Take from the right run only when strictly smaller: equal keys keep their order.
        if (keys[right] < keys[left]) {
            merge_order[out] = order[right];
            merge_keys[out++] = keys[right++];
        } else {
            merge_order[out] = order[left];
            merge_keys[out++] = keys[left++];
        }
    }
    while (left < middle) {
        merge_order[out] = order[left];
        merge_keys[out++] = keys[left++];
    }
    while (right < end) {
        merge_order[out] = order[right];
        merge_keys[out++] = keys[right++];
    }
    for (int i = 0; i < out; ++i) {
        order[begin + i] = merge_order[i];
        keys[begin + i] = merge_keys[i];
    }
}

// Short runs are sorted by insertion (stable), then merged bottom up.
static void insertion_sort(int* order, double* keys, int begin, int end) {
    for (int i = begin + 1; i < end; ++i) {
        int o = order[i];
        double k = keys[i];
        int j = i;
        while (j > begin && k < keys[j - 1]) {
            order[j] = order[j - 1];
            keys[j] = keys[j - 1];
            --j;
        }
        order[j] = o;
        keys[j] = k;
    }
}

// Elements past RANKING_MAX_ROWS are left untouched. Example, n = 40: the runs are [0,16), [16,32)
// and [32,40). At width 16 the first two are merged, and [32,40) waits because 32 + 16 is not
// below 40. At width 32, [0,32) and [32,40) are merged.
void sort_by_keys_stable(int* order, double* keys, int n) {
    if (n > RANKING_MAX_ROWS) n = RANKING_MAX_ROWS;
    constexpr int RUN = 16;
    for (int begin = 0; begin < n; begin += RUN)
        insertion_sort(order, keys, begin, begin + RUN < n ? begin + RUN : n);
    for (int width = RUN; width < n; width *= 2) {
        for (int begin = 0; begin + width < n; begin += 2 * width) {
            int middle = begin + width;
            int end = begin + 2 * width < n ? begin + 2 * width : n;
            merge_runs(order, keys, begin, middle, end);
        }
    }
}
