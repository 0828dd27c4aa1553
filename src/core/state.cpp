// Definitions of the shared state. Values that the game relies on before a new game or a load
// (handles, the view defaults, the balance-setting defaults, the grade letters) start here;
// everything else starts zero.
#include "core/state.h"

int32_t game_mode = MODE_MENU;
int32_t season_screen = SCREEN_MENU;
int32_t setup_in_progress = 0;

int32_t current_year = 0;
int32_t current_month = 0;
int32_t current_day = 0;
// TEMP_MILD and WIND_CALM are both 0, so these start as zero-initialized values would.
int32_t temperature_class = TEMP_MILD;
int32_t wind_class = WIND_CALM;

int32_t event_prepared = 0;
int32_t event_done = 0;
int32_t holiday_active = 0;
int32_t holiday_until_year = 0;
int32_t holiday_until_month = 0;

runner_record runners[RUNNER_COUNT];
runner_record runners_snapshot[RUNNER_COUNT];
// Value-initialized with {} and const, so it always holds a default record.
const runner_record blank_runner{};
runner_record record_search_runners[RUNNER_COUNT];
runner_record archive_staging_new_year_ekiden[200];
runner_record archive_staging_october_ekiden[60];
runner_record archive_staging_november_ekiden[120];
runner_record archive_staging_new_year_qualifier[360];
runner_record archive_staging_november_qualifier[256];
runner_record graduates_page[10];
runner_record graduate_read_buffer;

int32_t growth_types[RUNNER_COUNT];
int32_t special_training[RUNNER_COUNT];
int32_t race_order[RUNNER_COUNT];
int32_t entry_assigned[RUNNER_COUNT];
int32_t pack_leaders[RUNNER_COUNT + 1];
// Every entry starts at -1 (empty); a zero start would read as slot 0 listed forty times.
int32_t personal_best_list[40] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t next_serial_id = 0;
double last_provisional_limit = 0.0;

university_record universities[UNIVERSITY_COUNT];
university_record universities_snapshot[UNIVERSITY_COUNT];
university_record record_search_universities[UNIVERSITY_COUNT];
facility_record facilities[FACILITY_SLOTS];
int32_t fame_table[UNIVERSITY_COUNT];

int32_t player_university = 0;
int32_t university_cursor = 0;
int32_t selected_runner = 0;

int32_t runner_order[RUNNER_COUNT];
double runner_sort_keys[RUNNER_COUNT];
int32_t university_order[UNIVERSITY_COUNT];
double university_sort_keys[UNIVERSITY_COUNT];

// Designated initializers must name the members in declaration order. The two reserved fields and
// university_screen_page start at 1, and each grade letter is one character plus its terminating
// NUL, filling its 2-byte cell. Because the group is saved as one block, these start values are
// what a save written before any change would hold.
save_flags_group save_flags = {
    .window_mode = 0,
    .reserved_one = 1,
    .reserved_zero = {0, 0},
    .reserved_int_one = 1,
    .university_screen_page = 1,
    .grade_letters = {"S", "A", "B", "C", "D", "E"},
    .new_course_record_flag = 0,
    .new_section_record_flags = {},
    .archive_new_course_record_flag = 0,
    .archive_new_section_record_flags = {},
};
// Each name is a reference bound to a member of save_flags, so writing window_mode writes into the
// saved group itself. The settings file and a loaded save both land in the same byte, and
// whichever is written last wins.
char& window_mode = save_flags.window_mode;
int32_t& university_screen_page = save_flags.university_screen_page;
char (&grade_letters)[6][2] = save_flags.grade_letters;
int32_t& new_course_record_flag = save_flags.new_course_record_flag;
int32_t (&new_section_record_flags)[MAX_SECTIONS] = save_flags.new_section_record_flags;
int32_t& archive_new_course_record_flag = save_flags.archive_new_course_record_flag;
int32_t (&archive_new_section_record_flags)[MAX_SECTIONS] =
    save_flags.archive_new_section_record_flags;

// Sized by RUNNER_COUNT but used as a block of named int32 slots. Each reference below aliases one
// slot, so all of them start at 0 and are saved and loaded with the block.
int32_t state_extension[RUNNER_COUNT];
int32_t& coach_lifetime_income = state_extension[SLOT_COACH_LIFETIME_INCOME];
// Also the variable behind settei/meishousettei.dat: reading that file clamps this slot to
// -10..30, and the next save stores it with the game.
int32_t& coach_rating = state_extension[SLOT_COACH_RATING];
int32_t& result_view_mode = state_extension[SLOT_RESULT_VIEW_MODE];
int32_t& easy_start = state_extension[SLOT_EASY_START];
int32_t& board_request_total = state_extension[SLOT_BOARD_REQUEST_TOTAL];
int32_t& alumni_request_total = state_extension[SLOT_ALUMNI_REQUEST_TOTAL];
int32_t& growth_method = state_extension[SLOT_GROWTH_METHOD];
int32_t& compact_archive = state_extension[SLOT_COMPACT_ARCHIVE];

// These start values are the balance defaults. settings_files.cpp snapshots them once, and
// set_default_balance_settings copies that snapshot back. Changing a value here therefore changes
// both what is restored and what a settings file created at first start contains.
int32_t special_training_effect = 0;
int32_t limit_facing_index = 33;
int32_t provisional_limit_setting = 0;
int32_t injury_fatigue_threshold = 50;
int32_t injury_roll_range = 500;
int32_t injury_recovery_percent = 6;
// Eleven rates are listed, 50 + 10 × 5 = 100; the remaining nine types start at 0.
int32_t growth_type_rates[GROWTH_TYPE_COUNT] = {50, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// Each row is one growth type across SCHOOL_YEARS, and each row sums to 400: 310 + 30 + 30 + 30,
// 170 + 170 + 30 + 30, or 100 × 4. Reading the file clamps every power into 1..397.
int32_t growth_type_powers[GROWTH_TYPE_COUNT][SCHOOL_YEARS] = {
    {100, 100, 100, 100}, {310, 30, 30, 30},   {30, 310, 30, 30},   {30, 30, 310, 30},
    {30, 30, 30, 310},    {170, 170, 30, 30},  {30, 170, 170, 30},  {30, 30, 170, 170},
    {170, 30, 170, 30},   {170, 30, 30, 170},  {30, 170, 30, 170},  {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100},
    {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100},
};

// Handles start at -1 (none), so a resource that was never loaded is not taken for handle 0.
int32_t font_title = -1;
int32_t font_large = -1;
int32_t font_normal = -1;
int32_t font_small = -1;
int32_t runner_sprite = -1;
int32_t runner_sprite_small = -1;
int32_t university_models[UNIVERSITY_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
int32_t university_run_anims[UNIVERSITY_COUNT] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
float university_run_anim_lengths[UNIVERSITY_COUNT];
float saved_view_matrix[16];
float saved_light_direction[3];
float saved_light_position[3];

int32_t uniform_top_red[UNIVERSITY_COUNT];
int32_t uniform_top_green[UNIVERSITY_COUNT];
int32_t uniform_top_blue[UNIVERSITY_COUNT];
int32_t uniform_bottom_red[UNIVERSITY_COUNT];
int32_t uniform_bottom_green[UNIVERSITY_COUNT];
int32_t uniform_bottom_blue[UNIVERSITY_COUNT];
int32_t picked_red = 0;
int32_t picked_green = 0;
int32_t picked_blue = 0;

int32_t mouse_buttons = 0;
int32_t mouse_x = 0;
int32_t mouse_y = 0;

int32_t course_section_count = 0;
double course_elevation_steps[MAX_SECTIONS][MAX_STEPS];
int32_t course_section_lengths[MAX_SECTIONS];
double course_altitude_profile[MAX_SECTIONS][MAX_STEPS];

int32_t archive_year = 0;
int32_t archive_section_count = 0;
double archive_elevation_steps[MAX_SECTIONS][MAX_STEPS];
int32_t archive_section_lengths[MAX_SECTIONS];
int32_t archive_temperature_class = 0;
int32_t archive_wind_class = 0;

int32_t archive_view_section = 0;
int32_t archive_view_point = 0;
int32_t archive_view_mode = 0;
int32_t archive_team_page = 0;
int32_t archive_runner_page = 0;
int32_t archive_split_page = 0;
int32_t archive_split_start = 0;
int32_t archive_split_end = 0;
int32_t archive_filtered_page = 0;
int32_t archive_row_universities[UNIVERSITY_COUNT];
int32_t archive_page_starts[160];
int32_t archive_page_ends[160];
// Both filters start out showing every university (all = 1), with university 0 as the stored
// choice.
int32_t qualifier_filter_all = 1;
int32_t qualifier_filter_university = 0;
int32_t student_half_filter_all = 1;
int32_t student_half_filter_university = 0;

int32_t records_page = 0;
int32_t all_winners_page = 0;
int32_t new_year_summary_page = 0;
int32_t university_list_page = 0;
int32_t university_screen_runner_page = 0;
int32_t player_university_page = 0;
int32_t player_runner_page = 0;
int32_t graduates_university = 0;
int32_t graduates_year = 2;
int32_t graduates_row = 0;

int32_t roster_sort_key = 5;
int32_t roster_time_view = 0;
int32_t roster_row_mode = 0;
int32_t roster_page = 0;
int32_t roster_rows[RUNNERS_PER_UNIVERSITY] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

double race_clock = 0.0;
int32_t race_paused = 0;
int32_t playback_speed = 0;
double playback_step = 1.0;
int32_t view_3d = 1;
// Zoom and model scale start together at the smaller of their two values: zoom 10 with model scale
// 1.
double camera_zoom = 10.0;
double camera_zoom_factor = 1.0;
// The camera starts on whichever university is in first place in university_order, with no fixed
// university followed (-1).
int32_t camera_rank = 0;
int32_t camera_university = -1;
int32_t camera_direction = 0;
// The fixed-point camera starts off, with its section, step and distance all at zero.
int32_t fixed_point_active = 0;
int32_t fixed_point_section = 0;
int32_t fixed_point_step = 0;
double fixed_point_metres = 0.0;
int32_t fixed_point_individual = 0;

// The live-race tables hold one entry per university and stay zero until a race fills them.
double team_distance[UNIVERSITY_COUNT];
int32_t team_section[UNIVERSITY_COUNT];
int32_t team_finished[UNIVERSITY_COUNT];
int32_t finished_team_count = 0;
int32_t team_display_rank[UNIVERSITY_COUNT];
double team_altitude[UNIVERSITY_COUNT];
double team_step_rise[UNIVERSITY_COUNT];
int32_t view_2d_team_offset[UNIVERSITY_COUNT];
int32_t view_2d_step_pixels = 5;
int32_t view_2d_km_marks[MAX_SECTIONS][30];
int32_t view_2d_section_ends[MAX_SECTIONS];
float run_anim_time[UNIVERSITY_COUNT];

int32_t entry_list_section = 0;
int32_t entry_list_sort = 0;
int32_t standings_section = 0;
int32_t standings_team_count = 0;
int32_t standings_team_order[UNIVERSITY_COUNT];

double course_record_splits[MAX_SECTIONS][MAX_STEPS];
int32_t course_record_split_year = 0;
char course_record_split_university[RECORD_NAME_BYTES];
double section_record_splits[MAX_SECTIONS][MAX_STEPS];
int32_t section_record_split_years[MAX_SECTIONS];
int32_t section_record_split_grades[MAX_SECTIONS];
char section_record_split_runner_names[MAX_SECTIONS][RECORD_NAME_BYTES];
char section_record_split_university_names[MAX_SECTIONS][RECORD_NAME_BYTES];

// The record tables start empty; a new game sets their initial values (record_tables.h).
track_record_entry all_time_top10_5000m;
track_record_entry all_time_top10_10000m;
track_record_entry all_time_top10_half;
first_year_record first_year_record_5000m;
first_year_record first_year_record_10000m;
first_year_record first_year_record_half;
section_record_entry section_top10_new_year;
section_record_entry section_top10_october;
section_record_entry section_top10_november;
first_year_section_record first_year_section_records_new_year;
first_year_section_record first_year_section_records_october;
first_year_section_record first_year_section_records_november;
course_record course_record_new_year;
course_record course_record_october;
course_record course_record_november;
