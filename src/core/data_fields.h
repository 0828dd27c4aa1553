// The one reader of numbers in the text data files (courses, fame tables, initial values).
#pragma once

#include <cstdio>

constexpr int NUMBER_FIELD_MAX_BYTES = 100;

struct number_field {
    char text[NUMBER_FIELD_MAX_BYTES + 1];  // the kept '-', '.' and digits, NUL-ended
    int has_value;                          // 1 when a digit was kept
    int end_byte;                           // EOF, 0xFF, '\n', ',' or, for a cut field, the last byte read
};

// Reads one field: up to a newline, a comma, the end of the file or a byte 0xFF, or 100 bytes
// at most. Only '-', '.' and digits are kept; everything else (spaces, CR, '+', Shift-JIS
// comments) is skipped. Answers the ending byte.
int read_number_field(FILE* fp, number_field* field);

// True when the field was the last of the file: it ended at the end of the file or at 0xFF.
bool number_field_ends_file(const number_field& field);

// The C library's atoi and atof of a field's text, without their undefined behaviour on values
// out of range (integers saturate at the int bounds).
int number_field_int(const char* text);
double number_field_double(const char* text);
