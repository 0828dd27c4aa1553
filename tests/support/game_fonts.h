// Creates the game's four fonts (as start-up does) for tests that draw screens without running
// start-up; fonts survive headless_reset, so this is done once per test binary.
#pragma once

#include "frame/state.h"
#include "plat.h"

inline void ensure_game_fonts() {
    if (font_normal >= 0) return;
    font_title = plat_create_font(nullptr, 40, 3, -1, -1, -1, 0, -1);
    font_large = plat_create_font(nullptr, 24, -1, -1, -1, -1, 0, -1);
    font_small = plat_create_font(nullptr, 12, -1, -1, -1, -1, 0, -1);
    font_normal = plat_create_font(nullptr, 16, -1, -1, -1, -1, 0, -1);
}
