// Screen tests draw with the game's fonts: (re)creates them as start-up does.
#pragma once

#include "app/startup.h"
#include "core/state.h"
#include "plat.h"

inline void use_game_fonts() {
    for (int32_t* font : {&font_title, &font_large, &font_small, &font_normal})
        if (*font != -1) plat_delete_font(*font);
    create_game_fonts();
}
