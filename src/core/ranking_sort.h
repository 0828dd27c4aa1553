// The shared ranking sort: order[i] and keys[i] travel together, sorted by key; equal keys keep
// their order (the same result as a bubble sort that swaps only on a strictly greater left key).
// Merge sort over fixed scratch buffers: no allocation. count <= RANKING_MAX.
#pragma once

constexpr int RANKING_MAX = 1600;

void rank_ascending(int* order, double* keys, int count);
void rank_descending(int* order, double* keys, int count);
