// The two qualifiers and the student half marathon. The November qualifier is a track 10000 m
// decided by the sum of each team's eight times; the New Year qualifier and the student half are
// road half marathons on the road-race engine (the qualifier summed over the ten leading runners
// of each team, step by step).
#pragma once

#include "race/events.h"

extern const road_event new_year_qualifier_event;
extern const road_event student_half_event;

// Runners a November qualifier team must have on the track for its sum to count.
constexpr int NOVEMBER_QUALIFIER_RUNNERS = 8;
constexpr int NOVEMBER_QUALIFIER_PASSING = 7;
constexpr int NEW_YEAR_QUALIFIER_COUNTED = 10;
constexpr int NEW_YEAR_QUALIFIER_PASSING = 10;

void run_november_qualifier();
void draw_november_qualifier_results();
// "11月駅伝予選結果表示（上位7校通過）" and the places 1 to 32 of the latest qualifier in a
// university table (the live one, or an archived holding's): "通過" by each of the first seven
// that finished, its name and team time.
void draw_november_qualifier_places(const university_record* table);

void run_new_year_qualifier();
void draw_new_year_qualifier_view();

void run_student_half();
void draw_student_half_results();

// After a road qualifier's or the student half's section: places, the half-marathon records,
// recent times and personal bests of every runner who ran.
void record_half_marathon_results(const road_event& event, int s);
