#include "entry/course_file.h"

#include <cstdio>
#include <cstring>

#include "core/data_fields.h"
#include "core/file_io.h"
#include "core/record_ranges.h"
#include "core/state.h"

static void clear_course() {
    course_section_count = 0;
    memset(course_elevation_steps, 0, sizeof course_elevation_steps);
    memset(course_section_lengths, 0, sizeof course_section_lengths);
}

static int fail_read(const char* name) {
    show_read_failure(name);
    game_mode = MODE_QUIT;
    return 0;
}

static int fail_write(const char* name) {
    show_write_failure(name);
    game_mode = MODE_QUIT;
    return 0;
}

// The last field with a digit wins; 0 when the file holds none.
static int read_section_count(FILE* f) {
    int count = 0;
    number_field field;
    do {
        read_number_field(f, &field);
        if (field.has_value) count = number_field_int(field.text);
    } while (!number_field_ends_file(field));
    return count;
}

// Reads the steps of section s (at most 300 lines; the last numeric field of a line wins) and
// writes the echo of every field. Answers the number of lines counted, or -1 when the echo
// could not be written.
static int read_section_steps(FILE* in, FILE* echo, int s) {
    int line = 0;
    bool echo_ok = true;
    while (line < MAX_STEPS) {
        number_field field;
        read_number_field(in, &field);
        if (field.has_value) {
            const double value = number_field_double(field.text);
            course_elevation_steps[s][line] = value;
            echo_ok = fprintf(echo, "kukanbangou=%d gyousuu=%d %.10lf", s, line, value) > 0 && echo_ok;
        }
        if (field.end_byte == ',') echo_ok = fputc(',', echo) != EOF && echo_ok;
        if (field.end_byte == '\n') {
            echo_ok = fputc('\n', echo) != EOF && echo_ok;
            ++line;
        }
        if (number_field_ends_file(field)) break;
    }
    return echo_ok ? line : -1;
}

// Only the counted steps are run, so only they must suit the step model. A last line without a
// newline is stored one past them and is no step, but it stays in the table that the save and
// the race archive hold, and so within the rise those take.
static bool section_is_sound(int s, int steps) {
    return steps > 0 && course_is_runnable(&course_elevation_steps[s], 1, steps) &&
           course_rises_in_range(&course_elevation_steps[s], 1, MAX_STEPS);
}

static int load_section(const char* folder, int s) {
    char path[260], name[260];
    snprintf(path, sizeof path, "data/hyoukousa/%s/%02d.txt", folder, s + 1);
    snprintf(name, sizeof name, "/hyoukousa/%s/%02d.txt", folder, s + 1);
    FILE* in = fopen(path, "r");
    if (!in) return fail_read(name);

    char echo_path[260], echo_name[32];
    snprintf(echo_path, sizeof echo_path, "data/hyoukousa/%s/test%02d.txt", folder, s + 1);
    snprintf(echo_name, sizeof echo_name, "test_%02d.txt", s + 1);
    FILE* echo = fopen(echo_path, "w");
    if (!echo) {
        fclose(in);
        return fail_write(echo_name);
    }
    const int lines = read_section_steps(in, echo, s);
    fclose(in);
    const bool echo_closed = fclose(echo) == 0;
    if (lines < 0 || !echo_closed) return fail_write(echo_name);
    if (!section_is_sound(s, lines)) return fail_read(name);
    course_section_lengths[s] = lines;
    return 1;
}

int load_course_profile(const char* folder) {
    clear_course();
    char path[260];
    snprintf(path, sizeof path, "data/kukansuu/%s/kukansuu.txt", folder);
    FILE* f = fopen(path, "r");
    if (!f) return fail_read("kukansuu.txt");
    int count = read_section_count(f);
    fclose(f);
    if (count <= 0) return fail_read("kukansuu.txt");
    if (count > MAX_SECTIONS) count = MAX_SECTIONS;
    course_section_count = count;
    for (int s = 0; s < count; ++s) {
        if (load_section(folder, s)) continue;
        clear_course();   // nothing refused may stay to be shown or saved
        return 0;
    }
    return 1;
}
