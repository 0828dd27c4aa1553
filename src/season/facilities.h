// The facilities a university can own: four dormitories, three admission systems, three kinds
// of staff, a cross-country course and a camp lodge (rows 0 to 11 of facilities[]).
#pragma once

enum facility_row {
    FACILITY_ECO_DORM = 0,
    FACILITY_WOODEN_DORM = 1,
    FACILITY_RC_DORM = 2,
    FACILITY_HOTEL_DORM = 3,
    FACILITY_SPORTS_ADMISSION = 4,
    FACILITY_SCHOLARSHIP = 5,
    FACILITY_ALLOWANCE = 6,
    FACILITY_NUTRITIONIST = 7,
    FACILITY_TRAINER = 8,
    FACILITY_SCOUT = 9,
    FACILITY_CROSS_COUNTRY = 10,
    FACILITY_CAMP_LODGE = 11,
};

// Rows 0 to 11 with their names, descriptions, effects, prices, upkeep and valid years; every
// holding and every other slot cleared.
void reset_facility_table();

int owns_facility(int university, int row);
// year_acquired + valid_years - current_year; 0 or less means expired.
int facility_remaining_years(int university, int row);
// Sums of the effects over every slot the university owns.
int facility_training_sum(int university);
int facility_scouting_sum(int university);
int facility_recovery_sum(int university);

// The holding starts this year and the price is paid; buying a dormitory gives up the other
// dormitories, buying an admission system the other systems, without refund.
void acquire_facility(int university, int row);

// The purchase and disposal pages of the player's university (rows 0 to 11).
void buy_facility(int row);
void give_up_facility(int row);
