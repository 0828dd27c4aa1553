// The two waits that dialogs and messages share.
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"

int wait_fresh_input() {
    // The first loop lets go of whatever is held, such as the opening click. The second waits for
    // a new press.
    while (plat_any_input_down(PLAT_INPUT_ALL))
        if (!pump_and_sleep()) return 0;
    while (!plat_any_input_down(PLAT_INPUT_ALL))
        if (!pump_and_sleep()) return 0;
    return 1;
}

int wait_hit_enter_key() {
    plat_wait_key();
    for (;;) {
        if (poll_key_press(KEY_RETURN)) return 1;
        // poll_key_press sets MODE_WINDOW_CLOSED when the window closes while Enter is held. This
        // turns it into MODE_QUIT before answering 0.
        if (game_mode == MODE_WINDOW_CLOSED) {
            game_mode = MODE_QUIT;
            return 0;
        }
        if (!pump_and_sleep()) return 0;
    }
}

int wait_any_key() {
    plat_wait_key();
    // A single message pump after the key decides whether the program is ending.
    if (plat_process_messages() != -1) return 1;
    game_mode = MODE_QUIT;
    return 0;
}
