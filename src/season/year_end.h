// The year-end accounts (January 15) and the finance screen that follows them.
#pragma once

#include <cstdint>

#include "core/records.h"

// What one university's year end booked, for the account page (not saved).
struct year_end_account {
    int32_t balance_before;   // funds before the year end
    int32_t board_subsidy;
    int32_t alumni_subsidy;
    int32_t other_support;    // triple-crown and milestone bonuses
    int32_t upkeep;           // paid
    int32_t salary;           // paid
};
extern year_end_account year_end_accounts[UNIVERSITY_COUNT];

// The board and alumni subsidies for a New Year ekiden place (0 winner, -1 absent).
void new_year_subsidies(int rank, int board_limit, int alumni_limit, int* board, int* alumni);
// Consecutive latest holdings in which all three ekidens were won.
int triple_crown_years(const university_record& u);

// Settles all 40 universities (messages included); false when the window closed during a
// message, after setting game_mode to 1: the universities not yet settled stay as they were.
bool settle_year_end();

// The whole year end: settlement, the player's account page, then the finance screen (neither
// waits during the holiday skip).
void run_year_end_accounts();

void draw_finance_screen();
void run_finance_screen();
