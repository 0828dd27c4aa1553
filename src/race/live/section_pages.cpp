/*
 * Runs the page loop of the section sub-screens: it clamps the section, draws once, then redraws
 * only on a page turn or a poll_page request.
 */
#include <initializer_list>

#include "core/state.h"
#include "plat.h"
#include "race/live/view_parts.h"
#include "ui/input.h"

void run_section_pages(const race_view& v, int leave_key, int32_t* section, void (*draw)(const race_view&),
                       int (*poll_page)()) {
    const int sections = view_section_count(v);
    if (*section < 0 || *section >= sections) *section = 0;
    draw(v);
    while (!quit_requested()) {
        if (poll_key_press(leave_key)) return;
        for (int turn : {-1, 1}) {
            if (!poll_key_press(turn < 0 ? KEY_LEFT : KEY_RIGHT) || sections == 0) continue;
            *section = (*section + turn + sections) % sections;
            draw(v);
        }
        if (poll_page && poll_page()) draw(v);
        if (!pump_and_sleep()) return;
    }
}
