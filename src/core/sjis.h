// Shift-JIS (CP932) text helpers: lead bytes 0x81-0x9F and 0xE0-0xFC start a two-byte character.
#pragma once

inline bool sjis_is_lead_byte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Length of the longest prefix of text (at most max_bytes bytes) that ends on a character
// boundary.
int sjis_cut_length(const char* text, int length, int max_bytes);

// Copies at most max_bytes bytes of text into out (max_bytes + 1 bytes), never splitting a
// character, and ends it with a NUL.
void sjis_copy_cut(char* out, const char* text, int max_bytes);
