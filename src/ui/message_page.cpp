/*
 * Clears the screen, draws the text lines in grey and blocks on the chosen wait; the plain key
 * wait cannot end the program, so it answers 1.
 */
#include "ui/message_page.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"

int show_message_page(std::initializer_list<message_line> lines, message_wait wait) {
    plat_clear_screen();
    for (const message_line& line : lines)
        if (line.text) plat_draw_text(line.x, line.y, line.text, grey(), font_normal);
    plat_flip_screen();
    switch (wait) {
    case WAIT_KEY_OR_QUIT: return wait_any_key();
    case WAIT_ENTER: return wait_hit_enter_key();
    default: plat_wait_key(); return 1;
    }
}
