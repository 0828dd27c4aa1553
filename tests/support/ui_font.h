// The UI font the screens draw with, created once for a test binary.
#pragma once

#include "frame/state.h"
#include "plat.h"

inline void ensure_ui_font() {
    if (font_normal < 0) font_normal = plat_create_font(nullptr, 16, -1, -1, -1, -1, -1, -1);
}
