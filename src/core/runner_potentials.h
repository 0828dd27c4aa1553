// Values derived from a runner's pace model and traits, shared by every screen that shows them.
#pragma once

#include "core/records.h"

// T(d) = (a*d)*d + b*d seconds, in double.
double predicted_time(const runner_record& r, double metres);

// The five potential times (truncated) and the speed and stamina letters.
void refresh_runner_potentials(runner_record& r);
// Only what the letters need: potential_1500, potential_marathon and the two letters.
void refresh_runner_letters(runner_record& r);

// Letter index 0 (S) .. 5 (E) of a trait: S from 97, A from 80, B 60, C 40, D 20, else E.
int trait_letter_index(int value);
