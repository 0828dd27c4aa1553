// Program start-up, the main loop and shutdown.
#pragma once

int run_program();          // the process exit code
void game_main_root();      // dispatches on game_mode and season_screen until quit

// The four fonts of the game (font_title, font_large, font_small, font_normal).
void create_game_fonts();
// The title, with title.jpg when it is there, until a key.
void show_title_screen();
