// The shared ranking sort gives the order of a bubble sort that swaps only strictly smaller
// neighbours: ascending, equal keys in their incoming order.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/ranking_sort.h"

static void bubble_sort(std::vector<int>& order, std::vector<double>& keys) {
    const int n = (int)order.size();
    for (int pass = 0; pass < n - 1; ++pass)
        for (int i = 0; i < n - 1; ++i)
            if (keys[i + 1] < keys[i]) {
                std::swap(keys[i], keys[i + 1]);
                std::swap(order[i], order[i + 1]);
            }
}

TEST(RankingSort, AscendingGivesTheBubbleSortOrder) {
    std::mt19937 gen(5);
    for (int n : {0, 1, 2, 15, 16, 17, 40, 333, 1600}) {
        for (int distinct : {1, 3, 50, 100000}) {
            std::vector<int> order(n), expected_order(n);
            std::vector<double> keys(n), expected_keys(n);
            for (int i = 0; i < n; ++i) {
                order[i] = expected_order[i] = i;
                // Many ties, and the sentinels the races use for rows that must come last.
                keys[i] = expected_keys[i] = gen() % 7 == 0 ? 360001.0 : (double)(gen() % distinct);
            }
            bubble_sort(expected_order, expected_keys);
            rank_ascending(order.data(), keys.data(), n);
            EXPECT_EQ(order, expected_order) << n << " " << distinct;
            EXPECT_EQ(keys, expected_keys) << n << " " << distinct;
        }
    }
}
