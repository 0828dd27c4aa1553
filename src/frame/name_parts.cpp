/*
 * Loads two fixed-size tables of family and given name parts from data files, then builds random
 * runner names from one part of each. load_name_parts must succeed before draw_runner_name is
 * used, since the tables start zeroed.
 */
#include "frame/name_parts.h"

#include <cstdio>
#include <cstring>

#include "frame/file_io.h"
#include "frame/state.h"
#include "plat.h"

static const char FAMILY_FILE[] = "data/name/name_mae.dat";
static const char GIVEN_FILE[] = "data/name/name_ato.dat";

static char family_parts[FAMILY_NAME_COUNT][NAME_PART_BYTES];
static char given_parts[GIVEN_NAME_COUNT][NAME_PART_BYTES];

// A file shorter than count entries fails, though the bytes read stay in the table.
static bool read_table(const char* path, char* table, int count) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    size_t wanted = (size_t)count * NAME_PART_BYTES;
    size_t got = std::fread(table, 1, wanted, f);
    std::fclose(f);
    return got == wanted;
}

int load_name_parts() {
    // The given table is read only after the family table loaded; the first failure is shown with
    // its path.
    if (!read_table(FAMILY_FILE, &family_parts[0][0], FAMILY_NAME_COUNT)) {
        show_read_failure(FAMILY_FILE);
        return 0;
    }
    if (!read_table(GIVEN_FILE, &given_parts[0][0], GIVEN_NAME_COUNT)) {
        show_read_failure(GIVEN_FILE);
        return 0;
    }
    return 1;
}

void draw_runner_name(char* name) {
    const char* family = family_parts[plat_random(FAMILY_NAME_COUNT - 1)];
    const char* given = given_parts[plat_random(GIVEN_NAME_COUNT - 1)];
    // %.12s reads no further than 12 bytes, so an entry without its NUL stays in bounds; the
    // cut at 12 bytes counts bytes, as stored names always have.
    char joined[NAME_PART_BYTES] = {};
    // snprintf also stops at sizeof joined minus one, so the joined name always ends with a NUL.
    std::snprintf(joined, sizeof joined, "%.12s %.12s", family, given);
    // name needs room for 16 bytes and for NAME_PART_BYTES bytes.
    std::memset(name, 0, 16);
    std::memcpy(name, joined, sizeof joined);
}
