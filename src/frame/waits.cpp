/*
 * Blocking waits that pump the platform between polls and answer false once pump_and_sleep reports
 * the end.
 */
#include "frame/waits.h"

#include "frame/input.h"
#include "plat.h"

static bool window_ignored() { return plat_is_window_active() != 1 && plat_is_window_mode() != 0; }

bool wait_key_then_enter() {
    plat_wait_key();
    for (;;) {
        if (window_ignored()) {
            plat_flush_typed_chars();
        } else if (plat_key_down(KEY_RETURN)) {
            // Waiting for release keeps this Enter from reaching the next screen.
            while (plat_key_down(KEY_RETURN))
                if (!pump_and_sleep()) return false;
            return true;
        }
        if (!pump_and_sleep()) return false;
    }
}

// Held inputs are first released, then a new press is awaited.
bool wait_fresh_input() {
    while (plat_any_input_down(PLAT_INPUT_ALL))
        if (!pump_and_sleep()) return false;
    while (!plat_any_input_down(PLAT_INPUT_ALL))
        if (!pump_and_sleep()) return false;
    return true;
}
