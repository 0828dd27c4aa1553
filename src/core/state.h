// The shared state of the game: fixed global tables that live for the whole run. New game
// fills them, load_game replaces them from save/save.dat, and every subsystem reads and writes
// them directly. Definitions in state.cpp; none of them allocates.
#pragma once

#include <cstdint>

#include "core/records.h"

// ---- modes and screens ------------------------------------------------------------------

enum game_mode_value {
    MODE_WINDOW_CLOSED = -1,
    MODE_MENU = 0,
    MODE_QUIT = 1,
    MODE_SEASON = 10,
    MODE_ADVANCE_TURN = 55,
};
enum season_screen_value {
    SCREEN_MENU = 0,
    SCREEN_PLAYER = 1,
    SCREEN_UNIVERSITY = 2,
    SCREEN_NEWS = 3,
    SCREEN_PREVIOUS_RACES = 4,
    SCREEN_RECORDS = 5,
    SCREEN_HOLIDAY_STEP = 999,
};
enum temperature_class_value {
    TEMP_MILD = 0, TEMP_WARM = 1, TEMP_HOT = 2, TEMP_VERY_HOT = 3, TEMP_FREEZING = 4,
};
enum wind_class_value {
    WIND_CALM = 0, WIND_LIGHT = 1, WIND_MODERATE = 2, WIND_STRONG = 3, WIND_STORM = 4,
};
// The races that keep an archive with a last-race summary (the student half has none).
enum race_id_value {
    RACE_NEW_YEAR_EKIDEN = 1,
    RACE_OCTOBER_EKIDEN = 10,
    RACE_NOVEMBER_EKIDEN = 11,
    RACE_NEW_YEAR_QUALIFIER = 101,
    RACE_NOVEMBER_QUALIFIER = 111,
};
enum special_training_value {
    TRAINING_NONE = 0, TRAINING_UPHILL = 1, TRAINING_DOWNHILL = 2, TRAINING_SOLO = 3,
    TRAINING_WILLPOWER = 4, TRAINING_CHARISMA = 5, TRAINING_WIND = 6, TRAINING_HEAT = 7,
    TRAINING_COLD = 8, TRAINING_STABILITY = 9, TRAINING_RECOVERY = 10,
};
constexpr int GROWTH_TYPE_COUNT = 20;

extern int32_t game_mode;
extern int32_t season_screen;
// A step that has set game_mode to 1 (quit) or -1 (window closed) ends what it is doing: nothing
// more is written, so the quit is never undone.
inline bool quit_requested() { return game_mode == MODE_QUIT || game_mode == MODE_WINDOW_CLOSED; }
extern int32_t setup_in_progress;          // 1 while a new game is being set up; not saved

// ---- calendar and weather ---------------------------------------------------------------

extern int32_t current_year;
extern int32_t current_month;
extern int32_t current_day;                // day code 5, 15, 25
extern int32_t temperature_class;
extern int32_t wind_class;

// ---- turn flags and holiday skip --------------------------------------------------------

extern int32_t event_prepared;
extern int32_t event_done;
extern int32_t holiday_active;
extern int32_t holiday_until_year;
extern int32_t holiday_until_month;

// ---- runners ----------------------------------------------------------------------------

extern runner_record runners[RUNNER_COUNT];
extern runner_record runners_snapshot[RUNNER_COUNT];
extern const runner_record blank_runner;
extern runner_record record_search_runners[RUNNER_COUNT];
// Compact race-archive rows between collection and writing, and when read back (not saved).
extern runner_record archive_staging_new_year_ekiden[200];
extern runner_record archive_staging_october_ekiden[60];
extern runner_record archive_staging_november_ekiden[120];
extern runner_record archive_staging_new_year_qualifier[360];
extern runner_record archive_staging_november_qualifier[256];
extern runner_record graduates_page[10];
extern runner_record graduate_read_buffer;

extern int32_t growth_types[RUNNER_COUNT];     // 0 to 19; the whole of save/save2.dat
extern int32_t special_training[RUNNER_COUNT]; // special_training_value
extern int32_t race_order[RUNNER_COUNT];       // slots in running order of the current step
extern int32_t entry_assigned[RUNNER_COUNT];
extern int32_t pack_leaders[RUNNER_COUNT + 1];
extern int32_t personal_best_list[40];         // the player's runners with a new best; -1 empty
extern int32_t next_serial_id;
extern double last_provisional_limit;

// ---- universities and facilities --------------------------------------------------------

extern university_record universities[UNIVERSITY_COUNT];
extern university_record universities_snapshot[UNIVERSITY_COUNT];
extern university_record record_search_universities[UNIVERSITY_COUNT];
extern facility_record facilities[FACILITY_SLOTS];
extern int32_t fame_table[UNIVERSITY_COUNT];   // fame per place of the fame file read last

// ---- selection ----------------------------------------------------------------------------

extern int32_t player_university;
extern int32_t university_cursor;
extern int32_t selected_runner;

// ---- ranking scratch --------------------------------------------------------------------

extern int32_t runner_order[RUNNER_COUNT];
extern double runner_sort_keys[RUNNER_COUNT];
extern int32_t university_order[UNIVERSITY_COUNT];
extern double university_sort_keys[UNIVERSITY_COUNT];

// ---- the settings and flags group: the first block of the save, one piece of memory ----

struct save_flags_group {
    char window_mode;                   // 1 = window mode
    char reserved_one;                  // holds 1, never read
    char reserved_zero[2];
    int32_t reserved_int_one;           // holds 1, never read
    int32_t university_screen_page;     // 1 facilities and finance, 0 battle history
    char grade_letters[6][2];           // "S" to "E"
    int32_t new_course_record_flag;
    int32_t new_section_record_flags[MAX_SECTIONS];
    int32_t archive_new_course_record_flag;
    int32_t archive_new_section_record_flags[MAX_SECTIONS];
};
static_assert(sizeof(save_flags_group) == 192);
static_assert(offsetof(save_flags_group, window_mode) == 0);
static_assert(offsetof(save_flags_group, reserved_one) == 1);
static_assert(offsetof(save_flags_group, reserved_zero) == 2);
static_assert(offsetof(save_flags_group, reserved_int_one) == 4);
static_assert(offsetof(save_flags_group, university_screen_page) == 8);
static_assert(offsetof(save_flags_group, grade_letters) == 12);
static_assert(offsetof(save_flags_group, new_course_record_flag) == 24);
static_assert(offsetof(save_flags_group, new_section_record_flags) == 28);
static_assert(offsetof(save_flags_group, archive_new_course_record_flag) == 108);
static_assert(offsetof(save_flags_group, archive_new_section_record_flags) == 112);

extern save_flags_group save_flags;
// The fields of the group under their own names.
extern char& window_mode;
extern int32_t& university_screen_page;
extern char (&grade_letters)[6][2];
extern int32_t& new_course_record_flag;
extern int32_t (&new_section_record_flags)[MAX_SECTIONS];
extern int32_t& archive_new_course_record_flag;
extern int32_t (&archive_new_section_record_flags)[MAX_SECTIONS];

// ---- state_extension: int32[1600] saved as one block; its slots under their own names ---

enum state_extension_slot {
    SLOT_COACH_LIFETIME_INCOME = 0,
    SLOT_COACH_RATING = 1,
    SLOT_RESULT_VIEW_MODE = 2,
    SLOT_EASY_START = 3,
    SLOT_BOARD_REQUEST_TOTAL = 4,
    SLOT_ALUMNI_REQUEST_TOTAL = 5,
    SLOT_GROWTH_METHOD = 6,
    SLOT_COMPACT_ARCHIVE = 7,
};
extern int32_t state_extension[RUNNER_COUNT];
extern int32_t& coach_lifetime_income;     // 万円
extern int32_t& coach_rating;              // -10 to 30; follows settei/meishousettei.dat
extern int32_t& result_view_mode;          // 0 overall, 1 the player's runners
extern int32_t& easy_start;
extern int32_t& board_request_total;       // 万円
extern int32_t& alumni_request_total;      // 万円
extern int32_t& growth_method;             // 0 old, 1 new
extern int32_t& compact_archive;           // 1: archives hold only the entrants' rows

// ---- balance settings (settei/*.dat; not saved with the game) ---------------------------

extern int32_t special_training_effect;    // 0, 1, 2
extern int32_t limit_facing_index;         // 1 to 99
extern int32_t provisional_limit_setting;  // 0 to 500
extern int32_t injury_fatigue_threshold;
extern int32_t injury_roll_range;
extern int32_t injury_recovery_percent;    // 0 to 100
extern int32_t growth_type_rates[GROWTH_TYPE_COUNT];              // summing to 100
extern int32_t growth_type_powers[GROWTH_TYPE_COUNT][SCHOOL_YEARS]; // rows summing to 400

// ---- resources (handles; -1 none) -------------------------------------------------------

extern int32_t font_title;                 // 40, thickness 3
extern int32_t font_large;                 // 24
extern int32_t font_normal;                // 16, the UI font
extern int32_t font_small;                 // 12
extern int32_t runner_sprite;              // gazou/hito.png
extern int32_t runner_sprite_small;        // gazou/hito16.png
extern int32_t university_models[UNIVERSITY_COUNT];
extern int32_t university_run_anims[UNIVERSITY_COUNT];
extern float university_run_anim_lengths[UNIVERSITY_COUNT];
extern float saved_view_matrix[16];
extern float saved_light_direction[3];
extern float saved_light_position[3];

// ---- uniform colours (settei/unicolor.dat) and the colour picker ------------------------

extern int32_t uniform_top_red[UNIVERSITY_COUNT];
extern int32_t uniform_top_green[UNIVERSITY_COUNT];
extern int32_t uniform_top_blue[UNIVERSITY_COUNT];
extern int32_t uniform_bottom_red[UNIVERSITY_COUNT];
extern int32_t uniform_bottom_green[UNIVERSITY_COUNT];
extern int32_t uniform_bottom_blue[UNIVERSITY_COUNT];
extern int32_t picked_red;
extern int32_t picked_green;
extern int32_t picked_blue;

// ---- input ------------------------------------------------------------------------------

extern int32_t mouse_buttons;
extern int32_t mouse_x;
extern int32_t mouse_y;

// ---- courses ----------------------------------------------------------------------------

extern int32_t course_section_count;
extern double course_elevation_steps[MAX_SECTIONS][MAX_STEPS];
extern int32_t course_section_lengths[MAX_SECTIONS];
extern double course_altitude_profile[MAX_SECTIONS][MAX_STEPS];

// ---- the race archive being viewed --------------------------------------------------------

extern int32_t archive_year;
extern int32_t archive_section_count;
extern double archive_elevation_steps[MAX_SECTIONS][MAX_STEPS];
extern int32_t archive_section_lengths[MAX_SECTIONS];
extern int32_t archive_temperature_class;
extern int32_t archive_wind_class;

// archive-browser view state (saved)
extern int32_t archive_view_section;
extern int32_t archive_view_point;
extern int32_t archive_view_mode;          // 0 universities, 1 runners at the point, 2 between points
extern int32_t archive_team_page;
extern int32_t archive_runner_page;
extern int32_t archive_split_page;
extern int32_t archive_split_start;
extern int32_t archive_split_end;
extern int32_t archive_filtered_page;
extern int32_t archive_row_universities[UNIVERSITY_COUNT];   // the first 10 used
extern int32_t archive_page_starts[160];
extern int32_t archive_page_ends[160];
extern int32_t qualifier_filter_all;
extern int32_t qualifier_filter_university;
extern int32_t student_half_filter_all;
extern int32_t student_half_filter_university;

// ---- management screens -----------------------------------------------------------------

extern int32_t records_page;               // 0 to 21
extern int32_t all_winners_page;           // not saved
extern int32_t new_year_summary_page;      // 0 overview, 1 the half tables; not saved
extern int32_t university_list_page;       // 0 or 1
extern int32_t university_screen_runner_page;
extern int32_t player_university_page;
extern int32_t player_runner_page;
extern int32_t graduates_university;
extern int32_t graduates_year;
extern int32_t graduates_row;              // 0 to 9

// roster view settings shared by every roster list
extern int32_t roster_sort_key;            // 0 half .. 7 stamina letter; 5 at start
extern int32_t roster_time_view;           // 0 best, 1 recent
extern int32_t roster_row_mode;            // 0: 40 rows, 1: 20 rows in two pages; not saved
extern int32_t roster_page;                // not saved
extern int32_t roster_rows[RUNNERS_PER_UNIVERSITY];  // slots last drawn, -1 none

// ---- live race: playback, camera and view tables ----------------------------------------

extern double race_clock;                  // seconds since the start
extern int32_t race_paused;
extern int32_t playback_speed;             // -9 to +9, 10 % a step
extern double playback_step;               // seconds a frame at speed 0
extern int32_t view_3d;                    // 1 the 3-D scene, else the 2-D strip
extern double camera_zoom;                 // 10 or 30 world units per metre
extern double camera_zoom_factor;          // model scale 1 or 3
extern int32_t camera_rank;                // place in university_order followed, -1 none
extern int32_t camera_university;          // university followed, -1 none
extern int32_t camera_direction;           // 0 ahead looking back, 1 behind
extern int32_t fixed_point_active;
extern int32_t fixed_point_section;
extern int32_t fixed_point_step;
extern double fixed_point_metres;
extern int32_t fixed_point_individual;

extern double team_distance[UNIVERSITY_COUNT];     // metres at race_clock
extern int32_t team_section[UNIVERSITY_COUNT];     // -1 none
extern int32_t team_finished[UNIVERSITY_COUNT];
extern int32_t finished_team_count;
extern int32_t team_display_rank[UNIVERSITY_COUNT];  // -1 not taking part
extern double team_altitude[UNIVERSITY_COUNT];
extern double team_step_rise[UNIVERSITY_COUNT];
extern int32_t view_2d_team_offset[UNIVERSITY_COUNT];
extern int32_t view_2d_step_pixels;
extern int32_t view_2d_km_marks[MAX_SECTIONS][30];
extern int32_t view_2d_section_ends[MAX_SECTIONS];
extern float run_anim_time[UNIVERSITY_COUNT];

// sub-screens of the live races and replays, kept between openings
extern int32_t entry_list_section;
extern int32_t entry_list_sort;
extern int32_t standings_section;
extern int32_t standings_team_count;
extern int32_t standings_team_order[UNIVERSITY_COUNT];

// record-split buffers of the current ekiden (not saved)
extern double course_record_splits[MAX_SECTIONS][MAX_STEPS];
extern int32_t course_record_split_year;
extern char course_record_split_university[RECORD_NAME_BYTES];
extern double section_record_splits[MAX_SECTIONS][MAX_STEPS];
extern int32_t section_record_split_years[MAX_SECTIONS];
extern int32_t section_record_split_grades[MAX_SECTIONS];
extern char section_record_split_runner_names[MAX_SECTIONS][RECORD_NAME_BYTES];
extern char section_record_split_university_names[MAX_SECTIONS][RECORD_NAME_BYTES];

// ---- the league's record tables ---------------------------------------------------------

extern track_record_entry all_time_top10_5000m;
extern track_record_entry all_time_top10_10000m;
extern track_record_entry all_time_top10_half;
extern first_year_record first_year_record_5000m;
extern first_year_record first_year_record_10000m;
extern first_year_record first_year_record_half;
extern section_record_entry section_top10_new_year;
extern section_record_entry section_top10_october;
extern section_record_entry section_top10_november;
extern first_year_section_record first_year_section_records_new_year;
extern first_year_section_record first_year_section_records_october;
extern first_year_section_record first_year_section_records_november;
extern course_record course_record_new_year;
extern course_record course_record_october;
extern course_record course_record_november;
