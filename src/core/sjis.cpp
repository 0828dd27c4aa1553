/*
 * Cuts Shift-JIS text to a byte limit by walking it one character at a time, so no two-byte
 * character is ever split.
 */
#include "core/sjis.h"

#include <cstring>

int sjis_cut_length(const char* text, int length, int max_bytes) {
    int i = 0;
    while (i < length) {
        // A lead byte in the last position counts as a single byte.
        int width = sjis_is_lead_byte((unsigned char)text[i]) && i + 1 < length ? 2 : 1;
        if (i + width > max_bytes) break;
        i += width;
    }
    return i;
}

void sjis_copy_cut(char* out, const char* text, int max_bytes) {
    int n = sjis_cut_length(text, (int)strlen(text), max_bytes);
    memcpy(out, text, n);
    out[n] = '\0';
}
