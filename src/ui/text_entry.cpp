/*
 * Edits a game text through a platform text field. run_text_entry clamps the limit, then creates
 * and activates the field and seeds it with the stored text. edit_field then redraws the page each
 * frame until the field reports Enter or Esc. Only on Enter is the typed text copied back into
 * target. Every path that created the field deletes it, and a one-second wait message follows
 * unless the game must end.
 */
#include "ui/text_entry.h"

#include <cstring>

#include "core/palette.h"
#include "core/sjis.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"

// Bounds both 256-byte local buffers; run_text_entry clamps max_bytes to it, so a larger field
// size still fits them.
static constexpr int MAX_TEXT_BYTES = 255;

static void draw_entry_page(const text_entry_page& page) {
    plat_clear_screen();
    if (page.title) plat_draw_text(300, 150, page.title, grey(), font_normal);
    if (page.prompt) plat_draw_text(300, 180, page.prompt, grey(), font_normal);
    for (int i = 0; i < 3; i++)
        if (page.notes[i]) plat_draw_text(0, 708 + 20 * i, page.notes[i], grey(), font_normal);
}

// Runs the field to its end: 1 Enter, 2 Esc, 0 when the game must end.
static int edit_field(int field, const text_entry_page& page) {
    for (;;) {
        draw_entry_page(page);
        const int state = plat_text_field_state(field);
        // Field states are 0 while still editing, 1 for Enter and 2 for Esc; any other value ends
        // the game.
        if (state == 1 || state == 2) return state;
        if (state != 0) {
            game_mode = MODE_QUIT;
            return 0;
        }
        plat_draw_ime_mode(640, 480);
        plat_draw_text_field(280, 417, field);
        plat_flip_screen();
        if (!pump_and_sleep()) return 0;
    }
}

// The field starts from the text as stored, bounded to its field even when a damaged record
// holds no NUL.
static void set_start_text(int field, const char* target, int max_bytes) {
    char start[MAX_TEXT_BYTES + 1];
    const int length = (int)strnlen(target, max_bytes);
    memcpy(start, target, length);
    start[sjis_cut_length(start, length, max_bytes)] = '\0';
    plat_set_text_field(field, start);
}

text_entry_outcome run_text_entry(char* target, int max_bytes, const text_entry_page& page) {
    if (max_bytes > MAX_TEXT_BYTES) max_bytes = MAX_TEXT_BYTES;
    const int field = plat_create_text_field(max_bytes, 1, 0, 0, 0, 0);
    if (field < 0) {
        game_mode = MODE_QUIT;
        return TEXT_ENTRY_QUIT;
    }
    plat_activate_text_field(field);
    set_start_text(field, target, max_bytes);
    const int state = edit_field(field, page);
    if (state == 0 || !pump_and_sleep()) {
        plat_delete_text_field(field);
        return TEXT_ENTRY_QUIT;
    }
    if (state == 1) {
        // Zeroed so the text stays NUL-terminated even if the field hands back fewer bytes.
        char typed[MAX_TEXT_BYTES + 1] = {};
        plat_get_text_field(field, typed, sizeof typed);
        sjis_copy_cut(target, typed, max_bytes);
    }
    plat_delete_text_field(field);
    // A window closed here still returns QUIT, although an Enter has already written target.
    if (!pump_and_sleep()) return TEXT_ENTRY_QUIT;
    plat_clear_screen();
    plat_draw_text(300, 180, "少々お待ちください…", grey(), font_normal);
    plat_flip_screen();
    plat_wait_ms(1000);
    return state == 1 ? TEXT_ENTRY_CONFIRMED : TEXT_ENTRY_CANCELLED;
}
