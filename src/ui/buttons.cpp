/*
 * Draws and polls the screen_button rows that screens keep in tables, each through button_shown,
 * so a button whose shown hook answers false is neither drawn nor clickable. clicked_button walks
 * a table in order and stops at the first left click, and because poll_click waits for the
 * release, one press is taken only once.
 */
#include "ui/buttons.h"

#include <cstdarg>
#include <cstdio>

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"

bool button_shown(const screen_button& b) { return !b.shown || b.shown(); }

void draw_button(const screen_button& b, unsigned colour) {
    if (button_shown(b)) plat_draw_text(b.x, b.y, b.text, colour, b.small ? font_small : font_normal);
}

int poll_button(const screen_button& b) {
    return button_shown(b) ? poll_click(b.x, b.y, b.x2, b.y2) : 0;
}

void draw_buttons(const screen_button* buttons, int count) {
    for (int i = 0; i < count; i++) draw_button(buttons[i], green());
}

const screen_button* clicked_button(const screen_button* buttons, int count) {
    for (int i = 0; i < count; i++)
        if (poll_button(buttons[i]) == 1) return &buttons[i];
    return nullptr;
}

void draw_button_formatted(const screen_button& b, unsigned colour, int font, const char* format, ...) {
    if (!button_shown(b)) return;
    char text[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts longer text at 255 characters plus the terminator instead of writing past the
    // buffer.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    plat_draw_text(b.x, b.y, text, colour, font);
}
