// Program start-up, the main loop and shutdown.
#pragma once

int run_program();          // the process exit code
void game_main_root();      // dispatches on game_mode and season_screen until quit

// Material colours of university u's runner model from its uniform colours (tops on material 1,
// bottoms on material 2); repeated by the screens that change a uniform.
void apply_uniform_colours(int u);
