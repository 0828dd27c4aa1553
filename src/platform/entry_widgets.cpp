// The entry widgets: the modal number entry and the text fields. Both backends feed them the
// same events from their message pumps (keys as DirectInput codes, committed text and the IME
// composition as UTF-8), so they behave alike in the window and in tests.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

namespace {

// Colours in the 0xRRGGBB form that plat_rgb packs: white for text and cursors, grey for borders
// and the IME label.
constexpr unsigned FIELD_COLOUR = 0xFFFFFF;
constexpr unsigned FIELD_BORDER = 0xC8C8C8;

// ---- number entry -------------------------------------------------------------------------

struct number_entry {
    // done is set by Enter on a typed value or by Esc and ends the loop in widget_number_entry,
    // which reads result only then.
    bool active = false, done = false;
    int max = 0, min = 0, esc_allowed = 0, result = 0;
    // Holds at most a leading '-' and 10 digits plus the terminator, as number_type limits it.
    char typed[16] = {};
    int length = 0;
} number;

// The frame's pixels and draw records from just before the entry opened; every frame of the entry
// is redrawn over them, so the entry sits on the program's last screen.
uint32_t backdrop[FRAME_WIDTH * FRAME_HEIGHT];
core_record backdrop_records[CORE_LOG_CAPACITY];
int backdrop_record_count = 0;
int number_x = 0, number_y = 0;

bool is_enter(int key) { return key == KEY_RETURN || key == KEY_NUMPADENTER; }

// Full-width digits and minus arrive while an IME is on.
int ascii_of(uint32_t cp) {
    // Maps U+FF10 to U+FF19 in order, e.g. U+FF15 gives '5'; any other non-ASCII code point gives
    // 0, which no check in number_type accepts.
    if (cp >= 0xFF10 && cp <= 0xFF19) return '0' + (int)(cp - 0xFF10);
    if (cp == 0xFF0D || cp == 0x2212) return '-';
    return cp < 0x80 ? (int)cp : 0;
}

// Digits are taken while fewer than 10 are typed, and '-' only as the first character when min is
// negative; everything else is dropped.
void number_type(const char* utf8) {
    for (const char* p = utf8; *p;) {
        int c = ascii_of(utf8_next(&p));
        bool digit = c >= '0' && c <= '9';
        bool minus = c == '-' && number.length == 0 && number.min < 0;
        // Digits typed so far, not counting a leading '-'.
        int digits = number.length - (number.length && number.typed[0] == '-');
        if ((digit && digits < 10) || minus) number.typed[number.length++] = (char)c;
        number.typed[number.length] = 0;
    }
}

// Enter with nothing typed stays in the entry; a typed value outside the range is held to it.
void number_confirm() {
    // A lone '-' is treated like nothing typed.
    if (number.length == 0 || (number.length == 1 && number.typed[0] == '-')) return;
    // Ten digits always fit in long long, so the clamp sees the true value: typing 9999999999 with
    // max 100 gives 100.
    long long v = strtoll(number.typed, nullptr, 10);
    number.result = (int)std::clamp<long long>(v, number.min, number.max);
    number.done = true;
}

void number_key(int key) {
    if (key == KEY_BACK && number.length > 0) number.typed[--number.length] = 0;
    if (key == KEY_ESCAPE && number.esc_allowed) {
        // max + 1 lies above any value a typed entry can give, so the caller can tell Esc from an
        // answer.
        number.result = number.max + 1;
        number.done = true;
    }
    if (is_enter(key)) number_confirm();
}

// Each character is taken as half the font height wide, at least 8 pixels; the box allows 12 of
// them plus 8 pixels of margin, and the cursor is a 2-pixel bar after the typed text.
void draw_number_frame() {
    if (core_draw_pixels) memcpy(core_frame, backdrop, sizeof backdrop);
    core_log_start_frame();
    core_log_append(backdrop_records, backdrop_record_count);
    int font = text_default_font();
    int px = std::max(text_font_size(font), 16);
    int width = px / 2 * 12 + 8;
    plat_draw_box(number_x, number_y, number_x + width, number_y + px + 4, FIELD_BORDER, 0);
    plat_draw_text(number_x + 4, number_y + 2, number.typed, FIELD_COLOUR, font);
    int cursor_x = number_x + 4 + number.length * (px / 2);
    plat_draw_box(cursor_x, number_y + 2, cursor_x + 2, number_y + px + 2, FIELD_COLOUR, 1);
}

// Takes the pending records when something has been drawn since the last clear or flip, otherwise
// those of the last flipped frame, so the saved records match the saved pixels.
void save_backdrop() {
    memcpy(backdrop, core_frame, sizeof backdrop);
    bool drawn = core_log_pending_count() > 0;
    backdrop_record_count = drawn ? core_log_pending_count() : core_log_last_count();
    memcpy(backdrop_records, drawn ? core_log_pending() : core_log_last(),
           sizeof(core_record) * backdrop_record_count);
}

// ---- text fields --------------------------------------------------------------------------

constexpr int MAX_FIELDS = 16;
constexpr int FIELD_BYTES = 1024;

struct text_field {
    bool used = false;
    int max_bytes = 0, esc_allowed = 0, single_byte_only = 0, digits_only = 0, double_byte_only = 0;
    // 0 while the field takes input, 1 after Enter, 2 after Esc, or the state given to
    // widget_field_answer.
    int state = 0;
    // CP932 bytes; length never exceeds max_bytes, which is at most FIELD_BYTES - 1, leaving room
    // for the terminator.
    char text[FIELD_BYTES] = {};
    int length = 0;
    char composition[256] = {};
    // Where the field was last drawn; widgets_text_input_rect reports it.
    int x = 0, y = 0;
};

text_field fields[MAX_FIELDS];
// -1 when no field takes input; at most one field does at a time.
int active_field = -1;

// Null for handles out of range and for free slots.
text_field* field_of(int handle) {
    if (handle < 0 || handle >= MAX_FIELDS || !fields[handle].used) return nullptr;
    return &fields[handle];
}

// The field's rules for one character of CP932 bytes.
bool field_accepts(const text_field& f, const char* bytes, int n) {
    if (f.single_byte_only && n != 1) return false;
    if (f.double_byte_only && n != 2) return false;
    if (f.digits_only && !(n == 1 && bytes[0] >= '0' && bytes[0] <= '9')) return false;
    // Control characters below 0x20 never enter a field.
    if (n == 1 && (unsigned char)bytes[0] < 0x20) return false;
    return f.length + n <= f.max_bytes;
}

// A rejected character is skipped and the loop goes on, so a two-byte character refused at the
// limit does not stop a later single byte that still fits.
void field_type(text_field& f, const char* utf8) {
    for (const char* p = utf8; *p;) {
        char bytes[2];
        int n = cp932_encode(utf8_next(&p), bytes);
        if (n == 0 || !field_accepts(f, bytes, n)) continue;
        memcpy(f.text + f.length, bytes, n);
        f.length += n;
        f.text[f.length] = 0;
    }
}

// Walks from the start to find where the last character begins, since trail bytes 0x81 to 0x9F and
// 0xE0 to 0xFC look like lead bytes and cannot be told apart going backwards; an unpaired lead
// byte at the end counts as one byte.
void field_delete_last(text_field& f) {
    int last = 0;
    for (int i = 0; i < f.length;) {
        last = i;
        i += cp932_is_lead((unsigned char)f.text[i]) && i + 1 < f.length ? 2 : 1;
    }
    f.length = last;
    f.text[f.length] = 0;
}

// Clears active_field only when it points at this field, so finishing an inactive field leaves the
// active one alone.
void field_finish(text_field& f, int state) {
    f.state = state;
    f.composition[0] = 0;
    if (active_field >= 0 && &fields[active_field] == &f) active_field = -1;
}

// While the IME composes, Enter, Esc and BackSpace belong to the composition.
void field_key(text_field& f, int key) {
    if (f.composition[0]) return;
    if (is_enter(key)) field_finish(f, 1);
    else if (key == KEY_ESCAPE && f.esc_allowed) field_finish(f, 2);
    else if (key == KEY_BACK) field_delete_last(f);
}

// Cuts to max_bytes on a character boundary; the rules in field_accepts are not applied.
void field_set(text_field& f, const char* cp932) {
    f.length = cp932_cut_length(cp932, f.max_bytes);
    memcpy(f.text, cp932, f.length);
    f.text[f.length] = 0;
}

}  // namespace

// An open number entry takes every event; otherwise only the active field takes them, and only
// while its state is 0.
void widgets_take_event(const entry_event& e) {
    if (number.active) {
        if (e.kind == ENTRY_TEXT) number_type(e.utf8);
        if (e.kind == ENTRY_KEY) number_key(e.key);
        return;
    }
    text_field* f = field_of(active_field);
    if (!f || f->state != 0) return;
    if (e.kind == ENTRY_TEXT) {
        field_type(*f, e.utf8);
        f->composition[0] = 0;   // a commit ends the composition, whether or not the IME says so
    }
    // The whole composition is replaced each time; an empty string ends it.
    if (e.kind == ENTRY_COMPOSE) snprintf(f->composition, sizeof f->composition, "%s", e.utf8);
    if (e.kind == ENTRY_KEY) field_key(*f, e.key);
}

int widgets_want_text_input() {
    text_field* f = field_of(active_field);
    return number.active || (f && f->state == 0);
}

// The number entry's position first, then the active field's last drawn position, else 0, 0.
void widgets_text_input_rect(int* x, int* y) {
    text_field* f = field_of(active_field);
    *x = number.active ? number_x : f ? f->x : 0;
    *y = number.active ? number_y : f ? f->y : 0;
}

void widgets_reset() {
    for (auto& f : fields) f = text_field{};
    active_field = -1;
    number = number_entry{};
}

// Saves the backdrop, then each pass draws, flips and pumps messages until done is set or the pump
// answers -1. The saved pixels are put back before returning, so the entry leaves no trace in the
// frame.
int widget_number_entry(int x, int y, int max, int min, int esc_allowed) {
    save_backdrop();
    number = number_entry{};
    number.active = true;
    number.max = max, number.min = min, number.esc_allowed = esc_allowed;
    number_x = x, number_y = y;
    int result;
    for (;;) {
        draw_number_frame();
        plat_flip_screen();
        if (plat_process_messages() == -1) {
            // min - 1 lies below any answer the range allows, telling the caller the program must
            // end.
            result = min - 1;
            break;
        }
        if (number.done) {
            result = number.result;
            break;
        }
    }
    number.active = false;
    if (core_draw_pixels) memcpy(core_frame, backdrop, sizeof backdrop);
    return result;
}

// Takes the first free slot and returns its index, or -1 when all slots are used; max_bytes is
// held to 0 to FIELD_BYTES - 1 so the text and its terminator fit.
int plat_create_text_field(int max_bytes, int esc_allowed, int single_byte_only, int digits_only,
                           int double_byte_only, int /*multi_line: fields here hold one line*/) {
    for (int i = 0; i < MAX_FIELDS; i++)
        if (!fields[i].used) {
            fields[i] = text_field{};
            fields[i].used = true;
            fields[i].max_bytes = std::clamp(max_bytes, 0, FIELD_BYTES - 1);
            fields[i].esc_allowed = esc_allowed;
            fields[i].single_byte_only = single_byte_only;
            fields[i].digits_only = digits_only;
            fields[i].double_byte_only = double_byte_only;
            return i;
        }
    return -1;
}

int plat_set_text_field(int handle, const char* text) {
    text_field* f = field_of(handle);
    if (!f || !text) return -1;
    field_set(*f, text);
    return 0;
}

// A field that was active before just stops taking input and keeps its state and text.
int widget_activate_field(int handle) {
    text_field* f = field_of(handle);
    if (!f) return -1;
    f->state = 0;
    f->composition[0] = 0;
    active_field = handle;
    return 0;
}

// Replaces the text with utf8 under the field's rules, then finishes with state whether or not the
// field is active.
void widget_field_answer(int handle, const char* utf8, int state) {
    text_field* f = field_of(handle);
    if (!f) return;
    f->length = 0;
    f->text[0] = 0;
    field_type(*f, utf8);
    field_finish(*f, state);
}

// The text, then the composition underlined, then the cursor while the field types.
int plat_draw_text_field(int x, int y, int handle) {
    text_field* f = field_of(handle);
    if (!f) return -1;
    f->x = x, f->y = y;
    int font = text_default_font();
    // Half the font height, at least 8 pixels, taken as the width of every byte, so a double-byte
    // character counts a full height wide.
    int half = std::max(text_font_size(font), 16) / 2;
    plat_draw_text(x, y, f->text, FIELD_COLOUR, font);
    int end_x = x + f->length * half;
    if (f->composition[0]) {
        char cp932[512];
        const char* p = f->composition;
        int n = 0;
        while (*p && n < (int)sizeof cp932 - 3) {   // keep every composed character, CP932 or not
            char bytes[2];
            int k = cp932_encode(utf8_next(&p), bytes);
            // Characters without a CP932 form show as '?', so the composition's width still counts
            // them.
            if (k == 0) bytes[0] = '?', k = 1;
            memcpy(cp932 + n, bytes, k);
            n += k;
        }
        cp932[n] = 0;
        plat_draw_text(end_x, y, cp932, FIELD_COLOUR, font);
        // Underlines the composition along the bottom of the character cell, at y + 2 * half.
        plat_draw_line(end_x, y + 2 * half, end_x + n * half, y + 2 * half, FIELD_COLOUR);
        end_x += n * half;
    }
    // The cursor shows only on the active field while it still types.
    if (handle == active_field && f->state == 0)
        plat_draw_box(end_x, y, end_x + 2, y + 2 * half, FIELD_COLOUR, 1);
    return 0;
}

// Shows that the IME is composing; an IME's own on/off mode is not visible to the program.
int plat_draw_ime_mode(int x, int y) {
    text_field* f = field_of(active_field);
    if (!f || !f->composition[0]) return 0;
    char label[32];
    // Field text is drawn as CP932, so the label is converted before drawing.
    utf8_to_cp932("変換中", label, sizeof label - 1);
    return plat_draw_text(x, y, label, FIELD_BORDER, text_default_font());
}

int plat_text_field_state(int handle) {
    text_field* f = field_of(handle);
    return f ? f->state : -1;
}

// Cuts the text to out_size - 1 bytes on a character boundary.
int plat_get_text_field(int handle, char* out, int out_size) {
    text_field* f = field_of(handle);
    if (!f || !out || out_size <= 0) return -1;
    int n = cp932_cut_length(f->text, out_size - 1);
    memcpy(out, f->text, n);
    out[n] = 0;
    return 0;
}

// The slot becomes free for the next plat_create_text_field.
int plat_delete_text_field(int handle) {
    text_field* f = field_of(handle);
    if (!f) return -1;
    *f = text_field{};
    if (active_field == handle) active_field = -1;
    return 0;
}

// Typed characters are never queued here, so there is nothing to flush.
int plat_flush_typed_chars() { return 0; }
