// CP932 (Shift-JIS as Windows has it) to Unicode and back. The decode table is built once from
// iconv, which stops at a bad byte instead of substituting, so text with bad bytes still draws.
#include <iconv.h>

#include <cstring>
#include <mutex>

#include "platform_internal.h"

// Zero-initialised as a static and written only by build_table, so if iconv_open fails every
// double-byte pair decodes as invalid while ASCII and half-width katakana still decode.
static uint32_t double_byte_table[65536];   // lead << 8 | trail -> code point, 0 = none
// Makes concurrent first calls to cp932_decode build the table exactly once.
static std::once_flag table_once;

// Bytes 0xA0 to 0xDF fall between the two lead ranges and are never leads.
bool cp932_is_lead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

static void build_table() {
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == (iconv_t)-1) return;
    // Tries each lead byte against trail bytes 0x40 to 0xFC except 0x7F, converting every pair on
    // its own.
    for (int lead = 0x81; lead <= 0xFC; lead++) {
        if (!cp932_is_lead((unsigned char)lead)) continue;
        for (int trail = 0x40; trail <= 0xFC; trail++) {
            if (trail == 0x7F) continue;
            char in[2] = {(char)lead, (char)trail};
            uint32_t cp = 0;
            char* inp = in;
            char* outp = (char*)&cp;
            size_t in_left = 2, out_left = 4;
            // Resets the converter's state before each pair, so a failed pair leaves nothing
            // behind for the next one.
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            // A pair is kept only when iconv consumed both bytes and wrote exactly one 4-byte
            // unit; pairs that fail or give no output leave the entry 0.
            if (iconv(cd, &inp, &in_left, &outp, &out_left) != (size_t)-1 && in_left == 0 && out_left == 0)
                double_byte_table[lead << 8 | trail] = cp;
        }
    }
    iconv_close(cd);
}

// Decodes one character and sets *length to the bytes it takes (1 or 2) so the caller can step
// past it. s[1] is read only after a lead byte, and a lead byte followed by the terminator is
// invalid, so reading never passes the terminator.
uint32_t cp932_decode(const unsigned char* s, int* length) {
    std::call_once(table_once, build_table);
    unsigned char b = s[0];
    *length = 1;
    if (b < 0x80) return b;
    // The range maps in order, e.g. 0xA1 gives U+FF61 and 0xDF gives U+FF61 + 0x3E = U+FF9F.
    if (b >= 0xA1 && b <= 0xDF) return 0xFF61 + (b - 0xA1);   // half-width katakana
    if (!cp932_is_lead(b) || s[1] == 0) return CP932_INVALID;
    uint32_t cp = double_byte_table[b << 8 | s[1]];
    if (cp == 0) return CP932_INVALID;   // the trail byte then starts the next character
    *length = 2;
    return cp;
}

// Writes cp as UTF-8 into out, which needs room for 4 bytes, and returns the count; e.g. 0x3042
// takes the three-byte branch and gives 0xE3 0x81 0x82.
static int put_utf8(uint32_t cp, char* out) {
    if (cp < 0x80) { out[0] = (char)cp; return 1; }
    if (cp < 0x800) { out[0] = (char)(0xC0 | cp >> 6); out[1] = (char)(0x80 | (cp & 0x3F)); return 2; }
    if (cp < 0x10000) {
        out[0] = (char)(0xE0 | cp >> 12);
        out[1] = (char)(0x80 | ((cp >> 6) & 0x3F));
        out[2] = (char)(0x80 | (cp & 0x3F));
        return 3;
    }
    out[0] = (char)(0xF0 | cp >> 18);
    out[1] = (char)(0x80 | ((cp >> 12) & 0x3F));
    out[2] = (char)(0x80 | ((cp >> 6) & 0x3F));
    out[3] = (char)(0x80 | (cp & 0x3F));
    return 4;
}

// Invalid characters become U+FFFD; a character that would not fit with room for the terminator
// stops the conversion, so output ends on a character boundary. Returns the bytes written without
// the terminator.
int cp932_to_utf8(const char* cp932, char* out, int out_size) {
    int n = 0;
    const unsigned char* s = (const unsigned char*)cp932;
    while (*s) {
        int length;
        uint32_t cp = cp932_decode(s, &length);
        if (cp == CP932_INVALID) cp = 0xFFFD;
        char bytes[4];
        int k = put_utf8(cp, bytes);
        // The >= keeps a byte for the terminator: with out_size 4, a 3-byte character after one
        // ASCII byte gives n + k = 4 and is left out.
        if (n + k >= out_size) break;
        memcpy(out + n, bytes, k);
        n += k;
        s += length;
    }
    // n always stays below out_size here, so this writes the terminator right after the last
    // character; with out_size 0 nothing is written.
    if (out_size > 0) out[n < out_size ? n : out_size - 1] = 0;
    return n;
}

// Advances *p past one character. A byte that cannot start a sequence costs one byte; a missing
// continuation byte stops just before it, so that byte (or the terminator) is read again as the
// next character. Both cases give U+FFFD.
uint32_t utf8_next(const char** p) {
    const unsigned char* s = (const unsigned char*)*p;
    unsigned char b = s[0];
    // Continuation count from the lead byte's top bits: 110xxxxx gives 1, 1110xxxx 2, 11110xxx 3;
    // a stray 10xxxxxx byte or 0xF8 and above gives -1.
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) { *p += 1; return 0xFFFD; }
    uint32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int i = 1; i <= extra; i++) {
        if ((s[i] & 0xC0) != 0x80) { *p += i; return 0xFFFD; }
        cp = cp << 6 | (s[i] & 0x3F);
    }
    *p += 1 + extra;
    return cp;
}

// Returns 0 when cp has no CP932 form, which makes callers drop it; U+FFFD counts as no character,
// so decode errors from utf8_next are dropped too. A converter is opened and closed on every call.
int cp932_encode(uint32_t cp, char out[2]) {
    if (cp == 0 || cp == 0xFFFD || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    if (cp < 0x80) { out[0] = (char)cp; return 1; }
    char in[4];
    int in_len = put_utf8(cp, in);
    iconv_t cd = iconv_open("CP932", "UTF-8");
    if (cd == (iconv_t)-1) return 0;
    char buf[8];
    char* inp = in;
    char* outp = buf;
    size_t in_left = in_len, out_left = sizeof buf;
    size_t r = iconv(cd, &inp, &in_left, &outp, &out_left);
    iconv_close(cd);
    int n = (int)(sizeof buf - out_left);
    // Refuses results of no bytes or more than two, since out holds two.
    if (r == (size_t)-1 || in_left != 0 || n < 1 || n > 2) return 0;
    memcpy(out, buf, n);
    return n;
}

// Drops characters without a CP932 form and stops at the first one that would pass max_bytes; the
// terminator goes after them, so out needs max_bytes + 1 bytes.
int utf8_to_cp932(const char* utf8, char* out, int max_bytes) {
    int n = 0;
    const char* p = utf8;
    while (*p) {
        char bytes[2];
        int k = cp932_encode(utf8_next(&p), bytes);
        if (k == 0) continue;
        if (n + k > max_bytes) break;
        memcpy(out + n, bytes, k);
        n += k;
    }
    out[n] = 0;
    return n;
}

// Counts leading bytes that fit in max_bytes without splitting a double-byte character; a lead
// byte just before the terminator counts as one byte. With max_bytes 3 and 'a', lead, trail, lead,
// trail it returns 3.
int cp932_cut_length(const char* s, int max_bytes) {
    const unsigned char* u = (const unsigned char*)s;
    int n = 0;
    while (u[n]) {
        int k = cp932_is_lead(u[n]) && u[n + 1] ? 2 : 1;
        if (n + k > max_bytes) break;
        n += k;
    }
    return n;
}
