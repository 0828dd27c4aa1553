/*
 * Predicts a runner's time at a distance from the two pace coefficients, stores the truncated
 * times and grades them into letter indices 0 to 5, where lower times give lower indices.
 */
#include "core/runner_potentials.h"

double predicted_time(const runner_record& r, double metres) {
    return r.pace_quadratic * metres * metres + r.pace_linear * metres;
}

// Returns the index of the first limit that the value is below. For example, 230 gives 1, and any
// value of 253 or more gives 5.
static int letter_below(int value, const int (&limits)[5]) {
    for (int i = 0; i < 5; i++)
        if (value < limits[i]) return i;
    return 5;
}

void refresh_runner_letters(runner_record& r) {
    r.potential_1500 = (int)predicted_time(r, 1500);
    r.potential_marathon = (int)predicted_time(r, 42195);
    static const int speed_limits[5] = {227, 237, 245, 250, 253};
    static const int stamina_limits[5] = {7764, 8654, 9854, 10675, 10885};
    r.speed_grade = letter_below(r.potential_1500, speed_limits);
    r.stamina_grade = letter_below(r.potential_marathon, stamina_limits);
}

void refresh_runner_potentials(runner_record& r) {
    r.potential_5000 = (int)predicted_time(r, 5000);
    r.potential_10000 = (int)predicted_time(r, 10000);
    r.potential_half = (int)predicted_time(r, 21097.5);
    // Also recomputes the 1500 m and marathon times, which this function does not set itself.
    refresh_runner_letters(r);
}

int trait_letter_index(int value) {
    if (value >= 97) return 0;
    if (value >= 80) return 1;
    if (value >= 60) return 2;
    if (value >= 40) return 3;
    if (value >= 20) return 4;
    return 5;
}
