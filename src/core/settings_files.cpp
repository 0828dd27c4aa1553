/*
 * Keeps the balance settings, window mode and uniform colours in fixed-size binary files under
 * settei/. A table ties each balance file to the global variables it fills and to the range each
 * value is clamped to. Reading, writing and restoring defaults all walk that table field by field
 * in the same order, so a field's place in the table is its place in the file. Restoring a default
 * copies back a snapshot of the variables taken once, when default_values is initialized.
 */
#include "core/settings_files.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/state.h"

namespace {

// One run of count consecutive int32 values starting at values, each clamped into min..max on
// read; a table entry with one field leaves its second field zero, and its count of 0 makes every
// loop skip it.
struct setting_field {
    int32_t* values;
    int count;
    int32_t min, max;
};

struct setting_file {
    const char* path;
    setting_field fields[2];
};

// Indexed by setting_file_id, so the order must match the enum; the growth file's 20 rates plus 80
// powers are the 100 values that setting_values and the buffers below are sized for.
const setting_file setting_files[SETTING_FILE_COUNT] = {
    {"settei/tokkunkoukasettei.dat", {{&special_training_effect, 1, 0, 2}}},
    {"settei/meishousettei.dat", {{&coach_rating, 1, -10, 30}}},
    {"settei/genkaichokumensisuusettei.dat", {{&limit_facing_index, 1, 1, 99}}},
    {"settei/karijougensettei.dat", {{&provisional_limit_setting, 1, 0, 500}}},
    {"settei/kegasettei.dat",
     {{&injury_fatigue_threshold, 1, 0, 1000000}, {&injury_roll_range, 1, 0, 1000000}}},
    {"settei/kegakaifukusettei.dat", {{&injury_recovery_percent, 1, 0, 100}}},
    {"settei/seichouryokusettei.dat",
     {{growth_type_rates, 20, 0, 100}, {&growth_type_powers[0][0], 80, 1, 397}}},
};

// The values the settings hold at program start (state.cpp) are their defaults; they are taken
// before anything can change them.
struct setting_values {
    int32_t values[SETTING_FILE_COUNT][100];
};

setting_values capture_setting_values() {
    setting_values out = {};
    for (int id = 0; id < SETTING_FILE_COUNT; id++) {
        int n = 0;
        for (const setting_field& f : setting_files[id].fields)
            for (int i = 0; i < f.count; i++) out.values[id][n++] = f.values[i];
    }
    return out;
}

const setting_values default_values = capture_setting_values();

void restore_default(setting_file_id id) {
    int n = 0;
    for (const setting_field& f : setting_files[id].fields)
        for (int i = 0; i < f.count; i++) f.values[i] = default_values.values[id][n++];
}

// Four bytes a value: kegasettei.dat is 2 × 4 = 8 bytes, and seichouryokusettei.dat is (20 + 80) ×
// 4 = 400.
int file_bytes(const setting_file& file) {
    int bytes = 0;
    for (const setting_field& f : file.fields) bytes += f.count * 4;
    return bytes;
}

// clamp(45, -10, 30) gives 30, and clamp(-20, -10, 30) gives -10.
int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// The whole file, or 0 when it is missing or shorter than its values.
int read_whole(const char* path, void* buffer, int bytes) {
    FILE* fp = fopen(path, "rb");
    if (!fp) return 0;
    int got = (int)fread(buffer, 1, bytes, fp);
    fclose(fp);
    // A file longer than bytes still passes; only its first bytes are used.
    return got == bytes;
}

}  // namespace

constexpr const char* WINDOW_MODE_PATH = "settei/windowmode.dat";
constexpr const char* UNIFORM_COLOURS_PATH = "settei/unicolor.dat";

void remove_settings_temporaries() {
    for (const setting_file& file : setting_files) remove_temporary_of(file.path);
    remove_temporary_of(WINDOW_MODE_PATH);
    remove_temporary_of(UNIFORM_COLOURS_PATH);
}

void set_default_growth_types() { restore_default(SETTING_GROWTH_TYPES); }

void set_default_balance_settings() {
    for (int id = 0; id < SETTING_FILE_COUNT; id++) restore_default((setting_file_id)id);
}

int write_setting_file(setting_file_id id) {
    const setting_file& file = setting_files[id];
    int32_t buffer[100];
    int n = 0;
    for (const setting_field& f : file.fields)
        for (int i = 0; i < f.count; i++) buffer[n++] = f.values[i];
    return write_file_atomically(file.path, buffer, file_bytes(file));
}

void read_setting_file(setting_file_id id) {
    const setting_file& file = setting_files[id];
    int32_t buffer[100];
    // Only the growth tables go back to their defaults here; any other file is recreated from what
    // its variables already hold.
    if (!read_whole(file.path, buffer, file_bytes(file))) {
        if (id == SETTING_GROWTH_TYPES) set_default_growth_types();
        write_setting_file(id);
        return;
    }
    int n = 0;
    for (const setting_field& f : file.fields)
        for (int i = 0; i < f.count; i++) f.values[i] = clamp(buffer[n++], f.min, f.max);
}

void read_balance_settings() {
    read_setting_file(SETTING_SPECIAL_TRAINING_EFFECT);
    // Zeroed before meishousettei.dat is read, so a missing file is created with 0 rather than the
    // value this saved state_extension slot held.
    coach_rating = 0;
    for (int id = SETTING_COACH_RATING; id < SETTING_FILE_COUNT; id++)
        read_setting_file((setting_file_id)id);
}

int read_window_mode_file() {
    unsigned char byte;
    // A missing or empty file leaves window_mode as it is and creates no file; the byte that is
    // read is stored unclamped.
    if (!read_whole(WINDOW_MODE_PATH, &byte, 1)) return 0;
    window_mode = byte;
    return 1;
}

int write_window_mode_file() {
    unsigned char byte = (unsigned char)window_mode;
    return write_file_atomically(WINDOW_MODE_PATH, &byte, 1);
}

// This order is the file's layout: six blocks of 40 int32 values (960 bytes), top red first and
// bottom blue last.
static int32_t* const uniform_arrays[6] = {uniform_top_red,    uniform_top_green,
                                           uniform_top_blue,   uniform_bottom_red,
                                           uniform_bottom_green, uniform_bottom_blue};

void read_uniform_colours_file() {
    int32_t buffer[6][40];
    if (read_whole(UNIFORM_COLOURS_PATH, buffer, sizeof buffer)) {
        for (int a = 0; a < 6; a++)
            for (int i = 0; i < 40; i++) uniform_arrays[a][i] = clamp(buffer[a][i], 0, 255);
        return;
    }
    for (int i = 0; i < 40; i++) {
        uniform_top_red[i] = uniform_bottom_red[i] = 0;
        uniform_top_green[i] = uniform_bottom_green[i] = 255;
        uniform_top_blue[i] = uniform_bottom_blue[i] = 0;
    }
    write_uniform_colours_file();
}

int write_uniform_colours_file() {
    int32_t buffer[6][40];
    for (int a = 0; a < 6; a++) memcpy(buffer[a], uniform_arrays[a], sizeof buffer[a]);
    return write_file_atomically(UNIFORM_COLOURS_PATH, buffer, sizeof buffer);
}
