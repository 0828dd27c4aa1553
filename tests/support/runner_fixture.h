// A small world for the runner tests: every global the growth, generation and turnover read,
// set to plain values, with the random draws scripted through the headless backend.
#pragma once

#include <cstring>

#include "core/state.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

// The game's fonts, made once (fonts outlive headless_reset), so texts are recorded.
inline void ensure_ui_font() {
    if (font_normal < 0) use_game_fonts();
}

// A "(Hit Enter Key)" message takes a key stroke and then Enter.
inline Script& hit_enter(Script& s) { return s.key(KEY_SPACE).key(KEY_RETURN); }

inline void reset_runner_world() {
    ensure_ui_font();
    std::memset(runners, 0, sizeof runners);
    std::memset(universities, 0, sizeof universities);
    std::memset(facilities, 0, sizeof facilities);
    for (int s = 0; s < RUNNER_COUNT; s++) {
        growth_types[s] = 0;
        special_training[s] = 0;
    }
    for (int t = 0; t < GROWTH_TYPE_COUNT; t++) {
        growth_type_rates[t] = t == 0 ? 100 : 0;
        for (int g = 0; g < SCHOOL_YEARS; g++) growth_type_powers[t][g] = 100;
    }
    special_training_effect = 0;
    coach_rating = 0;
    limit_facing_index = 33;
    provisional_limit_setting = 0;
    growth_method = 1;
    player_university = 5;
    setup_in_progress = 0;
    holiday_active = 0;
    game_mode = MODE_SEASON;
    current_year = 1;
    next_serial_id = 1600;
}

inline void push_randoms(std::initializer_list<int> values) {
    for (int v : values) headless_push_random(v);
}
