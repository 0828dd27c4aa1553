// What follows from a simulated road race: section places and records, the team ranking with
// its history and tallies, course and team records, fatigue, seeds and targets, and fame.
#pragma once

#include "race/events.h"

// Places of the runners of section s by section time, then the section's records.
void record_road_section_results(const road_event& event, int s);
// Universities ranked by team time (a taking-part team marked in unfinished[] follows every
// finisher, with no time); history shifted and written, course and team records, tallies.
void record_team_results(const road_event& event, const int* unfinished);
void apply_road_fatigue(const road_event& event);
// Seeds by team place; the New Year ekiden also picks the October field and the target ranks.
void apply_seeds_and_targets(const road_event& event);
// fame_table holds the event's fame file: places by university_order, then a section prize
// (fame_table[7]) for the university of every section winner.
void apply_road_fame(const road_event& event);
