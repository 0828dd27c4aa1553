// The last-chance scouting page of the spring turnover: the 400 new students in 20 pages,
// sortable, with a negotiation per row that can swap a student into the player's university.
#pragma once

#include <cstdint>

#include "core/records.h"

extern int32_t scout_negotiated[RUNNER_COUNT];   // 1 = won by the player this spring
extern int32_t scout_attempts[RUNNER_COUNT];     // negotiations tried with each student
extern int32_t scout_negotiations_used;
extern int32_t scout_negotiations_total;         // 5 with the scout (facility row 9), else 3
extern int32_t scouting_page;                    // 0 to 19; kept from spring to spring
extern int32_t scouting_sort_key;                // 0 to 12; kept from spring to spring

constexpr int SCOUT_FACILITY_ROW = 9;
constexpr int NEGOTIATION_COST = 5;               // 万円

void clear_scouting_records();

// The odds of winning the student at list position p: R against S.
struct scouting_odds {
    int64_t player_weight;   // R
    int64_t rival_weight;    // S; 0 for the player's own student
};
scouting_odds odds_at_position(int position);
// 100 R / (R + S), integer division; 100 when neither side has any weight.
int64_t odds_percent(const scouting_odds& odds);

void draw_last_chance_scouting();

// The page's loop. Answers true when the player ended the scouting, false when the window
// closed (game_mode 1: no final check follows).
bool run_last_chance_scouting();
