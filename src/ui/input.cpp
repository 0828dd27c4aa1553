/*
 * Reads the mouse and keyboard for every screen through the platform layer, storing the button
 * state and position in the shared mouse_buttons, mouse_x and mouse_y. Clicks and key presses
 * count on release: the poll waits, pumping messages, until the button or key is let go, and sets
 * game_mode to MODE_WINDOW_CLOSED if the window closes meanwhile. Held-state polls answer at once
 * without waiting.
 */
#include "ui/input.h"

#include "core/state.h"
#include "plat.h"

static bool window_ignored() {
    // Input is ignored only when both hold: the window is inactive and the program is in window
    // mode. In any other mode input is read even while inactive.
    return plat_is_window_active() != 1 && plat_is_window_mode() != 0;
}

static void read_mouse() {
    mouse_buttons = plat_mouse_buttons();
    plat_mouse_position(&mouse_x, &mouse_y);
}

static bool mouse_inside(int x1, int y1, int x2, int y2) {
    return x1 <= mouse_x && mouse_x <= x2 && y1 <= mouse_y && mouse_y <= y2;
}

// Waits, pumping messages, until the button is let go; false when the window closes meanwhile.
static bool wait_button_release(int button) {
    read_mouse();
    while (mouse_buttons & button) {
        if (plat_process_messages() == -1) {
            game_mode = MODE_WINDOW_CLOSED;
            return false;
        }
        plat_wait_ms(1);
        read_mouse();
    }
    return true;
}

int poll_click(int x1, int y1, int x2, int y2) {
    if (window_ignored()) return 0;
    read_mouse();
    const int buttons[2] = {PLAT_MOUSE_LEFT, PLAT_MOUSE_RIGHT};
    for (int i = 0; i < 2; i++) {
        // Left is tried before right, so holding both buttons inside counts as a left click.
        if (!(mouse_buttons & buttons[i]) || !mouse_inside(x1, y1, x2, y2)) continue;
        if (!wait_button_release(buttons[i])) return 0;
        // The pointer is checked again after the release, so letting go outside the rectangle
        // cancels the click.
        return mouse_inside(x1, y1, x2, y2) ? i + 1 : 0;
    }
    return 0;
}

int poll_key_press(int key) {
    if (window_ignored()) {
        // Typed characters are flushed while input is ignored, so they do not arrive once the
        // window becomes active.
        plat_flush_typed_chars();
        return 0;
    }
    if (plat_key_down(key) != 1) return 0;
    while (plat_key_down(key) == 1) {
        if (plat_process_messages() == -1) {
            game_mode = MODE_WINDOW_CLOSED;
            return 0;
        }
        plat_wait_ms(1);
    }
    return 1;
}

int poll_mouse_down(int x1, int y1, int x2, int y2) {
    if (window_ignored()) return 0;
    read_mouse();
    int answer;
    if (mouse_buttons & PLAT_MOUSE_LEFT) answer = 1;
    else if (mouse_buttons & PLAT_MOUSE_RIGHT) answer = 2;
    else return 0;
    plat_mouse_position(&mouse_x, &mouse_y);
    return mouse_inside(x1, y1, x2, y2) ? answer : 0;
}

int poll_key_down(int key) {
    if (window_ignored()) {
        plat_flush_typed_chars();
        return 0;
    }
    return plat_key_down(key) == 1 ? 1 : 0;
}

int pump_and_sleep() {
    plat_wait_ms(1);
    if (plat_process_messages() == -1) {
        // The release waits set MODE_WINDOW_CLOSED, but this sets MODE_QUIT.
        game_mode = MODE_QUIT;
        return 0;
    }
    return 1;
}

int toggle_view_by_keys(int32_t& view) {
    int switched = 0;
    if (poll_key_press(KEY_UP)) {
        view -= 1;
        // With two pages, each key just flips between 0 and 1. If both keys are taken in one call,
        // the view flips twice and ends on the same page, yet the answer is still 1.
        if (view < 0) view = 1;
        switched = 1;
    }
    if (poll_key_press(KEY_DOWN)) {
        view += 1;
        if (view > 1) view = 0;
        switched = 1;
    }
    return switched;
}
