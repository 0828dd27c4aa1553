// The rows every ekiden result page shares, over a university table and a runner table (the live
// ones on the news screen, the archive copies in the result summaries of past races): places by
// team time, the section prizes, and the New Year ekiden's first and second halves.
#pragma once

#include "core/records.h"

// The first university, in index order, whose rank[0] in the history is place; -1 when none.
int university_of_place(const university_record* table, event_history university_record::*history,
                        int place);

// "%2d時間%02d分%02d秒" of a team time in seconds, truncated to whole seconds.
void draw_team_time(int x, int y, double seconds);

// Places 0 to places - 1 at (2, 150 + 24 p), a place no university holds left empty; the winner
// carries "※大会新" when course_record is 1; fame (null: none) adds "+%d名声" of fame[p].
void draw_team_place_rows(const university_record* table, event_history university_record::*history,
                          int places, int course_record, const int32_t* fame);

// "区間賞" and, for each section s, the first runner row whose entry is s and place 0, at
// (500, 150 + 24 s); "※区間新" when record_flags[s] is 1; section_fame (-1: none) adds
// "+%d名声".
void draw_section_prize_rows(const runner_record* rows, int row_count,
                             race_history runner_record::*history, const university_record* table,
                             int sections, const int32_t* record_flags, int section_fame);

// The New Year ekiden's half tables beside its overall places: the overall order at (2, ...),
// the first five sections at (370, ...) and the last five at (700, ...), each summed over the
// 100-m segments of section_lengths. Universities that did not start sort after all starters
// and get no row. Ranks in university_order / university_sort_keys (the shared scratch).
void draw_new_year_half_tables(const university_record* table, const int32_t* section_lengths);
