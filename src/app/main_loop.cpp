// The single dispatcher of the game: each pass runs the one screen or step that game_mode and,
// in season, season_screen select; every screen returns here after setting one of the two.
#include "app/startup.h"
#include "app/turn_advance.h"
#include "archive/previous_races.h"
#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "screens/season_screens.h"
#include "season/holiday.h"
#include "setup/menu.h"
#include "ui/input.h"

// Sets MODE_QUIT after the key, and game_main_root returns right after calling it.
static void show_unexpected_mode() {
    plat_clear_screen();
    plat_draw_formatted(140, 200, red(), font_normal,
                        "エラー: game_main_root内で想定外のmode%d", game_mode);
    plat_draw_text(240, 240, "Hit Any Key", grey(), font_normal);
    plat_flip_screen();
    plat_wait_key();
    game_mode = MODE_QUIT;
}

static void run_season_screen() {
    // A season_screen with no case does nothing, and the loop simply passes again.
    switch (season_screen) {
        case SCREEN_MENU: run_menu_screen(); break;
        case SCREEN_PLAYER: run_player_screen(); break;
        case SCREEN_UNIVERSITY: run_university_screen(); break;
        case SCREEN_NEWS: run_news_screen(); break;
        case SCREEN_PREVIOUS_RACES: run_previous_races_screen(); break;
        case SCREEN_RECORDS: run_records_screen(); break;
        case SCREEN_HOLIDAY_STEP: run_holiday_step(); break;
        default: break;
    }
}

// Relies on the numeric order of modes. MODE_ADVANCE_TURN and MODE_MENU are tested first, and any
// other mode below MODE_SEASON is treated as an error.
void game_main_root() {
    if (game_mode == MODE_QUIT) return;
    for (;;) {
        if (game_mode == MODE_ADVANCE_TURN) {
            advance_turn();
        } else if (game_mode == MODE_MENU) {
            run_menu_screen();
        } else if (game_mode < MODE_SEASON) {
            show_unexpected_mode();
            return;
        } else {
            run_season_screen();
        }
        // A false from pump_and_sleep ends the loop without changing game_mode.
        if (!pump_and_sleep()) return;
        if (game_mode == MODE_QUIT) return;
    }
}
