// Program start-up, the main loop and shutdown.
#pragma once

int run_program();          // the process exit code
void game_main_root();      // dispatches on game_mode and season_screen until quit
// One pass of the holiday skip (season_screen 999): shows the holiday, ends it when Esc is held,
// and sets game_mode 55 so that the next pass plays one turn.
void run_holiday_step();

// The four fonts of the game (font_title, font_large, font_small, font_normal).
void create_game_fonts();
// The title, with title.jpg when it is there, until a key.
void show_title_screen();

// Material colours of university u's runner model from its uniform colours (tops on material 1,
// bottoms on material 2); repeated by the screens that change a uniform.
void apply_uniform_colours(int u);
