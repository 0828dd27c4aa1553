/*
 * Reads one numeric field of a text data file byte by byte, keeping only digits, '-' and '.'. The
 * kept text is then converted with strtol or strtod, with integers held to the int range.
 */
#include "core/data_fields.h"

#include <climits>
#include <cstdlib>
#include <cstring>

static bool ends_field(int c) { return c == EOF || c == 0xFF || c == '\n' || c == ','; }

int read_number_field(FILE* fp, number_field* field) {
    memset(field->text, 0, sizeof field->text);
    field->has_value = 0;
    int kept = 0;
    int c = EOF;
    // At most 100 bytes are read, so text (101 bytes, zeroed above) always keeps its NUL. A field
    // cut at that limit reports its 100th byte as end_byte.
    for (int read = 0; read < NUMBER_FIELD_MAX_BYTES; read++) {
        c = fgetc(fp);
        if (ends_field(c)) break;
        bool digit = c >= '0' && c <= '9';
        if (digit || c == '-' || c == '.') field->text[kept++] = (char)c;
        if (digit) field->has_value = 1;
    }
    field->end_byte = c;
    return c;
}

bool number_field_ends_file(const number_field& field) {
    return field.end_byte == EOF || field.end_byte == 0xFF;
}

int number_field_int(const char* text) {
    const long value = strtol(text, nullptr, 10);
    // strtol answers a long; where long is wider than int, "5000000000" comes back as INT_MAX.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return (int)value;
}

double number_field_double(const char* text) { return strtod(text, nullptr); }
