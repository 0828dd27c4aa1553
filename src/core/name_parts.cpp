#include "core/name_parts.h"

#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/state.h"
#include "plat.h"

static const char FAMILY_FILE[] = "data/name/name_mae.dat";
static const char GIVEN_FILE[] = "data/name/name_ato.dat";

static char family_parts[FAMILY_NAME_COUNT][NAME_PART_BYTES];
static char given_parts[GIVEN_NAME_COUNT][NAME_PART_BYTES];

static bool read_table(const char* path, char* table, int count) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    size_t wanted = (size_t)count * NAME_PART_BYTES;
    size_t got = std::fread(table, 1, wanted, f);
    std::fclose(f);
    return got == wanted;
}

int load_name_parts() {
    if (!read_table(FAMILY_FILE, &family_parts[0][0], FAMILY_NAME_COUNT)) {
        show_read_failure(FAMILY_FILE);
        game_mode = MODE_QUIT;
        return 0;
    }
    if (!read_table(GIVEN_FILE, &given_parts[0][0], GIVEN_NAME_COUNT)) {
        show_read_failure(GIVEN_FILE);
        game_mode = MODE_QUIT;
        return 0;
    }
    return 1;
}

// Appends text (at most NAME_PART_BYTES bytes, up to its NUL) to name while length < limit.
static int append_part(char* name, int length, const char* text, int limit) {
    for (int i = 0; i < NAME_PART_BYTES && text[i] != 0 && length < limit; i++)
        name[length++] = text[i];
    return length;
}

void draw_runner_name(char* name) {
    const char* family = family_parts[plat_random(FAMILY_NAME_COUNT - 1)];
    const char* given = given_parts[plat_random(GIVEN_NAME_COUNT - 1)];
    // "%s %s" cut to 12 bytes; the cut counts bytes, as stored names always have. An entry
    // without its NUL ends at its 13 bytes.
    const int limit = NAME_PART_BYTES - 1;
    std::memset(name, 0, 16);
    int length = append_part(name, 0, family, limit);
    length = append_part(name, length, " ", limit);
    append_part(name, length, given, limit);
}
