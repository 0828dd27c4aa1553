// The 100 m times of the standing course and section records, found in the event's all.dat.
#pragma once

#include "race/events.h"

// Clears the record-split buffers and, from the event's split-search year on, fills them from
// the races before the one just archived: for each section (and the course) the newest earlier
// record that set it. Answers 1; 0 when all.dat cannot be read (message shown) or the program
// must end, game_mode then being 1.
int search_record_splits(const road_event& event);
