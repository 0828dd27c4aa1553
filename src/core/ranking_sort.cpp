/*
 * A bottom-up merge sort that moves slot indices together with their keys. Each pair of
 * neighbouring runs is merged into the file-static scratch arrays and then copied back. Runs of
 * width 1, 2, 4 and so on are merged until a single run covers count.
 */
#include "core/ranking_sort.h"

static int scratch_order[RANKING_MAX];
static double scratch_keys[RANKING_MAX];

// Merges [lo, mid) and [mid, hi); the left run wins ties, which keeps the sort stable.
static void merge_runs(int* order, double* keys, int lo, int mid, int hi, bool descending) {
    int a = lo, b = mid, out = lo;
    while (a < mid && b < hi) {
        // The right element is taken only when it is strictly better, so of two equal keys the
        // left one comes out first.
        bool take_right = descending ? keys[b] > keys[a] : keys[b] < keys[a];
        int from = take_right ? b++ : a++;
        scratch_order[out] = order[from];
        scratch_keys[out++] = keys[from];
    }
    while (a < mid) { scratch_order[out] = order[a]; scratch_keys[out++] = keys[a++]; }
    while (b < hi) { scratch_order[out] = order[b]; scratch_keys[out++] = keys[b++]; }
    for (int i = lo; i < hi; i++) {
        order[i] = scratch_order[i];
        keys[i] = scratch_keys[i];
    }
}

static void rank(int* order, double* keys, int count, bool descending) {
    // The scratch buffers hold only RANKING_MAX entries, so larger counts are cut to it and the
    // entries beyond stay where they were.
    if (count > RANKING_MAX) count = RANKING_MAX;
    for (int width = 1; width < count; width *= 2)
        for (int lo = 0; lo + width < count; lo += 2 * width) {
            int hi = lo + 2 * width < count ? lo + 2 * width : count;
            merge_runs(order, keys, lo, lo + width, hi, descending);
        }
}

void rank_ascending(int* order, double* keys, int count) { rank(order, keys, count, false); }
void rank_descending(int* order, double* keys, int count) { rank(order, keys, count, true); }
