// The one ranking sort of the game. order[i] and keys[i] travel together; the result is
// ascending by key with equal keys in their incoming order, the order a bubble sort that swaps
// only strictly smaller neighbours gives. n is at most RANKING_MAX_ROWS.
#pragma once

constexpr int RANKING_MAX_ROWS = 1600;

void sort_by_keys_stable(int* order, double* keys, int n);
