// The saved game: save/save2.dat holds growth_types, save/save.dat every other table as 169
// raw blocks in a fixed order. The order and the sizes of the blocks are the format.
//
// A save writes both files into a fresh folder beside save/ and then exchanges the two folders
// in one step, so after a crash at any moment save/ holds one whole pair, the old one or the
// new one; any other file of save/ is then moved back from the old folder into the new save/.
// A load reads save.dat once, sequentially: the bytes it checks (its size and every value that
// indexes a table, selects a mode or meets the rules' arithmetic) into staging, the per-step
// arrays straight into their tables; only when the checked bytes pass do they replace the
// tables' own, so a refused save leaves the game as it was, its per-step arrays blank.
#include "core/save_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <sys/uio.h>
#include <type_traits>
#include <unistd.h>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/record_dates.h"
#include "core/record_ranges.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "plat.h"

namespace {

constexpr const char* SAVE_FOLDER = "save";
constexpr const char* NEXT_FOLDER = "save.tmp";   // the save being written
constexpr const char* OLD_FOLDER = "save.old";    // the old pair while save/ is replaced by renames
constexpr const char* KEPT_FOLDER = "save.kept";  // a leftover folder still holding player's files
constexpr const char* SAVE_NAME = "save.dat";
constexpr const char* SAVE2_NAME = "save2.dat";
constexpr const char* SAVE_PATH = "save/save.dat";
constexpr const char* SAVE2_PATH = "save/save2.dat";

struct save_block {
    void* address;
    size_t size;
    int names;   // 13-byte name fields the block holds (record-table names), else 0
};

// The record tables' names are char[13] arrays, alone or in rows.
template <class T>
constexpr int name_fields() {
    if constexpr (std::is_array_v<T> && std::is_same_v<std::remove_all_extents_t<T>, char>)
        if constexpr (std::extent_v<T, std::rank_v<T> - 1> == RECORD_NAME_BYTES)
            return (int)(sizeof(T) / RECORD_NAME_BYTES);
    return 0;
}

template <size_t N, class T>
constexpr save_block block(T& x) {
    static_assert(sizeof(T) == N, "a save block has the size of its global");
    return {&x, N, name_fields<T>()};
}

char reserved_block_3[8];
char reserved_block_4[8];

constexpr save_block save_blocks[] = {
    block<192>(save_flags),                                         // 1
    block<74800>(facilities),                                       // 2
    block<8>(reserved_block_3),                                     // 3
    block<8>(reserved_block_4),                                     // 4
    block<4>(graduates_university),                                 // 5
    block<4>(graduates_year),                                       // 6
    block<4>(graduates_row),                                        // 7
    block<160>(fame_table),                                         // 8
    block<48000>(course_altitude_profile),                          // 9
    block<4>(player_university),                                    // 10
    block<160>(roster_rows),                                        // 11
    block<4>(roster_sort_key),                                      // 12
    block<4>(roster_time_view),                                     // 13
    block<160>(archive_row_universities),                           // 14
    block<640>(archive_page_starts),                                // 15
    block<640>(archive_page_ends),                                  // 16
    block<4>(qualifier_filter_all),                                 // 17
    block<4>(qualifier_filter_university),                          // 18
    block<4>(student_half_filter_all),                              // 19
    block<4>(student_half_filter_university),                       // 20
    block<320>(university_sort_keys),                               // 21
    block<12800>(runner_sort_keys),                                 // 22
    block<160>(university_order),                                   // 23
    block<6400>(state_extension),                                   // 24
    block<6400>(special_training),                                  // 25
    block<6400>(race_order),                                        // 26
    block<6400>(entry_assigned),                                    // 27
    block<4>(playback_speed),                                       // 28
    block<4>(view_2d_step_pixels),                                  // 29
    block<2400>(view_2d_km_marks),                                  // 30
    block<80>(view_2d_section_ends),                                // 31
    block<160>(view_2d_team_offset),                                // 32
    block<8>(race_clock),                                           // 33
    block<4>(race_paused),                                          // 34
    block<320>(team_distance),                                      // 35
    block<160>(team_display_rank),                                  // 36
    block<4>(finished_team_count),                                  // 37
    block<160>(team_finished),                                      // 38
    block<160>(team_section),                                       // 39
    block<4>(mouse_buttons),                                        // 40
    block<4>(mouse_x),                                              // 41
    block<4>(mouse_y),                                              // 42
    block<4>(font_title),                                           // 43
    block<4>(font_large),                                           // 44
    block<4>(font_normal),                                          // 45
    block<4>(font_small),                                           // 46
    block<4>(runner_sprite),                                        // 47
    block<4>(runner_sprite_small),                                  // 48
    block<4>(game_mode),                                            // 49
    block<4>(season_screen),                                        // 50
    block<4>(holiday_active),                                       // 51
    block<4>(holiday_until_year),                                   // 52
    block<4>(holiday_until_month),                                  // 53
    block<4>(records_page),                                         // 54
    block<4>(event_done),                                           // 55
    block<4>(event_prepared),                                       // 56
    block<8>(last_provisional_limit),                               // 57
    block<4>(current_year),                                         // 58
    block<4>(current_month),                                        // 59
    block<4>(current_day),                                          // 60
    block<4>(temperature_class),                                    // 61
    block<4>(wind_class),                                           // 62
    block<4>(next_serial_id),                                       // 63
    block<4>(selected_runner),                                      // 64
    block<4>(university_cursor),                                    // 65
    block<4>(player_university_page),                               // 66
    block<4>(player_runner_page),                                   // 67
    block<4>(university_list_page),                                 // 68
    block<4>(university_screen_runner_page),                        // 69
    block<6404>(pack_leaders),                                      // 70
    block<4>(course_section_count),                                 // 71
    block<48000>(course_elevation_steps),                           // 72
    block<80>(course_section_lengths),                              // 73
    block<4>(archive_year),                                         // 74
    block<4>(archive_section_count),                                // 75
    block<48000>(archive_elevation_steps),                          // 76
    block<80>(archive_section_lengths),                             // 77
    block<4>(archive_temperature_class),                            // 78
    block<4>(archive_wind_class),                                   // 79
    block<4>(archive_view_section),                                 // 80
    block<4>(archive_view_point),                                   // 81
    block<4>(archive_team_page),                                    // 82
    block<4>(archive_runner_page),                                  // 83
    block<4>(archive_filtered_page),                                // 84
    block<4>(archive_split_page),                                   // 85
    block<4>(archive_view_mode),                                    // 86
    block<4>(archive_split_start),                                  // 87
    block<4>(archive_split_end),                                    // 88
    block<4>(first_year_record_5000m.time),                         // 89
    block<4>(first_year_record_5000m.year),                         // 90
    block<4>(first_year_record_5000m.month),                        // 91
    block<4>(first_year_record_5000m.day),                          // 92
    block<13>(first_year_record_5000m.runner_name),                 // 93
    block<13>(first_year_record_5000m.university_name),             // 94
    block<4>(first_year_record_10000m.time),                        // 95
    block<4>(first_year_record_10000m.year),                        // 96
    block<4>(first_year_record_10000m.month),                       // 97
    block<4>(first_year_record_10000m.day),                         // 98
    block<13>(first_year_record_10000m.runner_name),                // 99
    block<13>(first_year_record_10000m.university_name),            // 100
    block<4>(first_year_record_half.time),                          // 101
    block<4>(first_year_record_half.year),                          // 102
    block<4>(first_year_record_half.month),                         // 103
    block<4>(first_year_record_half.day),                           // 104
    block<13>(first_year_record_half.runner_name),                  // 105
    block<13>(first_year_record_half.university_name),              // 106
    block<80>(first_year_section_records_new_year.time),            // 107
    block<80>(first_year_section_records_new_year.year),            // 108
    block<260>(first_year_section_records_new_year.runner_name),    // 109
    block<260>(first_year_section_records_new_year.university_name),// 110
    block<80>(first_year_section_records_october.time),             // 111
    block<80>(first_year_section_records_october.year),             // 112
    block<260>(first_year_section_records_october.runner_name),     // 113
    block<260>(first_year_section_records_october.university_name), // 114
    block<80>(first_year_section_records_november.time),            // 115
    block<80>(first_year_section_records_november.year),            // 116
    block<260>(first_year_section_records_november.runner_name),    // 117
    block<260>(first_year_section_records_november.university_name),// 118
    block<40>(all_time_top10_5000m.time),                           // 119
    block<40>(all_time_top10_5000m.year),                           // 120
    block<40>(all_time_top10_5000m.month),                          // 121
    block<40>(all_time_top10_5000m.day),                            // 122
    block<130>(all_time_top10_5000m.runner_name),                   // 123
    block<130>(all_time_top10_5000m.university_name),               // 124
    block<40>(all_time_top10_5000m.grade),                          // 125
    block<40>(all_time_top10_10000m.time),                          // 126
    block<40>(all_time_top10_10000m.year),                          // 127
    block<40>(all_time_top10_10000m.month),                         // 128
    block<40>(all_time_top10_10000m.day),                           // 129
    block<130>(all_time_top10_10000m.runner_name),                  // 130
    block<130>(all_time_top10_10000m.university_name),              // 131
    block<40>(all_time_top10_10000m.grade),                         // 132
    block<40>(all_time_top10_half.time),                            // 133
    block<40>(all_time_top10_half.year),                            // 134
    block<40>(all_time_top10_half.month),                           // 135
    block<40>(all_time_top10_half.day),                             // 136
    block<130>(all_time_top10_half.runner_name),                    // 137
    block<130>(all_time_top10_half.university_name),                // 138
    block<40>(all_time_top10_half.grade),                           // 139
    block<800>(section_top10_new_year.time),                        // 140
    block<800>(section_top10_new_year.year),                        // 141
    block<2600>(section_top10_new_year.runner_name),                // 142
    block<2600>(section_top10_new_year.university_name),            // 143
    block<800>(section_top10_new_year.grade),                       // 144
    block<800>(section_top10_october.time),                         // 145
    block<800>(section_top10_october.year),                         // 146
    block<2600>(section_top10_october.runner_name),                 // 147
    block<2600>(section_top10_october.university_name),             // 148
    block<800>(section_top10_october.grade),                        // 149
    block<800>(section_top10_november.time),                        // 150
    block<800>(section_top10_november.year),                        // 151
    block<2600>(section_top10_november.runner_name),                // 152
    block<2600>(section_top10_november.university_name),            // 153
    block<800>(section_top10_november.grade),                       // 154
    block<4>(course_record_new_year.time),                          // 155
    block<4>(course_record_new_year.year),                          // 156
    block<13>(course_record_new_year.university_name),              // 157
    block<4>(course_record_october.time),                           // 158
    block<4>(course_record_october.year),                           // 159
    block<13>(course_record_october.university_name),               // 160
    block<4>(course_record_november.time),                          // 161
    block<4>(course_record_november.year),                          // 162
    block<13>(course_record_november.university_name),              // 163
    block<86105600>(runners),                                       // 164
    block<86105600>(runners_snapshot),                              // 165
    block<538160>(graduates_page),                                  // 166
    block<53816>(graduate_read_buffer),                             // 167
    block<2284800>(universities),                                   // 168
    block<2284800>(universities_snapshot),                          // 169
};
constexpr int SAVE_BLOCK_COUNT = sizeof(save_blocks) / sizeof(save_blocks[0]);
static_assert(SAVE_BLOCK_COUNT == 169);

constexpr int64_t bytes_of_blocks(int count) {
    int64_t total = 0;
    for (int i = 0; i < count; i++) total += (int64_t)save_blocks[i].size;
    return total;
}
static_assert(bytes_of_blocks(SAVE_BLOCK_COUNT) == SAVE_FILE_BYTES);

// Blocks 43 to 48: this run's font and sprite handles. They are written so the file keeps its
// layout, but never read back over the live handles.
bool is_handle_block(int index) { return index >= 42 && index <= 47; }

void draw_saving_notice() {
    plat_clear_screen();
    plat_draw_text(240, 372, "走り込み中です…", grey(), font_normal);
    plat_flip_screen();
}

// ---- checking a save before it replaces anything --------------------------------------------

// The file's layout around the checked bytes: blocks 1 to 163 are small; the runner rows of
// blocks 164 to 167 and the universities of blocks 168 and 169 follow back to back.
constexpr int64_t SMALL_BLOCK_BYTES = 296305;
static_assert(bytes_of_blocks(163) == SMALL_BLOCK_BYTES);
constexpr int SAVED_RUNNER_ROWS = 2 * RUNNER_COUNT + 10 + 1;
constexpr int SAVED_UNIVERSITIES = 2 * UNIVERSITY_COUNT;
constexpr size_t RUNNER_TAIL_BYTES = sizeof(runner_record) - RUNNER_TAIL_AT;
static_assert(SMALL_BLOCK_BYTES + (int64_t)SAVED_RUNNER_ROWS * sizeof(runner_record) +
                  (int64_t)SAVED_UNIVERSITIES * sizeof(university_record) == SAVE_FILE_BYTES);

// The bytes the check reads, gathered from the file: the small blocks whole and, of each runner
// row and university, the fields outside their per-step arrays (4.3 MB of the 178).
struct checked_bytes {
    char small_blocks[SMALL_BLOCK_BYTES];
    char row_heads[SAVED_RUNNER_ROWS][RUNNER_HEAD_BYTES];
    char row_tails[SAVED_RUNNER_ROWS][RUNNER_TAIL_BYTES];
    char university_heads[SAVED_UNIVERSITIES][UNIVERSITY_CHECKED_BYTES];
};
checked_bytes checked;

// Offset in save.dat of a byte of the shared state, or -1 for an address outside every block.
int64_t file_offset_of(const void* address) {
    uintptr_t p = reinterpret_cast<uintptr_t>(address);
    int64_t offset = 0;
    for (const save_block& b : save_blocks) {
        uintptr_t start = reinterpret_cast<uintptr_t>(b.address);
        if (p >= start && p - start < b.size) return offset + (int64_t)(p - start);
        offset += b.size;
    }
    return -1;
}

// The saved copy of a global of the small blocks. Blocks follow each other without gaps, so a
// saved value may stand at any address: values are copied out, never read in place.
const char* saved_copy(const char* small_blocks, const void* global) {
    return small_blocks + file_offset_of(global);
}

struct int_range {
    const int32_t* global;
    int count;
    int32_t min, max;
};

// The league-wide record tables: times up to the no-time mark (empty rows hold the no-record or
// no-time mark), and 0 for the year, date and grade of an empty row.
#define RECORD_DATE(table, n)                                                       \
    {table.year, n, 0, MAX_GAME_YEAR}, {table.month, n, 0, 12}, {table.day, n, 0, DAY_LATE}
#define TRACK_TOP10(table)                                                          \
    {table.time, TOP10, 0, NO_TIME}, RECORD_DATE(table, TOP10), {table.grade, TOP10, 0, SCHOOL_YEARS}
#define FIRST_YEAR_RECORD(record) {&record.time, 1, 0, NO_TIME}, RECORD_DATE(&record, 1)
#define SECTION_TOP10(table)                                                        \
    {table.time[0], MAX_SECTIONS * TOP10, 0, NO_TIME},                              \
    {table.year[0], MAX_SECTIONS * TOP10, 0, MAX_GAME_YEAR},                        \
    {table.grade[0], MAX_SECTIONS * TOP10, 0, SCHOOL_YEARS}
#define FIRST_YEAR_SECTIONS(table)                                                  \
    {table.time, MAX_SECTIONS, 0, NO_TIME}, {table.year, MAX_SECTIONS, 0, MAX_GAME_YEAR}
#define COURSE_RECORD(record) {&record.time, 1, 0, NO_TIME}, {&record.year, 1, 0, MAX_GAME_YEAR}

// Every saved value that indexes a table, counts rows, picks a screen or meets arithmetic.
const int_range saved_ranges[] = {
    {&university_screen_page, 1, 0, 1},
    {&graduates_university, 1, 0, UNIVERSITY_COUNT - 1},
    {&graduates_row, 1, 0, 9},
    {&player_university, 1, 0, UNIVERSITY_COUNT - 1},
    {roster_rows, RUNNERS_PER_UNIVERSITY, -1, RUNNER_COUNT - 1},
    {&roster_sort_key, 1, 0, 7},
    {&roster_time_view, 1, 0, 1},
    {&result_view_mode, 1, 0, 1},
    {&easy_start, 1, 0, 1},
    {&growth_method, 1, 0, 1},
    // The game writes its archives in the compact form only: a save of the other form would
    // take every compact record of all.dat for a torn tail of full ones.
    {&compact_archive, 1, 1, 1},
    {&coach_lifetime_income, 1, LIFETIME_INCOME_LOW, LIFETIME_INCOME_HIGH},
    {&board_request_total, 1, 0, REQUEST_TOTAL_CAP},
    {&alumni_request_total, 1, 0, REQUEST_TOTAL_CAP},
    {university_order, UNIVERSITY_COUNT, 0, UNIVERSITY_COUNT - 1},
    // The New Year qualifier's strip counts the finished teams once more into every place.
    {team_display_rank, UNIVERSITY_COUNT, -1, 2 * UNIVERSITY_COUNT - 1},
    TRACK_TOP10(all_time_top10_5000m),
    TRACK_TOP10(all_time_top10_10000m),
    TRACK_TOP10(all_time_top10_half),
    FIRST_YEAR_RECORD(first_year_record_5000m),
    FIRST_YEAR_RECORD(first_year_record_10000m),
    FIRST_YEAR_RECORD(first_year_record_half),
    SECTION_TOP10(section_top10_new_year),
    SECTION_TOP10(section_top10_october),
    SECTION_TOP10(section_top10_november),
    FIRST_YEAR_SECTIONS(first_year_section_records_new_year),
    FIRST_YEAR_SECTIONS(first_year_section_records_october),
    FIRST_YEAR_SECTIONS(first_year_section_records_november),
    COURSE_RECORD(course_record_new_year),
    COURSE_RECORD(course_record_october),
    COURSE_RECORD(course_record_november),
    {special_training, RUNNER_COUNT, TRAINING_NONE, TRAINING_RECOVERY},
    {&playback_speed, 1, -9, 9},
    {&finished_team_count, 1, 0, UNIVERSITY_COUNT},
    {team_section, UNIVERSITY_COUNT, -1, MAX_SECTIONS - 1},
    {&holiday_active, 1, 0, 1},
    {&holiday_until_year, 1, 0, MAX_GAME_YEAR + 50},
    {&holiday_until_month, 1, 0, 12},
    {&records_page, 1, 0, 21},
    {&event_done, 1, 0, 1},
    {&event_prepared, 1, 0, 1},
    {&current_year, 1, 1, MAX_GAME_YEAR},
    {&current_month, 1, 1, 12},
    {&temperature_class, 1, TEMP_MILD, TEMP_FREEZING},
    {&wind_class, 1, WIND_CALM, WIND_STORM},
    {&next_serial_id, 1, 0, NEXT_SERIAL_ID_MAX},
    {&selected_runner, 1, 0, RUNNER_COUNT - 1},
    {&university_cursor, 1, 0, UNIVERSITY_COUNT - 1},
    {&player_university_page, 1, 0, 1},
    {&player_runner_page, 1, 0, 1},
    {&university_list_page, 1, 0, 1},
    {&university_screen_runner_page, 1, 0, 1},
    {&course_section_count, 1, INT32_MIN, MAX_SECTIONS},
    {course_section_lengths, MAX_SECTIONS, 0, MAX_STEPS},
    {&archive_section_count, 1, INT32_MIN, MAX_SECTIONS},
    {archive_section_lengths, MAX_SECTIONS, 0, MAX_STEPS},
    {&archive_temperature_class, 1, TEMP_MILD, TEMP_FREEZING},
    {&archive_wind_class, 1, WIND_CALM, WIND_STORM},
    {&archive_view_section, 1, 0, MAX_SECTIONS - 1},
    {&archive_view_mode, 1, 0, 2},
    {&archive_view_point, 1, 0, MAX_STEPS},
    {&archive_split_start, 1, 0, MAX_STEPS},
    {&archive_split_end, 1, 0, MAX_STEPS},
    {&archive_team_page, 1, 0, 3},
    {&archive_runner_page, 1, 0, 159},
    {&archive_split_page, 1, 0, 159},
    {&archive_filtered_page, 1, 0, 159},
    {&qualifier_filter_all, 1, 0, 1},
    {&qualifier_filter_university, 1, 0, UNIVERSITY_COUNT - 1},
    {&student_half_filter_all, 1, 0, 1},
    {&student_half_filter_university, 1, 0, UNIVERSITY_COUNT - 1},
};

struct double_range {
    const double* global;
    int count;
    double min, max;
};

// Saved doubles that are read before anything sets them again: the clock of a race view and
// the two course copies the course pages draw.
const double_range saved_double_ranges[] = {
    {&race_clock, 1, -1e9, 1e9},
    {&course_elevation_steps[0][0], MAX_SECTIONS * MAX_STEPS, -MAX_STEP_RISE, MAX_STEP_RISE},
    {&archive_elevation_steps[0][0], MAX_SECTIONS * MAX_STEPS, -MAX_STEP_RISE, MAX_STEP_RISE},
};

bool one_of(int32_t v, std::initializer_list<int32_t> allowed) {
    for (int32_t a : allowed)
        if (v == a) return true;
    return false;
}

int32_t saved_int(const char* small_blocks, const int32_t* global) {
    int32_t value;
    memcpy(&value, saved_copy(small_blocks, global), sizeof value);
    return value;
}

bool ranges_valid(const char* small_blocks) {
    static int32_t values[RUNNER_COUNT];
    for (const int_range& r : saved_ranges) {
        memcpy(values, saved_copy(small_blocks, r.global), r.count * sizeof(int32_t));
        for (int i = 0; i < r.count; i++)
            if (values[i] < r.min || values[i] > r.max) return false;
    }
    for (const double_range& r : saved_double_ranges) {
        const char* saved = saved_copy(small_blocks, r.global);
        for (int i = 0; i < r.count; i++) {
            double v;
            memcpy(&v, saved + i * sizeof v, sizeof v);
            if (!(v >= r.min && v <= r.max)) return false;   // a NaN fails too
        }
    }
    return one_of(saved_int(small_blocks, &game_mode), {MODE_SEASON, MODE_ADVANCE_TURN}) &&
           one_of(saved_int(small_blocks, &season_screen),
                  {SCREEN_MENU, SCREEN_PLAYER, SCREEN_UNIVERSITY, SCREEN_NEWS,
                   SCREEN_PREVIOUS_RACES, SCREEN_RECORDS, SCREEN_HOLIDAY_STEP}) &&
           one_of(saved_int(small_blocks, &current_day), {DAY_EARLY, DAY_MIDDLE, DAY_LATE});
}

// An event is run only once its entry step has prepared it (a failed preparation quits the
// turn), so no game saves a turn whose event has run and was never prepared; playing one on
// would enter the runners again for a race that is not run.
bool turn_flags_valid(const char* small_blocks) {
    return saved_int(small_blocks, &event_done) == 0 || saved_int(small_blocks, &event_prepared) == 1;
}

bool names_terminated(const char* small_blocks) {
    int64_t offset = 0;
    for (const save_block& b : save_blocks) {
        if (offset >= SMALL_BLOCK_BYTES) break;
        if (b.names && !texts_terminated(small_blocks + offset, b.names, RECORD_NAME_BYTES)) return false;
        offset += b.size;
    }
    return true;
}

// Each row's checked bytes go into an aligned scratch row, then the check reads the fields.
const runner_record& scratch_row(const checked_bytes& saved, int i) {
    static runner_record row;
    memcpy(&row, saved.row_heads[i], RUNNER_HEAD_BYTES);
    memcpy(reinterpret_cast<char*>(&row) + RUNNER_TAIL_AT, saved.row_tails[i], RUNNER_TAIL_BYTES);
    return row;
}

// The snapshot, the graduate page and its buffer: rows read back from archives and r.dat, which
// after a genuine older save still hold the races run after it until they are run again.
bool archived_rows_valid(const checked_bytes& saved) {
    for (int i = RUNNER_COUNT; i < SAVED_RUNNER_ROWS; i++)
        if (!runner_in_range(scratch_row(saved, i), 0)) return false;
    return true;
}

// The live runners hold no date after the save's own, and stand in the school year of its date.
bool live_runners_valid(const checked_bytes& saved, const save_day& today) {
    for (int i = 0; i < RUNNER_COUNT; i++) {
        const runner_record& row = scratch_row(saved, i);
        if (!runner_in_range(row, 1) || !runner_dated_by(row, today)) return false;
    }
    const auto row = [&saved](int i) -> const runner_record& { return scratch_row(saved, i); };
    return roster_holds_new_year_ekiden_until_turnover(row, RUNNER_COUNT, today);
}

bool universities_valid(const checked_bytes& saved, int first, const save_day* today = nullptr) {
    static university_record university;
    for (int u = first; u < first + UNIVERSITY_COUNT; u++) {
        memcpy(&university, saved.university_heads[u], UNIVERSITY_CHECKED_BYTES);
        if (!university_in_range(university)) return false;
        if (today && !university_dated_by(university, *today)) return false;
    }
    return true;
}

// The league's record tables, dated as they were set (the record splits a search found on disk
// are not the save's own, nor are the archive and graduate pages).
#define TOP10_DATES(t) {t.year, t.month, t.day, TOP10, {}}
#define FIRST_YEAR_DATE(r) {&r.year, &r.month, &r.day, 1, {}}
const date_column league_dates[] = {
    TOP10_DATES(all_time_top10_5000m),
    TOP10_DATES(all_time_top10_10000m),
    TOP10_DATES(all_time_top10_half),
    FIRST_YEAR_DATE(first_year_record_5000m),
    FIRST_YEAR_DATE(first_year_record_10000m),
    FIRST_YEAR_DATE(first_year_record_half),
    years_of(section_top10_new_year.year[0], MAX_SECTIONS * TOP10, NEW_YEAR_EKIDEN_TURN),
    years_of(section_top10_october.year[0], MAX_SECTIONS * TOP10, OCTOBER_EKIDEN_TURN),
    years_of(section_top10_november.year[0], MAX_SECTIONS * TOP10, NOVEMBER_EKIDEN_TURN),
    years_of(first_year_section_records_new_year.year, MAX_SECTIONS, NEW_YEAR_EKIDEN_TURN),
    years_of(first_year_section_records_october.year, MAX_SECTIONS, OCTOBER_EKIDEN_TURN),
    years_of(first_year_section_records_november.year, MAX_SECTIONS, NOVEMBER_EKIDEN_TURN),
    years_of(&course_record_new_year.year, 1, NEW_YEAR_EKIDEN_TURN),
    years_of(&course_record_october.year, 1, OCTOBER_EKIDEN_TURN),
    years_of(&course_record_november.year, 1, NOVEMBER_EKIDEN_TURN),
};

const int32_t* saved_column(const char* small_blocks, const int32_t* global, int count, int32_t* out) {
    if (!global) return nullptr;
    memcpy(out, saved_copy(small_blocks, global), count * sizeof(int32_t));
    return out;
}

bool league_dated_by(const char* small_blocks, const save_day& today) {
    static int32_t years[MAX_SECTIONS * TOP10], months[MAX_SECTIONS * TOP10], days[MAX_SECTIONS * TOP10];
    for (const date_column& c : league_dates) {
        const date_column saved = {saved_column(small_blocks, c.year, c.count, years),
                                   saved_column(small_blocks, c.month, c.count, months),
                                   saved_column(small_blocks, c.day, c.count, days), c.count, c.turn};
        if (!column_dated_by(saved, today)) return false;
    }
    return true;
}

bool facilities_valid(const char* small_blocks) {
    static facility_record facility;
    const char* saved = saved_copy(small_blocks, facilities);
    for (int i = 0; i < FACILITY_SLOTS; i++, saved += sizeof(facility_record)) {
        memcpy(&facility, saved, sizeof facility);
        if (!facility_in_range(facility)) return false;
    }
    return true;
}

// Rows 0 to 1599 are the live runners, then the snapshot, the graduate page and its buffer. A
// save dated before its own records has a damaged date: playing it would re-run, and so cut
// from the logs and archives, races it has already run.
bool save_valid(const checked_bytes& saved) {
    const char* small = saved.small_blocks;
    if (!ranges_valid(small) || !turn_flags_valid(small)) return false;
    const save_day today = {{saved_int(small, &current_year), saved_int(small, &current_month),
                             saved_int(small, &current_day)},
                            saved_int(small, &event_done)};
    return names_terminated(small) && facilities_valid(small) && league_dated_by(small, today) &&
           live_runners_valid(saved, today) && archived_rows_valid(saved) &&
           universities_valid(saved, 0, &today) && universities_valid(saved, UNIVERSITY_COUNT);
}

bool growth_types_valid(const int32_t* types) {
    for (int i = 0; i < RUNNER_COUNT; i++)
        if (types[i] < 0 || types[i] >= GROWTH_TYPE_COUNT) return false;
    return true;
}

// save2.dat into staging: 1 read and valid, 0 missing, -1 refused.
int read_growth_types(int32_t* staging) {
    if (file_size_of(SAVE2_PATH) < 0) return 0;
    if (!read_file_exact(SAVE2_PATH, staging, sizeof growth_types)) return -1;
    return growth_types_valid(staging) ? 1 : -1;
}

// ---- reading -------------------------------------------------------------------------------
//
// One sequential pass, the kernel copying each byte once to where it belongs: the checked bytes
// to `checked`, the per-step arrays of the runner rows and universities (174 of the 178 MB; no
// rule takes an index or a count from them) straight to their tables. Only when the checked
// bytes pass are they copied over the tables. A refused save blanks the per-step arrays again,
// which is how they stand at the title menu, the one place a load starts from.

constexpr size_t RUNNER_STEP_BYTES = RUNNER_TAIL_AT - RUNNER_HEAD_BYTES;
constexpr size_t UNIVERSITY_STEP_BYTES = sizeof(university_record) - UNIVERSITY_CHECKED_BYTES;

// The live address of a byte of save.dat.
char* live_address_of(int64_t offset) {
    for (const save_block& b : save_blocks) {
        if (offset < (int64_t)b.size) return static_cast<char*>(b.address) + offset;
        offset -= (int64_t)b.size;
    }
    return nullptr;
}

char* live_runner_row(int k) {
    return live_address_of(SMALL_BLOCK_BYTES + (int64_t)k * (int64_t)sizeof(runner_record));
}

char* live_university(int k) {
    return live_address_of(SMALL_BLOCK_BYTES +
                           (int64_t)SAVED_RUNNER_ROWS * (int64_t)sizeof(runner_record) +
                           (int64_t)k * (int64_t)sizeof(university_record));
}

// Where the bytes of save.dat go, in file order.
constexpr int READ_PLACES = 1 + 3 * SAVED_RUNNER_ROWS + 2 * SAVED_UNIVERSITIES;

void list_read_places(iovec* places) {
    int n = 0;
    places[n++] = {checked.small_blocks, SMALL_BLOCK_BYTES};
    for (int k = 0; k < SAVED_RUNNER_ROWS; k++) {
        places[n++] = {checked.row_heads[k], RUNNER_HEAD_BYTES};
        places[n++] = {live_runner_row(k) + RUNNER_HEAD_BYTES, RUNNER_STEP_BYTES};
        places[n++] = {checked.row_tails[k], RUNNER_TAIL_BYTES};
    }
    for (int k = 0; k < SAVED_UNIVERSITIES; k++) {
        places[n++] = {checked.university_heads[k], UNIVERSITY_CHECKED_BYTES};
        places[n++] = {live_university(k) + UNIVERSITY_CHECKED_BYTES, UNIVERSITY_STEP_BYTES};
    }
}

// Reads the whole file into its places, at most IOV_MAX places a call.
bool read_in_place(int fd) {
    static iovec places[READ_PLACES];
    list_read_places(places);
    iovec* next = places;
    int left = READ_PLACES;
    for (off_t at = 0; left > 0;) {
        ssize_t got = preadv(fd, next, std::min(left, IOV_MAX), at);
        if (got <= 0) return false;
        at += got;
        for (; left > 0 && (size_t)got >= next->iov_len; next++, left--) got -= (ssize_t)next->iov_len;
        if (left > 0) {
            next->iov_base = static_cast<char*>(next->iov_base) + got;
            next->iov_len -= (size_t)got;
        }
    }
    return true;
}

// The checked bytes over the tables, but for this run's handles and window mode.
void take_checked_bytes() {
    const char live_window_mode = window_mode;  // the mode in force is that of settei/windowmode.dat
    int64_t offset = 0;
    for (int i = 0; i < SAVE_BLOCK_COUNT && offset < SMALL_BLOCK_BYTES; i++) {
        if (!is_handle_block(i)) memcpy(save_blocks[i].address, checked.small_blocks + offset, save_blocks[i].size);
        offset += (int64_t)save_blocks[i].size;
    }
    window_mode = live_window_mode;
    for (int k = 0; k < SAVED_RUNNER_ROWS; k++) {
        char* row = live_runner_row(k);
        memcpy(row, checked.row_heads[k], RUNNER_HEAD_BYTES);
        memcpy(row + RUNNER_TAIL_AT, checked.row_tails[k], RUNNER_TAIL_BYTES);
    }
    for (int k = 0; k < SAVED_UNIVERSITIES; k++)
        memcpy(live_university(k), checked.university_heads[k], UNIVERSITY_CHECKED_BYTES);
}

void blank_per_step_arrays() {
    for (int k = 0; k < SAVED_RUNNER_ROWS; k++)
        memset(live_runner_row(k) + RUNNER_HEAD_BYTES, 0, RUNNER_STEP_BYTES);
    for (int k = 0; k < SAVED_UNIVERSITIES; k++)
        memset(live_university(k) + UNIVERSITY_CHECKED_BYTES, 0, UNIVERSITY_STEP_BYTES);
}

// ---- checking what a save would write ---------------------------------------------------------
//
// A save is checked as the load will check it, so it never puts a pair the load refuses in the
// place of one it accepts: the live bytes the load checks go into the same staging (what the
// file would hold, handles and window mode too), then through the same checks.

void gather_checked_bytes() {
    int64_t offset = 0;
    for (int i = 0; i < SAVE_BLOCK_COUNT && offset < SMALL_BLOCK_BYTES; i++) {
        memcpy(checked.small_blocks + offset, save_blocks[i].address, save_blocks[i].size);
        offset += (int64_t)save_blocks[i].size;
    }
    for (int k = 0; k < SAVED_RUNNER_ROWS; k++) {
        const char* row = live_runner_row(k);
        memcpy(checked.row_heads[k], row, RUNNER_HEAD_BYTES);
        memcpy(checked.row_tails[k], row + RUNNER_TAIL_AT, RUNNER_TAIL_BYTES);
    }
    for (int k = 0; k < SAVED_UNIVERSITIES; k++)
        memcpy(checked.university_heads[k], live_university(k), UNIVERSITY_CHECKED_BYTES);
}

bool live_game_loadable() {
    gather_checked_bytes();
    return save_valid(checked) && growth_types_valid(growth_types);
}

// ---- saving --------------------------------------------------------------------------------

void path_in(char* out, size_t size, const char* folder, const char* name) {
    snprintf(out, size, "%s/%s", folder, name);
}

// Follows a link: save/ may link to a folder, which the load reads through.
bool is_folder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

bool whole_pair_in(const char* folder) {
    char save[64], save2[64];
    path_in(save, sizeof save, folder, SAVE_NAME);
    path_in(save2, sizeof save2, folder, SAVE2_NAME);
    return file_size_of(save) == SAVE_FILE_BYTES && file_size_of(save2) == SAVE2_FILE_BYTES;
}

constexpr const char* PAIR_FILE_NAMES[] = {"save.dat", "save2.dat", "save.dat.tmp", "save2.dat.tmp"};

bool is_pair_file(const char* name) {
    for (const char* pair_name : PAIR_FILE_NAMES)
        if (strcmp(name, pair_name) == 0) return true;
    return false;
}

// Renames from into to unless to exists (errno EEXIST): a file is never put over another.
bool move_without_replacing(const char* from, const char* to) {
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st;
    if (lstat(to, &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return errno == ENOENT && rename(from, to) == 0;
}

// The player's own files in one folder move into another: from a folder that held save/ before
// the exchange back into save/, from a save/ without a pair into the pair that takes its place.
// One whose name the destination already holds stays where it is, and so do the pair's files.
void move_player_files(const char* folder, const char* destination) {
    DIR* d = opendir(folder);
    if (!d) return;
    bool moved = false;
    while (const dirent* e = readdir(d)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0 || is_pair_file(e->d_name)) continue;
        char from[320], to[320];
        path_in(from, sizeof from, folder, e->d_name);
        path_in(to, sizeof to, destination, e->d_name);
        moved = move_without_replacing(from, to) || moved;
    }
    closedir(d);
    if (moved) sync_folder(destination);
}

// Removes a pair and the temporary files beside it, then the folder when nothing else is in it
// (a file of the player's own in there is never touched).
void remove_pair_folder(const char* folder) {
    char path[64];
    for (const char* name : PAIR_FILE_NAMES) {
        path_in(path, sizeof path, folder, name);
        unlink(path);
    }
    rmdir(folder);
}

// Moves a folder, or a link or file as it is, to save.kept/, or the first of save.kept.2/,
// save.kept.3/ ... that is free.
void keep_aside(const char* folder) {
    char kept[64];
    for (int n = 1; n <= 1000; ++n) {
        if (n == 1) snprintf(kept, sizeof kept, "%s", KEPT_FOLDER);
        else snprintf(kept, sizeof kept, "%s.%d", KEPT_FOLDER, n);
        if (move_without_replacing(folder, kept)) {
            sync_folder(".");
            return;
        }
        if (errno != EEXIST) return;
    }
}

bool is_real_folder(const char* path) {
    struct stat st;
    return lstat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

// A leftover name that is not a folder of its own, a link or a file, steps aside as it is: the
// folder a link points to is not the save's to clear, write in or put in the place of save/.
void keep_aside_unless_real_folder(const char* path) {
    struct stat st;
    if (lstat(path, &st) == 0 && !S_ISDIR(st.st_mode)) keep_aside(path);
}

// Without a whole pair in save/, a whole one left beside it may be the only one there is.
bool may_hold_only_pair(const char* folder) {
    return whole_pair_in(folder) && !whole_pair_in(SAVE_FOLDER);
}

// Clears a folder the save writes through; only a folder of its own is opened. One still
// holding a file of the player's (a name that save/ holds too) steps aside, so no later save
// reuses it: an exchange would swap the player's two versions at every save, and save/ could not
// be renamed onto it. So does one that may hold the only pair.
void clear_leftover_folder(const char* folder) {
    keep_aside_unless_real_folder(folder);
    if (!is_real_folder(folder)) return;
    if (may_hold_only_pair(folder)) {
        keep_aside(folder);
        return;
    }
    if (is_folder(SAVE_FOLDER)) move_player_files(folder, SAVE_FOLDER);
    remove_pair_folder(folder);
    if (is_real_folder(folder)) keep_aside(folder);
}

// Without save/, the newest pair beside it takes its place: the new one once it is whole on disk,
// failing that the old one. A save/ of its own holding no whole pair counts as missing, for the
// build or the player may have made it again after a crash between the two renames; only a whole
// pair takes its place, and the player's files in save/ move into that pair's folder first. What
// cannot (the pair's files, torn, and names the pair's folder holds) steps aside with save/ to
// save.kept/. A save/ that is a link is loaded through and never moved.
void put_leftover_pair_in_place() {
    struct stat st;
    const bool found = lstat(SAVE_FOLDER, &st) == 0;
    const bool missing = !found && errno == ENOENT;
    const bool pairless = found && S_ISDIR(st.st_mode) && !whole_pair_in(SAVE_FOLDER);
    if (!missing && !pairless) return;
    const char* newest = is_real_folder(NEXT_FOLDER) && whole_pair_in(NEXT_FOLDER) ? NEXT_FOLDER
                         : is_real_folder(OLD_FOLDER)                               ? OLD_FOLDER
                                                                                    : nullptr;
    if (!newest || (pairless && !whole_pair_in(newest))) return;
    if (pairless) {
        move_player_files(SAVE_FOLDER, newest);
        if (rmdir(SAVE_FOLDER) != 0) keep_aside(SAVE_FOLDER);
    }
    move_without_replacing(newest, SAVE_FOLDER);
    sync_folder(".");
}

// Writes and syncs both files in a fresh NEXT_FOLDER; answers the name of the file that could
// not be written, or nullptr.
const char* write_next_pair() {
    put_leftover_pair_in_place();
    clear_leftover_folder(NEXT_FOLDER);
    if (mkdir(NEXT_FOLDER, 0755) != 0 && errno != EEXIST) return SAVE_NAME;
    // Whatever could not step aside is not written in: a link, a file, or a pair that may be
    // the only one.
    if (!is_real_folder(NEXT_FOLDER) || whole_pair_in(NEXT_FOLDER)) return SAVE_NAME;
    char path[64];
    path_in(path, sizeof path, NEXT_FOLDER, SAVE2_NAME);
    const file_block growth = {growth_types, sizeof growth_types};
    if (!write_blocks_durably(path, &growth, 1)) return SAVE2_NAME;
    static file_block blocks[SAVE_BLOCK_COUNT];
    for (int i = 0; i < SAVE_BLOCK_COUNT; i++) blocks[i] = {save_blocks[i].address, save_blocks[i].size};
    path_in(path, sizeof path, NEXT_FOLDER, SAVE_NAME);
    if (!write_blocks_durably(path, blocks, SAVE_BLOCK_COUNT)) return SAVE_NAME;
    return sync_folder(NEXT_FOLDER) ? nullptr : SAVE_NAME;
}

// Puts the written pair in the place of save/: in one step where the file system can exchange
// two folders; elsewhere the old folder steps aside first, and a crash between the two renames
// leaves no save/ but the whole new pair, which the next start puts in place (also where save/
// has been made again since, empty or holding only the player's files).
bool install_next_pair() {
    if (save_by_exchange &&
        renameat2(AT_FDCWD, NEXT_FOLDER, AT_FDCWD, SAVE_FOLDER, RENAME_EXCHANGE) == 0)
        return true;
    const int refused = save_by_exchange ? errno : EINVAL;
    if (!is_folder(SAVE_FOLDER)) return rename(NEXT_FOLDER, SAVE_FOLDER) == 0;
    if (refused != EINVAL && refused != ENOSYS && refused != EOPNOTSUPP) return false;
    clear_leftover_folder(OLD_FOLDER);
    if (rename(SAVE_FOLDER, OLD_FOLDER) != 0) return false;
    return rename(NEXT_FOLDER, SAVE_FOLDER) == 0;
}

// A save puts another folder in the place of save/ itself, so a link there would be replaced and
// the folder it points to left behind: saves are refused until save/ is a folder (or missing).
bool save_folder_replaceable() {
    struct stat st;
    return lstat(SAVE_FOLDER, &st) == 0 ? S_ISDIR(st.st_mode) : errno == ENOENT;
}

}  // namespace

int save_by_exchange = 1;

void finish_interrupted_save() {
    keep_aside_unless_real_folder(NEXT_FOLDER);
    keep_aside_unless_real_folder(OLD_FOLDER);
    put_leftover_pair_in_place();
    // The old folder after an exchange, and after two renames; without save/, a whole pair left
    // beside it may be the only one there is: it stays for the next start, and the next save puts
    // it in place or moves it aside before writing its own.
    const bool saved = is_folder(SAVE_FOLDER);
    if (saved || !whole_pair_in(NEXT_FOLDER)) clear_leftover_folder(NEXT_FOLDER);
    if (saved) clear_leftover_folder(OLD_FOLDER);
    remove_temporary_of(SAVE_PATH);    // a save2.dat being created by a load, or an older save
    remove_temporary_of(SAVE2_PATH);
}

int save_game() {
    if (!holiday_active) draw_saving_notice();
    if (!live_game_loadable()) {
        show_write_failure_because(SAVE_NAME, "ゲームの状態が壊れているため保存しませんでした");
        return 0;
    }
    if (!save_folder_replaceable()) {
        show_write_failure_because(SAVE_NAME, "saveがフォルダではありません（リンクには保存できません）");
        return 0;
    }
    const char* failed = write_next_pair();
    if (!failed && !install_next_pair()) failed = SAVE_NAME;
    if (!failed) sync_folder(".");   // the new pair is in place before the old one goes
    finish_interrupted_save();       // removes the old pair, or what a failed save wrote
    if (failed) show_write_failure(failed);
    return failed ? 0 : 1;
}

int load_game() {
    draw_saving_notice();
    int fd = open(SAVE_PATH, O_RDONLY | O_CLOEXEC);
    struct stat st;
    const bool sized = fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
                       st.st_size == SAVE_FILE_BYTES;
    if (sized) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    const bool read = sized && read_in_place(fd);
    if (fd >= 0) close(fd);
    static int32_t staged_growth_types[RUNNER_COUNT];
    const char* refused = read && save_valid(checked) ? nullptr : SAVE_NAME;
    const int save2 = refused ? 0 : read_growth_types(staged_growth_types);
    if (save2 < 0) refused = SAVE2_NAME;
    if (refused) {
        if (sized) blank_per_step_arrays();
        show_read_failure(refused);
        return 0;
    }
    take_checked_bytes();
    if (save2 == 1) {
        memcpy(growth_types, staged_growth_types, sizeof growth_types);
    } else {
        memset(growth_types, 0, sizeof growth_types);
        if (!write_file_atomically(SAVE2_PATH, growth_types, sizeof growth_types))
            show_write_failure(SAVE2_NAME);
    }
    // The coach rating follows its settings file, not the save.
    coach_rating = 0;
    read_setting_file(SETTING_COACH_RATING);
    return 1;
}
