// Headless backend for tests and benchmarks: the drawing core on a virtual clock, input from a
// script of timed events, entry answers from queues, and a record of every frame.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "headless.h"
#include "model3d.h"
#include "platform_internal.h"

// The script's record limit and the core log's capacity must stay equal; the build stops if one
// changes without the other.
static_assert(HEADLESS_MAX_RECORDS == CORE_LOG_CAPACITY);

namespace {

enum event_kind {
    EV_MOUSE_MOVE, EV_MOUSE_DOWN, EV_MOUSE_UP, EV_KEY_DOWN, EV_KEY_UP, EV_TEXT, EV_COMPOSE,
    EV_WINDOW_ACTIVE, EV_CLOSE_BUTTON, EV_END_PROGRAM, EV_FIELD_ANSWER,
};

// One scripted input. a and b depend on kind: the point for a move, the button mask for down and
// up, the key code for keys, the flag for window activity, and the field handle for a field
// answer.
struct event {
    int64_t at_ms;
    int kind;
    int a, b;
    char text[120];
};

// Applied events are not removed until headless_reset, so this limit counts every event added
// since the last reset; add_event drops any beyond it.
constexpr int MAX_EVENTS = 16384;
event events[MAX_EVENTS];
int event_count = 0, next_event = 0;

// Virtual time in microseconds. Only reset, headless_advance_ms, plat_wait_ms, the frame pacing in
// plat_flip_screen and the idle jump in plat_process_messages move it.
int64_t clock_us = 0;
int64_t frame_deadline_us = 0;
// The run ends once the clock passes the last scripted event by more than this. For example, with
// the last event at 500 ms and the default 2000, it ends at 2501 ms.
int64_t grace_ms = 2000;
bool ended = false;
bool active = true;
int window_mode = 1;
int close_ends = 1;
int run_when_inactive = 1;
// Counts close-button presses only while close_ends is 0; otherwise a press ends the run.
int close_presses = 0;
bool keys[256];
int buttons = 0;
int mouse_x = 0, mouse_y = 0;
int flips = 0;
// A copy of core_frame from the last flip, taken only while pixels are drawn.
uint32_t last_pixels[FRAME_WIDTH * FRAME_HEIGHT];

constexpr int QUEUE = 1024;
// The heads and tails never wrap, so each queue holds at most QUEUE pushes until reset. numbers
// answer plat_input_number; randoms answer plat_random.
int numbers[QUEUE], number_head = 0, number_tail = 0;
int randoms[QUEUE], random_head = 0, random_tail = 0;
// A queued field answer: its text, the state handed to the field, and its delay in ms after the
// field is activated.
struct text_answer {
    char utf8[1024];
    int state, after_ms;
} texts[64];
int text_head = 0, text_tail = 0;
char field_answers[16][1024];   // the answer each field will take, by handle
int field_answer_states[16];

// Every plat_input_number call is counted and its arguments are kept, whether or not a queued
// number answers it.
int number_requests = 0;
headless_number_request last_request{};

// Negative times become 0. The text is cut to fit event::text (119 bytes and a terminator).
void add_event(int64_t at_ms, int kind, int a = 0, int b = 0, const char* text = nullptr) {
    if (event_count >= MAX_EVENTS) return;
    event e{};
    e.at_ms = std::max<int64_t>(at_ms, 0);
    e.kind = kind, e.a = a, e.b = b;
    if (text) snprintf(e.text, sizeof e.text, "%s", text);
    // Keep the events in time order; equal times keep the order they were added in.
    int i = event_count++;
    // An insertion sort that stops at next_event, so events already applied are never moved. An
    // event added for a past time lands at next_event and is applied by the next apply_due. The
    // strict > places it after any events with the same time.
    while (i > next_event && events[i - 1].at_ms > e.at_ms) {
        events[i] = events[i - 1];
        i--;
    }
    events[i] = e;
}

// Typing a printable key also types its character, as the keyboard does while text is taken.
char character_of_key(int key) {
    // Lowercase only; Shift is not looked at. key - KEY_1 and the similar offsets need each row's
    // key codes to run in the same order as the string. Keys not listed give 0, which types
    // nothing.
    static const char row1[] = "1234567890";
    static const char qwerty[] = "qwertyuiop";
    static const char asdf[] = "asdfghjkl";
    static const char zxcv[] = "zxcvbnm";
    if (key >= KEY_1 && key <= KEY_0) return row1[key - KEY_1];
    if (key >= KEY_Q && key <= KEY_P) return qwerty[key - KEY_Q];
    if (key >= KEY_A && key <= KEY_L) return asdf[key - KEY_A];
    if (key >= KEY_Z && key <= KEY_M) return zxcv[key - KEY_Z];
    if (key == KEY_MINUS || key == KEY_SUBTRACT) return '-';
    if (key == KEY_SPACE) return ' ';
    static const int pad[] = {KEY_NUMPAD0, KEY_NUMPAD1, KEY_NUMPAD2, KEY_NUMPAD3, KEY_NUMPAD4,
                              KEY_NUMPAD5, KEY_NUMPAD6, KEY_NUMPAD7, KEY_NUMPAD8, KEY_NUMPAD9};
    // The keypad codes are checked one by one, so their order does not matter.
    for (int d = 0; d < 10; d++)
        if (key == pad[d]) return (char)('0' + d);
    return 0;
}

void send_widget_event(int kind, int key, const char* utf8) {
    entry_event e{};
    e.kind = kind, e.key = key;
    if (utf8) snprintf(e.utf8, sizeof e.utf8, "%s", utf8);
    widgets_take_event(e);
}

// Down and up set and clear bits of the mask, so several buttons can be held at once. Key codes
// outside 1..255 change no key state but still reach a widget that takes text.
void apply(const event& e) {
    switch (e.kind) {
    case EV_MOUSE_MOVE: mouse_x = e.a, mouse_y = e.b; break;
    case EV_MOUSE_DOWN: buttons |= e.a; break;
    case EV_MOUSE_UP: buttons &= ~e.a; break;
    case EV_KEY_DOWN:
        if (e.a > 0 && e.a < 256) keys[e.a] = true;
        if (widgets_want_text_input()) {
            send_widget_event(ENTRY_KEY, e.a, nullptr);
            char c[2] = {character_of_key(e.a), 0};
            // Checked again because the ENTRY_KEY just sent may end the entry; the character then
            // is not typed into whatever comes next.
            if (c[0] && widgets_want_text_input()) send_widget_event(ENTRY_TEXT, 0, c);
        }
        break;
    case EV_KEY_UP:
        if (e.a > 0 && e.a < 256) keys[e.a] = false;
        break;
    // Text arriving while no widget takes text is dropped, not held for later.
    case EV_TEXT:
        if (widgets_want_text_input()) send_widget_event(ENTRY_TEXT, 0, e.text);
        break;
    case EV_COMPOSE:
        if (widgets_want_text_input()) send_widget_event(ENTRY_COMPOSE, 0, e.text);
        break;
    case EV_WINDOW_ACTIVE:
        active = e.a != 0;
        break;
    case EV_CLOSE_BUTTON:
        if (close_ends) ended = true;
        else close_presses++;
        break;
    case EV_END_PROGRAM: ended = true; break;
    // Hands the field the answer and state that plat_activate_text_field stored under this handle;
    // that function adds every event of this kind.
    case EV_FIELD_ANSWER:
        widget_field_answer(e.a, field_answers[e.a], field_answer_states[e.a]);
        break;
    }
}

// Truncates, so 1999 us reads as 1 ms.
int64_t now_ms() { return clock_us / 1000; }

// Applies, in script order, every event whose time has come. Each input query calls it first, so
// it sees the script's state at the current clock.
void apply_due() {
    while (next_event < event_count && events[next_event].at_ms <= now_ms()) apply(events[next_event++]);
}

// With no events, last is 0 and the run ends after grace_ms. Once ended is set, it stays set until
// headless_reset.
bool must_end() {
    apply_due();
    int64_t last = event_count ? events[event_count - 1].at_ms : 0;
    if (now_ms() > last + grace_ms) ended = true;
    return ended;
}

}  // namespace

// ---- control API --------------------------------------------------------------------------

void headless_reset() {
    // Restores every default and empties the script and the queues. Seeding the generator with 1
    // makes unscripted chance repeat from run to run.
    event_count = next_event = 0;
    clock_us = frame_deadline_us = 0;
    grace_ms = 2000;
    ended = false;
    active = true;
    window_mode = 1;
    close_ends = 1;
    run_when_inactive = 1;
    close_presses = 0;
    std::fill(std::begin(keys), std::end(keys), false);
    buttons = mouse_x = mouse_y = 0;
    flips = 0;
    number_head = number_tail = random_head = random_tail = text_head = text_tail = 0;
    number_requests = 0;
    last_request = {};
    core_random_seed(1);
    widgets_reset();
    core_recording = 1;
    core_draw_pixels = 1;
    core_log_reset();
    model3d_reset_view();
    std::fill(std::begin(last_pixels), std::end(last_pixels), 0u);
}

int64_t headless_now_ms() { return now_ms(); }
// Negative amounts are ignored, so the clock never runs backwards.
void headless_advance_ms(int64_t ms) { clock_us += std::max<int64_t>(ms, 0) * 1000; }
void headless_set_grace_ms(int64_t ms) { grace_ms = ms; }

void headless_mouse_move(int64_t t, int x, int y) { add_event(t, EV_MOUSE_MOVE, x, y); }
void headless_mouse_down(int64_t t, int b) { add_event(t, EV_MOUSE_DOWN, b); }
void headless_mouse_up(int64_t t, int b) { add_event(t, EV_MOUSE_UP, b); }
void headless_key_down(int64_t t, int key) { add_event(t, EV_KEY_DOWN, key); }
void headless_key_up(int64_t t, int key) { add_event(t, EV_KEY_UP, key); }
void headless_window_active(int64_t t, int a) { add_event(t, EV_WINDOW_ACTIVE, a); }
void headless_close_button(int64_t t) { add_event(t, EV_CLOSE_BUTTON); }
void headless_end_program(int64_t t) { add_event(t, EV_END_PROGRAM); }

// Long text goes in chunks that each end on a character boundary.
static void add_text_events(int64_t t, int kind, const char* utf8) {
    // The do-while makes an empty string still add one empty event. Each chunk gets the same time,
    // and add_event keeps equal times in the order they were added.
    const char* p = utf8;
    do {
        char chunk[sizeof(event::text)];
        int n = 0;
        while (*p) {
            const char* q = p;
            utf8_next(&q);
            // The >= leaves room for the terminator. At most 119 bytes go in a chunk, and a
            // character that would cross that limit starts the next chunk whole.
            if (n + (q - p) >= (int)sizeof chunk) break;
            memcpy(chunk + n, p, q - p);
            n += (int)(q - p);
            p = q;
        }
        chunk[n] = 0;
        add_event(t, kind, 0, 0, chunk);
    } while (*p);
}

void headless_type_text(int64_t t, const char* utf8) { add_text_events(t, EV_TEXT, utf8); }
void headless_compose_text(int64_t t, const char* utf8) { add_text_events(t, EV_COMPOSE, utf8); }

// Move and press share time t and are applied in that order; the release follows 30 ms later.
void headless_click(int64_t t, int x, int y, int button) {
    headless_mouse_move(t, x, y);
    headless_mouse_down(t, button);
    headless_mouse_up(t + 30, button);
}

void headless_tap_key(int64_t t, int key, int hold_ms) {
    headless_key_down(t, key);
    headless_key_up(t + hold_ms, key);
}

// The time of the latest event since reset, counting events already applied; must_end measures
// grace from the same point.
int64_t headless_script_last_ms() { return event_count ? events[event_count - 1].at_ms : 0; }
int headless_close_button_presses() { return close_presses; }

void headless_push_number(int value) {
    if (number_tail < QUEUE) numbers[number_tail++] = value;
}

// At most 64 answers are queued; later ones are dropped.
void headless_push_text(const char* utf8, int final_state, int after_ms) {
    if (text_tail >= 64) return;
    snprintf(texts[text_tail].utf8, sizeof texts[text_tail].utf8, "%s", utf8);
    texts[text_tail].state = final_state;
    texts[text_tail].after_ms = after_ms;
    text_tail++;
}

// A queued value is clamped into 0..n when it is used; see plat_random.
void headless_push_random(int value) {
    if (random_tail < QUEUE) randoms[random_tail++] = value;
}

void headless_seed_random(uint64_t seed) { core_random_seed(seed); }

int headless_number_request_count() { return number_requests; }
headless_number_request headless_last_number_request() { return last_request; }

int headless_flip_count() { return flips; }
int headless_frame_record_count() { return core_log_last_count(); }
const core_record* headless_frame_records() { return core_log_last(); }
int headless_pending_record_count() { return core_log_pending_count(); }
const core_record* headless_pending_records() { return core_log_pending(); }
int headless_dropped_records() { return core_log_dropped(); }

// Searches only the records of the last flipped frame and returns the first text record, in draw
// order, that matches exactly (whole) or contains utf8.
static const core_record* find_text(const char* utf8, bool whole) {
    const core_record* r = core_log_last();
    for (int i = 0; i < core_log_last_count(); i++) {
        if (r[i].kind != RECORD_TEXT) continue;
        if (whole ? strcmp(r[i].text_utf8, utf8) == 0 : strstr(r[i].text_utf8, utf8) != nullptr) return &r[i];
    }
    return nullptr;
}

const core_record* headless_find_text(const char* utf8) { return find_text(utf8, true); }
const core_record* headless_find_text_containing(const char* utf8) { return find_text(utf8, false); }

const uint32_t* headless_frame_pixels() { return last_pixels; }

// Returns 0 on success and -1 when libpng fails.
int headless_write_frame_png(const char* path) {
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = FRAME_WIDTH, png.height = FRAME_HEIGHT;
    png.format = PNG_FORMAT_BGRA;   // 0x00RRGGBB little-endian is B, G, R, 0
    png.flags = 0;
    // The unused top byte would read as alpha 0: write from a copy with it set.
    static uint32_t opaque[FRAME_WIDTH * FRAME_HEIGHT];
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; i++) opaque[i] = last_pixels[i] | 0xFF000000u;
    png.format = PNG_FORMAT_BGRA;
    return png_image_write_to_file(&png, path, 0, opaque, 0, nullptr) ? 0 : -1;
}

// With 0, flips keep only records and last_pixels keeps the last frame that was drawn.
void headless_set_draw_pixels(int enabled) { core_draw_pixels = enabled != 0; }

// ---- window and system --------------------------------------------------------------------

int plat_set_graph_mode(int width, int height, int, int) {
    // Only the fixed frame size is accepted; any other size gives -1.
    return width == FRAME_WIDTH && height == FRAME_HEIGHT ? 0 : -1;
}
int plat_set_window_title(const char*) { return 0; }
int plat_change_window_mode(int mode) {
    window_mode = mode ? 1 : 0;
    return 0;
}
int plat_set_close_button_ends(int ends) {
    close_ends = ends != 0;
    return 0;
}
int plat_set_run_when_inactive(int run) {
    run_when_inactive = run != 0;
    return 0;
}
int plat_set_log_file(int) { return 0; }
int plat_init() {
    core_recording = 1;
    return 0;
}
int plat_end() { return 0; }

// Without run-when-inactive the pump waits while the window is inactive, as the real one does:
// the clock jumps to the next event until the window is active again or the program ends.
int plat_process_messages() {
    // While the window idles, the clock jumps straight to the next event, and must_end applies
    // that event on the next pass. With nothing pending, it jumps past the grace period: last
    // event 500 ms and grace 2000 give 2501 ms, so the run ends. std::max keeps the clock from
    // going back.
    while (!must_end() && !active && !run_when_inactive) {
        int64_t next_ms = next_event < event_count ? events[next_event].at_ms
                                                   : (event_count ? events[event_count - 1].at_ms : 0) + grace_ms + 1;
        clock_us = std::max(clock_us, next_ms * 1000);
    }
    return must_end() ? -1 : 0;
}
int plat_is_window_active() {
    apply_due();
    return active ? 1 : 0;
}
int plat_is_window_mode() { return window_mode; }
int plat_set_mouse_visible(int) { return 0; }

// ---- frame ----------------------------------------------------------------------------------

int plat_flip_screen() {
    // Frames that pass without a sleep still advance virtual time by the pacer's wait, so scripts
    // timed in ms line up with the frame count.
    if (core_draw_pixels) memcpy(last_pixels, core_frame, sizeof last_pixels);
    core_log_flip();
    flips++;
    clock_us += frame_pacer_wait_us(&frame_deadline_us, clock_us);
    return 0;
}

// ---- input ----------------------------------------------------------------------------------

int plat_key_down(int key) {
    apply_due();
    return key > 0 && key < 256 && keys[key] ? 1 : 0;
}

// Reports 1 if any key is held when PLAT_INPUT_KEYS is asked, or any button is held when
// PLAT_INPUT_MOUSE is asked.
int plat_any_input_down(int sources) {
    apply_due();
    int held = 0;
    if (sources & PLAT_INPUT_KEYS)
        for (bool k : keys) held |= k;
    if ((sources & PLAT_INPUT_MOUSE) && buttons) held = 1;
    return held;
}

int plat_mouse_buttons() {
    apply_due();
    return buttons;
}

int plat_mouse_position(int* x, int* y) {
    apply_due();
    if (x) *x = mouse_x;
    if (y) *y = mouse_y;
    return 0;
}

// A queued number is returned as pushed, without the entry widget. Once the queue is empty, the
// widget asks for the number, with input coming from the script.
int plat_input_number(int x, int y, int max, int min, int esc_allowed) {
    number_requests++;
    last_request = {x, y, max, min, esc_allowed};
    if (number_head < number_tail) return numbers[number_head++];
    return widget_number_entry(x, y, max, min, esc_allowed);
}

// A queued answer is scheduled only if activation returned 0 and field is below 16. It arrives
// after_ms later on the virtual clock. The memcpy size fits both buffers, which are 1024 bytes
// each.
int plat_activate_text_field(int field) {
    int r = widget_activate_field(field);
    if (r == 0 && text_head < text_tail && field < 16) {
        const text_answer& a = texts[text_head++];
        memcpy(field_answers[field], a.utf8, sizeof a.utf8);
        field_answer_states[field] = a.state;
        add_event(now_ms() + a.after_ms, EV_FIELD_ANSWER, field);
    }
    return r;
}

// ---- timing and chance ----------------------------------------------------------------------

int plat_wait_ms(int ms) {
    // Only moves the clock. The 64-bit multiply keeps a large ms such as 3,000,000 from
    // overflowing int.
    clock_us += std::max(ms, 0) * (int64_t)1000;
    return 0;
}

int64_t plat_now_ms() { return now_ms(); }

int plat_random(int n) {
    // Queued values are clamped to 0..n inclusive, and a negative n counts as 0: pushing 7 with n
    // = 5 gives 5. Without a queued value, the core generator answers.
    if (random_head < random_tail) return std::clamp(randoms[random_head++], 0, std::max(n, 0));
    return core_random(n);
}
