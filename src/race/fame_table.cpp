/*
 * Reads a fame file of numeric lines into a per-place table of up to 40 entries.
 */
#include "race/fame_table.h"

#include <cstdio>

#include "core/data_fields.h"

int read_fame_table_file(const char* path, int32_t* out) {
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    // Cleared only after the open succeeds, so a failed open leaves out untouched; lines never
    // read stay 0.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) out[i] = 0;
    int line = 0;
    while (line < UNIVERSITY_COUNT) {
        number_field field;
        read_number_field(f, &field);
        if (field.has_value) out[line] = number_field_int(field.text);
        if (field.end_byte == '\n') ++line;
        if (number_field_ends_file(field)) break;
    }
    fclose(f);
    return 1;
}
