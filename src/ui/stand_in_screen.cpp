/*
 * Draws a screen's name with the （未実装） line and redraws it until the player leaves.
 * run_stand_in_screen runs its own loop. run_season_stand_in hands drawing to the shared season
 * screen loop. That loop's draw callback takes no arguments, so the name travels through a
 * file-level pointer that is set just before the loop starts.
 */
#include "ui/stand_in_screen.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"
#include "ui/season_frame.h"

static void draw_stand_in_screen(const char* name) {
    plat_clear_screen();
    plat_draw_text(100, 100, name, grey(), font_normal);
    plat_draw_text(100, 140, "（未実装）", grey(), font_normal);
    plat_draw_text(890, 0, "戻る(ENTER)＞＞", green(), font_normal);
    plat_flip_screen();
}

int run_stand_in_screen(const char* name) {
    for (;;) {
        draw_stand_in_screen(name);
        // The click box (890, 0)–(1023, 16) covers the 戻る label drawn at (890, 0).
        if (poll_click(890, 0, 1023, 16) == 1 || poll_key_press(KEY_RETURN) == 1) {
            plat_wait_ms(200);
            return 1;
        }
        if (game_mode == MODE_WINDOW_CLOSED || !pump_and_sleep()) {
            game_mode = MODE_QUIT;
            return 0;
        }
    }
}

static const char* season_stand_in_name = "";

static void draw_season_stand_in() {
    plat_clear_screen();
    draw_season_frame(season_screen);
    plat_draw_text(100, 100, season_stand_in_name, grey(), font_normal);
    plat_draw_text(100, 140, "（未実装）", grey(), font_normal);
    plat_flip_screen();
}

void run_season_stand_in(int screen, const char* name) {
    season_stand_in_name = name;
    run_season_screen_loop({.screen = screen, .draw = draw_season_stand_in});
}
