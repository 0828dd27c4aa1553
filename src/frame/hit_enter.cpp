#include "frame/hit_enter.h"

#include "frame/state.h"
#include "plat.h"

static bool window_ignored() { return plat_is_window_active() != 1 && plat_is_window_mode() != 0; }

// One pass of a wait: sleep 1 ms and pump; false once the program must end.
static bool pump_once() {
    plat_wait_ms(1);
    if (plat_process_messages() == -1) {
        game_mode = MODE_QUIT;
        return false;
    }
    return true;
}

bool wait_key_then_enter() {
    plat_wait_key();
    for (;;) {
        if (window_ignored()) {
            plat_flush_typed_chars();
        } else if (plat_key_down(KEY_RETURN)) {
            while (plat_key_down(KEY_RETURN))
                if (!pump_once()) return false;
            return true;
        }
        if (!pump_once()) return false;
    }
}
