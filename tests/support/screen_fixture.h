// What the screen tests share: the game's four fonts (created once, as start-up does) and
// short looks at the last frame.
#pragma once

#include <string>

#include "core/state.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

// The game's fonts, made once for all the screen tests of a run.
inline void ensure_game_fonts() {
    static bool made = false;
    if (made && font_normal != -1) return;
    made = true;
    use_game_fonts();
}

// The colour of the first text of the last frame equal to utf8, or 0xFFFFFFFF when absent.
inline unsigned text_colour(const char* utf8) {
    const core_record* r = last_frame_text(utf8);
    return r ? r->colour : 0xFFFFFFFFu;
}

inline unsigned text_colour(const char8_t* utf8) { return text_colour(as_chars(utf8)); }

// The colour of the first text drawn at (x, y) in the last frame, or 0xFFFFFFFF.
inline unsigned text_colour_at(int x, int y) {
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_TEXT && r[i].x1 == x && r[i].y1 == y) return r[i].colour;
    return 0xFFFFFFFFu;
}

constexpr unsigned GREEN = 0x00C800u;
constexpr unsigned GREY = 0xC8C8C8u;
constexpr unsigned RED = 0xFF0000u;
