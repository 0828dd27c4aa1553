// The single dispatcher of the game: each pass runs the one screen or step that game_mode and,
// in season, season_screen select; every screen returns here after setting one of the two.
#include "archive/previous_races.h"
#include "core/palette.h"
#include "ui/input.h"
#include "setup/menu.h"
#include "app/startup.h"
#include "core/state.h"
#include "app/turn_advance.h"
#include "season/holiday.h"
#include "plat.h"
#include "screens/season_screens.h"

static void show_unexpected_mode() {
    plat_clear_screen();
    plat_draw_formatted(140, 200, red(), font_normal,
                        "エラー: game_main_root内で想定外のmode%d", game_mode);
    plat_draw_text(240, 240, "Hit Any Key", grey(), font_normal);
    plat_flip_screen();
    plat_wait_key();
    game_mode = 1;
}

static void run_season_screen() {
    switch (season_screen) {
        case 0: run_menu_screen(); break;
        case 1: run_player_screen(); break;
        case 2: run_university_screen(); break;
        case 3: run_news_screen(); break;
        case 4: run_previous_races_screen(); break;
        case 5: run_records_screen(); break;
        case 999: run_holiday_step(); break;
        default: break;
    }
}

void game_main_root() {
    if (game_mode == 1) return;
    for (;;) {
        if (game_mode == 55) {
            advance_turn();
        } else if (game_mode == 0) {
            run_menu_screen();
        } else if (game_mode < 10) {
            show_unexpected_mode();
            return;
        } else {
            run_season_screen();
        }
        if (!pump_and_sleep()) return;
        if (game_mode == 1) return;
    }
}
