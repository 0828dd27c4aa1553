/*
 * Turns the platform's number prompt into success or cancel, and an answer below the range also
 * ends the program.
 */
#include "ui/number_entry.h"

#include "core/state.h"
#include "plat.h"

int input_number_in_range(int x, int y, int max, int min, int esc_allowed, int* value) {
    const int answer = plat_input_number(x, y, max, min, esc_allowed);
    if (answer < min) {
        game_mode = MODE_QUIT;
        return 0;
    }
    if (answer > max) return 0;
    *value = answer;
    return 1;
}
