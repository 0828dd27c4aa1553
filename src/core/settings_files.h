// The settings files under settei/: raw little-endian int32 values (windowmode.dat one byte),
// read at start-up, each created with its default when missing, written by its dialog.
#pragma once

enum setting_file_id {
    SETTING_SPECIAL_TRAINING_EFFECT,   // settei/tokkunkoukasettei.dat
    SETTING_COACH_RATING,              // settei/meishousettei.dat
    SETTING_LIMIT_FACING_INDEX,        // settei/genkaichokumensisuusettei.dat
    SETTING_PROVISIONAL_LIMIT,         // settei/karijougensettei.dat
    SETTING_INJURY,                    // settei/kegasettei.dat (threshold, roll range)
    SETTING_INJURY_RECOVERY,           // settei/kegakaifukusettei.dat
    SETTING_GROWTH_TYPES,              // settei/seichouryokusettei.dat (rates, powers)
    SETTING_FILE_COUNT
};

// Reads one balance-settings file into its variables, clamping each value to its range; a
// missing or short file is created with the values the variables hold.
void read_setting_file(setting_file_id id);
// Writes one balance-settings file from its variables; 0 when the write failed (the old file
// stays whole).
int write_setting_file(setting_file_id id);
// The seven balance settings in start-up order (coach_rating set to 0 first; the growth tables
// set to their defaults first when their file is missing).
void read_balance_settings();
void set_default_growth_types();
// Every balance setting back to the value it has at program start.
void set_default_balance_settings();

// settei/windowmode.dat: 1 and window_mode set when present, 0 when missing.
int read_window_mode_file();
int write_window_mode_file();

// settei/unicolor.dat: read when present, else every uniform (0, 255, 0) and the file created.
void read_uniform_colours_file();
int write_uniform_colours_file();

// At start-up: removes the temporary files that an interrupted write of a settings file left.
void remove_settings_temporaries();
