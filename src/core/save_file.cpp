// The saved game: save/save2.dat holds growth_types, save/save.dat every other table as 169
// raw blocks in a fixed order. The order and the sizes of the blocks are the format.
//
// Saving writes both files beside the old ones and renames them only when both are whole on
// disk, so a failed save leaves the previous one as it was. Loading first checks the file (its
// size and every value that indexes a table or selects a mode) without touching the game, and
// only then reads the blocks over the live tables.
#include "core/save_file.h"

#include <climits>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <sys/stat.h>
#include <unistd.h>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "plat.h"

namespace {

constexpr const char* SAVE_PATH = "save/save.dat";
constexpr const char* SAVE2_PATH = "save/save2.dat";
constexpr const char* SAVE_NAME = "save.dat";
constexpr const char* SAVE2_NAME = "save2.dat";

struct save_block {
    void* address;
    size_t size;
};

template <size_t N, class T>
constexpr save_block block(T& x) {
    static_assert(sizeof(T) == N, "a save block has the size of its global");
    return {&x, N};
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

constexpr int64_t total_save_bytes() {
    int64_t total = 0;
    for (const save_block& b : save_blocks) total += b.size;
    return total;
}
static_assert(total_save_bytes() == SAVE_FILE_BYTES);

// Blocks 43 to 48: this run's font and sprite handles. They are written so the file keeps its
// layout, but never read back over the live handles.
bool is_handle_block(int index) { return index >= 42 && index <= 47; }

void draw_saving_notice() {
    plat_clear_screen();
    plat_draw_text(240, 372, "走り込み中です…", grey(), font_normal);
    plat_flip_screen();
}

// ---- checking a save before it replaces anything --------------------------------------------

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

bool read_at(int fd, int64_t offset, void* data, size_t bytes) {
    char* out = static_cast<char*>(data);
    while (bytes > 0) {
        ssize_t got = pread(fd, out, bytes, offset);
        if (got <= 0) return false;
        out += got;
        offset += got;
        bytes -= got;
    }
    return true;
}

struct int_range {
    const int32_t* global;
    int count;
    int32_t min, max;
};

// Every saved value that indexes a table, counts rows or picks a screen.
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
    {&compact_archive, 1, 0, 1},
    {special_training, RUNNER_COUNT, TRAINING_NONE, TRAINING_RECOVERY},
    {&playback_speed, 1, -9, 9},
    {&finished_team_count, 1, 0, UNIVERSITY_COUNT},
    {team_section, UNIVERSITY_COUNT, -1, MAX_SECTIONS - 1},
    {&holiday_active, 1, 0, 1},
    {&holiday_until_month, 1, 0, 12},
    {&records_page, 1, 0, 21},
    {&event_done, 1, 0, 1},
    {&event_prepared, 1, 0, 1},
    {&current_year, 1, 1, INT32_MAX},
    {&current_month, 1, 1, 12},
    {&temperature_class, 1, TEMP_MILD, TEMP_FREEZING},
    {&wind_class, 1, WIND_CALM, WIND_STORM},
    {&next_serial_id, 1, 0, INT32_MAX},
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

bool one_of(int32_t v, std::initializer_list<int32_t> allowed) {
    for (int32_t a : allowed)
        if (v == a) return true;
    return false;
}

int32_t saved_int(int fd, const int32_t* global, bool* ok) {
    int32_t value = 0;
    if (!read_at(fd, file_offset_of(global), &value, sizeof value)) *ok = false;
    return value;
}

bool ranges_valid(int fd) {
    static int32_t values[RUNNER_COUNT];
    for (const int_range& r : saved_ranges) {
        if (!read_at(fd, file_offset_of(r.global), values, r.count * sizeof(int32_t))) return false;
        for (int i = 0; i < r.count; i++)
            if (values[i] < r.min || values[i] > r.max) return false;
    }
    bool ok = true;
    int32_t mode = saved_int(fd, &game_mode, &ok);
    int32_t screen = saved_int(fd, &season_screen, &ok);
    int32_t day = saved_int(fd, &current_day, &ok);
    return ok && one_of(mode, {MODE_SEASON, MODE_ADVANCE_TURN}) &&
           one_of(screen, {SCREEN_MENU, SCREEN_PLAYER, SCREEN_UNIVERSITY, SCREEN_NEWS,
                           SCREEN_PREVIOUS_RACES, SCREEN_RECORDS, SCREEN_HOLIDAY_STEP}) &&
           one_of(day, {DAY_EARLY, DAY_MIDDLE, DAY_LATE});
}

// The identity fields of a saved runner row: university, grade and the two letter indexes.
// Live rows are in grades 1 to 4; snapshot and graduate rows may be blank.
bool runner_identity_valid(const int32_t* identity, const int32_t* letters, int min_grade) {
    int32_t university = identity[0], grade = identity[2];
    return university >= 0 && university < UNIVERSITY_COUNT && grade >= min_grade &&
           grade <= SCHOOL_YEARS && letters[0] >= 0 && letters[0] <= 5 && letters[1] >= 0 &&
           letters[1] <= 5;
}

// The letters of row i lie 268 bytes before the identity of row i + 1, so one read of each
// such span checks a table with one read a row.
bool runner_rows_valid(int fd, const runner_record* table, int rows, int min_grade) {
    constexpr int64_t LETTERS = offsetof(runner_record, speed_grade);
    constexpr int64_t IDENTITY = offsetof(runner_record, university);
    constexpr int64_t IDENTITY_END = offsetof(runner_record, grade) + 4;
    constexpr int64_t SPAN = (int64_t)sizeof(runner_record) - LETTERS + IDENTITY_END;
    static_assert(LETTERS + 8 <= (int64_t)sizeof(runner_record));
    int64_t base = file_offset_of(table);
    char span[SPAN];
    int32_t identity[3];
    if (!read_at(fd, base + IDENTITY, identity, sizeof identity)) return false;
    for (int i = 0; i < rows; i++) {
        int64_t letters_at = base + (int64_t)i * sizeof(runner_record) + LETTERS;
        bool last = i == rows - 1;
        if (!read_at(fd, letters_at, span, last ? 8 : SPAN)) return false;
        int32_t letters[2];
        memcpy(letters, span, sizeof letters);
        if (!runner_identity_valid(identity, letters, min_grade)) return false;
        if (!last) memcpy(identity, span + SPAN - (IDENTITY_END - IDENTITY), sizeof identity);
    }
    return true;
}

bool save_file_valid(int fd) {
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != SAVE_FILE_BYTES) return false;
    return ranges_valid(fd) && runner_rows_valid(fd, runners, RUNNER_COUNT, 1) &&
           runner_rows_valid(fd, runners_snapshot, RUNNER_COUNT, 0) &&
           runner_rows_valid(fd, graduates_page, 10, 0) &&
           runner_rows_valid(fd, &graduate_read_buffer, 1, 0);
}

// save2.dat into staging: 1 read and valid, 0 missing, -1 refused.
int read_growth_types(int32_t* staging) {
    if (file_size_of(SAVE2_PATH) < 0) return 0;
    if (!read_file_exact(SAVE2_PATH, staging, sizeof growth_types)) return -1;
    for (int i = 0; i < RUNNER_COUNT; i++)
        if (staging[i] < 0 || staging[i] >= GROWTH_TYPE_COUNT) return -1;
    return 1;
}

// ---- reading the blocks over the live tables -----------------------------------------------

bool read_blocks(int fd) {
    char live_window_mode = window_mode;  // the mode in force is the one of settei/windowmode.dat
    int64_t offset = 0;
    bool ok = true;
    for (int i = 0; i < SAVE_BLOCK_COUNT && ok; i++) {
        const save_block& b = save_blocks[i];
        if (!is_handle_block(i)) ok = read_at(fd, offset, b.address, b.size);
        offset += b.size;
    }
    window_mode = live_window_mode;
    return ok;
}


// ---- saving -------------------------------------------------------------------------------------

int save_failed(const char* file_name, atomic_file* save2, atomic_file* save) {
    if (save2) atomic_file_abandon(save2);
    if (save) atomic_file_abandon(save);
    show_write_failure(file_name);
    return 0;
}

}  // namespace

int save_game() {
    if (!holiday_active) draw_saving_notice();
    atomic_file save2, save;
    if (!atomic_file_open(&save2, SAVE2_PATH)) return save_failed(SAVE2_NAME, nullptr, nullptr);
    if (!atomic_file_open(&save, SAVE_PATH)) return save_failed(SAVE_NAME, &save2, nullptr);
    if (!atomic_file_write(&save2, growth_types, sizeof growth_types))
        return save_failed(SAVE2_NAME, &save2, &save);
    for (const save_block& b : save_blocks)
        if (!atomic_file_write(&save, b.address, b.size)) return save_failed(SAVE_NAME, &save2, &save);
    // Both files whole on disk before either replaces its old file.
    atomic_file* both[2] = {&save2, &save};
    if (!atomic_files_commit(both, 2)) {
        show_write_failure(save2.failed && !save.failed ? SAVE2_NAME : SAVE_NAME);
        return 0;
    }
    return 1;
}

// ---- loading ------------------------------------------------------------------------------------

int load_game() {
    draw_saving_notice();
    int fd = open(SAVE_PATH, O_RDONLY);
    if (fd < 0 || !save_file_valid(fd)) {
        if (fd >= 0) close(fd);
        show_read_failure(SAVE_NAME);
        return 0;
    }
    static int32_t staged_growth_types[RUNNER_COUNT];
    int save2 = read_growth_types(staged_growth_types);
    if (save2 < 0) {
        close(fd);
        show_read_failure(SAVE2_NAME);
        return 0;
    }
    bool ok = read_blocks(fd);
    close(fd);
    if (!ok) {
        // The file changed or failed under the reader after it was checked: the tables are
        // partly replaced, so the game cannot go on.
        show_read_failure(SAVE_NAME);
        game_mode = MODE_QUIT;
        return 0;
    }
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
