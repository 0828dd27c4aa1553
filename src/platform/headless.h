// Control of the headless backend, for tests and benchmarks only (the game never includes it).
//
// The headless backend runs the real drawing core on a virtual clock:
// - plat_wait_ms advances the clock at once; plat_flip_screen advances it to the next 1/60 s
//   frame deadline; plat_now_ms reads it (milliseconds since headless_reset).
// - Input comes from a script of events at absolute virtual times. An event takes effect once
//   the clock has reached its time (every input query and every pump applies what is due).
// - Once the clock has passed the last scripted event by the grace time (2000 ms unless set),
//   the program must end: plat_process_messages answers -1 from then on, plat_wait_key returns
//   at once and number entries answer min - 1, so no test can hang. An empty script ends the
//   program after the grace time from 0.
// - Number entries and text fields answer from queues when an answer is queued; otherwise the
//   real widgets run over the scripted keys and typed text.
// - Every draw call between clear and flip is recorded; the records and the pixels of the last
//   flipped frame are kept for assertions.
#pragma once

#include <cstdint>

#include "core.h"
#include "plat.h"

// Fresh state: clock 0, empty script and queues, window active, window mode 1, the close button
// ends the program, the program runs when inactive, no text fields, nothing recorded, no flips
// counted, random seed 1, the camera and light as a fresh platform has them. Fonts and images
// stay loaded. Call it at the start of every test.
// After plat_set_run_when_inactive(0) the pump waits (the clock jumps) while the window is
// inactive, as the real one does.
void headless_reset();

// ---- virtual clock ----------------------------------------------------------------------

int64_t headless_now_ms();
void headless_advance_ms(int64_t ms);                  // as plat_wait_ms, without a pump
void headless_set_grace_ms(int64_t ms);                // time after the last event before the end

// ---- scripted input (times are absolute virtual milliseconds; any order) ----------------

void headless_mouse_move(int64_t at_ms, int x, int y);
void headless_mouse_down(int64_t at_ms, int buttons);  // PLAT_MOUSE_* bits
void headless_mouse_up(int64_t at_ms, int buttons);
void headless_key_down(int64_t at_ms, int key);        // DirectInput code (KEY_*)
void headless_key_up(int64_t at_ms, int key);
// Committed text as the IME or keyboard delivers it (SDL_TEXTINPUT), UTF-8. Reaches a text
// field or number entry only while one takes input. A key down of a digit, letter, '-' or space
// while one takes input types that character as well, as a real keyboard does.
void headless_type_text(int64_t at_ms, const char* utf8);
// IME composition in progress (SDL_TEXTEDITING); "" ends the composition.
void headless_compose_text(int64_t at_ms, const char* utf8);
void headless_window_active(int64_t at_ms, int active); // 0 inactive (focus lost), 1 active
// The player presses the window's close button: ends the program unless
// plat_set_close_button_ends(0) is in force, in which case it is only noted.
void headless_close_button(int64_t at_ms);
// The program must end (the session ends, the window is destroyed): always ends it.
void headless_end_program(int64_t at_ms);

// Convenience: move to (x, y) and press at at_ms, release 30 ms later.
void headless_click(int64_t at_ms, int x, int y, int button = PLAT_MOUSE_LEFT);
// Key down at at_ms, up hold_ms later.
void headless_tap_key(int64_t at_ms, int key, int hold_ms = 30);

int64_t headless_script_last_ms();                     // time of the last scripted event, or 0
int headless_close_button_presses();                   // presses noted while the button did not end

// ---- answer queues ----------------------------------------------------------------------

// The next plat_input_number answers value as given (queue max + 1 for Esc, min - 1 for the end).
void headless_push_number(int value);
// The next activated text field takes utf8 (converted to CP932 under the field's rules: cut to
// its byte limit on a character boundary, characters without a CP932 form dropped) and turns
// to final_state (1 Enter, 2 Esc) after_ms of virtual time after its activation.
void headless_push_text(const char* utf8, int final_state, int after_ms = 100);
// plat_random answers the queued values first (each clamped to 0..n), then the seeded generator.
void headless_push_random(int value);
void headless_seed_random(uint64_t seed);

struct headless_number_request {
    int x, y, max, min, esc_allowed;
};
int headless_number_request_count();                   // plat_input_number calls since reset
headless_number_request headless_last_number_request();

// ---- recorded frames --------------------------------------------------------------------

int headless_flip_count();
// Records of the last flipped frame (valid until the next flip or reset).
int headless_frame_record_count();
const core_record* headless_frame_records();
// Records of the frame being drawn (since the last clear or flip).
int headless_pending_record_count();
const core_record* headless_pending_records();
int headless_dropped_records();                        // records lost to a full frame log
constexpr int HEADLESS_MAX_RECORDS = 16384;

// First text record of the last flipped frame whose UTF-8 text equals / contains utf8.
const core_record* headless_find_text(const char* utf8);
const core_record* headless_find_text_containing(const char* utf8);

// The pixels of the last flipped frame (FRAME_WIDTH x FRAME_HEIGHT, 0x00RRGGBB).
const uint32_t* headless_frame_pixels();
int headless_write_frame_png(const char* path);        // 0, or -1 when it cannot be written

// Drawing pixels can be switched off for long runs where only the records matter (the records
// are kept either way). On after reset.
void headless_set_draw_pixels(int enabled);
