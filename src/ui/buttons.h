// A button is written once: its text, where it is drawn, the rectangle a click counts in and what
// it does. Screens keep their buttons in static const tables, drawn and polled from the same rows.
#pragma once

struct screen_button {
    const char* text;
    int x, y, x2, y2;               // text at (x, y); clicks count inside x..x2, y..y2
    void (*action)() = nullptr;     // null: the screen dispatches on value
    int value = 0;                  // what the screen dispatches on (a screen, a page, a key)
    bool (*shown)() = nullptr;      // null: always shown
    bool small = false;             // font_small instead of font_normal
};

bool button_shown(const screen_button& b);
// Draws the text when shown.
void draw_button(const screen_button& b, unsigned colour);
// poll_click over the rectangle when shown (1 left, 2 right, 0 none or hidden).
int poll_button(const screen_button& b);

// Every shown button of a table in green.
void draw_buttons(const screen_button* buttons, int count);
// The first shown button of a table, in table order, that was left-clicked, or null.
const screen_button* clicked_button(const screen_button* buttons, int count);

template <int N>
void draw_buttons(const screen_button (&buttons)[N]) { draw_buttons(buttons, N); }
template <int N>
const screen_button* clicked_button(const screen_button (&buttons)[N]) {
    return clicked_button(buttons, N);
}

// Draws text of the screen's own making (a name, a number, a word that changes) where the
// button stands, in font (font_normal, font_large, ...), when shown.
void draw_button_formatted(const screen_button& b, unsigned colour, int font, const char* format, ...);
