// Not yet built: the title menu. Until then it offers only the way out of the game.
#include "frame/input.h"
#include "frame/menu.h"
#include "frame/state.h"
#include "plat.h"

static void draw_menu_placeholder() {
    plat_clear_screen();
    plat_draw_text(100, 100, "MENU（未実装）", plat_rgb(200, 200, 200), font_normal);
    plat_draw_text(0, 372, "終了", plat_rgb(0, 200, 0), font_normal);
    plat_flip_screen();
}

void run_menu_screen() {
    for (;;) {
        draw_menu_placeholder();
        if (poll_click(0, 372, 160, 388) == 1) {
            game_mode = 1;
            return;
        }
        if (game_mode == -1 || !pump_and_sleep()) {
            game_mode = 1;
            return;
        }
    }
}
