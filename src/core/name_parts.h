// The name parts of generated runners: data/name/name_mae.dat (family names) and name_ato.dat
// (given names), entries of 13 bytes holding a CP932 name and a NUL.
#pragma once

constexpr int FAMILY_NAME_COUNT = 2000;
constexpr int GIVEN_NAME_COUNT = 2232;
constexpr int NAME_PART_BYTES = 13;

// Reads both tables. Answers 1, or 0 after the failure message naming the file (missing, or
// fewer entries than the counts above); game_mode is then 1.
int load_name_parts();

// Draws family entry plat_random(1999) and then given entry plat_random(2231) of the loaded
// tables and writes "family given" into name (16 bytes): at most 12 bytes and a NUL, the rest 0.
void draw_runner_name(char* name);
