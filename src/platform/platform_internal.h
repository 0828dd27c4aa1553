// What the parts of the platform layer share among themselves: the draw log, CP932 text,
// frame pacing, the random generator and the entry widgets' event feed. Not for the game.
#pragma once

#include <cstdint>

#include "core.h"
#include "plat.h"

// ---- draw log (draw_core.cpp) -------------------------------------------------------------

constexpr int CORE_LOG_CAPACITY = 16384;
extern int core_recording;                    // 1: core_record_draw keeps records (headless)
void core_log_start_frame();                  // at clear: the frame in progress starts empty
void core_log_flip();                         // the frame in progress becomes the last frame
void core_log_reset();
int core_log_pending_count();
const core_record* core_log_pending();
int core_log_last_count();
const core_record* core_log_last();
int core_log_dropped();
void core_log_append(const core_record* records, int count);

// Blends colour over one frame pixel with coverage alpha 0..255 (clipped).
void core_blend_pixel(int x, int y, unsigned colour, int alpha);

// ---- CP932 (cp932.cpp) --------------------------------------------------------------------

constexpr uint32_t CP932_INVALID = 0xFFFFFFFFu;
bool cp932_is_lead(unsigned char byte);
// Decodes one character at s (NUL-ended): answers its code point, or CP932_INVALID for a bad
// byte; *length is the bytes taken (a bad byte takes 1).
uint32_t cp932_decode(const unsigned char* s, int* length);
// Converts CP932 to UTF-8 (bad bytes become U+FFFD); always NUL-ends; answers the length.
int cp932_to_utf8(const char* cp932, char* out, int out_size);
// The CP932 bytes of one code point (1 or 2), or 0 when it has no CP932 form.
int cp932_encode(uint32_t code_point, char out[2]);
// Decodes one UTF-8 character at *p and moves past it; malformed bytes answer U+FFFD.
uint32_t utf8_next(const char** p);
// Converts UTF-8 to CP932, dropping characters without a CP932 form and cutting at max_bytes
// on a character boundary; NUL-ends out (out_size > max_bytes). Answers the length.
int utf8_to_cp932(const char* utf8, char* out, int max_bytes);
// The length of the longest prefix of s of at most max_bytes that ends on a character boundary.
int cp932_cut_length(const char* s, int max_bytes);

// ---- text (text.cpp) ----------------------------------------------------------------------

int text_default_font();                      // the 16 px font, created on first use
int text_font_size(int font);                 // px, or 0 for no font

// ---- frame pacing and chance --------------------------------------------------------------

// Holds 60 frames a second: advances the deadline by one frame and answers the microseconds
// to wait from now_us (0 when late; a late frame starts a fresh schedule, no catch-up burst).
int64_t frame_pacer_wait_us(int64_t* deadline_us, int64_t now_us);
void core_random_seed(uint64_t seed);
int core_random(int n);                       // uniform over 0..n; n <= 0 answers 0

// ---- entry widgets (entry_widgets.cpp), fed by the backends' message pumps ----------------

enum entry_event_kind { ENTRY_KEY, ENTRY_TEXT, ENTRY_COMPOSE };
struct entry_event {
    int kind;
    int key;          // ENTRY_KEY: DirectInput code
    char utf8[128];   // ENTRY_TEXT: committed text; ENTRY_COMPOSE: the composition ("" ends it)
};
void widgets_take_event(const entry_event& event);
int widgets_want_text_input();                // a number entry runs or a text field types
void widgets_text_input_rect(int* x, int* y); // where the IME candidates belong
void widgets_reset();                         // deletes every text field
int widget_number_entry(int x, int y, int max, int min, int esc_allowed);
int widget_activate_field(int field);
// Puts utf8 in the field under its rules and ends its input with state (1 Enter, 2 Esc).
void widget_field_answer(int field, const char* utf8, int state);

// ---- presenting the frame (present.cpp), for the real backend -----------------------------

constexpr int PRESENT_MAX_OUTPUT = 8192;   // widest output the frame is scaled to
struct present_rect {
    int x, y, w, h;   // where the frame sits in the output, in output pixels
};
// The frame on an output of out_w x out_h pixels: 1:1 when that is 1024 x 768, else scaled to
// fit with the aspect kept, centred between black bars.
present_rect present_letterbox(int out_w, int out_h);
// The frame pixel under an output point; points on the bars fall outside 0..1023 x 0..767.
void present_output_to_frame(const present_rect& r, int ox, int oy, int* fx, int* fy);
// Copies the rows of frame that differ from shown into shown; false when none differ (the frame
// on screen is the same), else the first and last changed row.
bool present_take_changes(const uint32_t* frame, uint32_t* shown, int* first_row, int* last_row);
// Writes frame rows first..last of shown into a 32-bit output (pitch in pixels) at r, nearest
// pixel when scaled, each pixel or-ed with alpha; answers the output rows written.
void present_write_rows(const uint32_t* shown, int first, int last, const present_rect& r, uint32_t* out,
                        int out_pitch, uint32_t alpha, int* out_first, int* out_last);

// ---- real backend only (backend_sdl.cpp) --------------------------------------------------

// 0 turns off the 60 frames-a-second hold of plat_flip_screen (benchmarks measure the frame).
void plat_sdl_set_frame_hold(int hold);
