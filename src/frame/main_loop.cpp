// The single dispatcher of the game: each pass runs the one screen or step that game_mode and,
// in season, season_screen select; every screen returns here after setting one of the two.
#include "archive/previous_races.h"
#include "frame/input.h"
#include "frame/menu.h"
#include "frame/startup.h"
#include "frame/state.h"
#include "frame/turn_advance.h"
#include "plat.h"
#include "screens/season_screens.h"

static void show_unexpected_mode() {
    plat_clear_screen();
    plat_draw_formatted(140, 200, plat_rgb(255, 0, 0), font_normal,
                        "エラー: game_main_root内で想定外のmode%d", game_mode);
    plat_draw_text(240, 240, "Hit Any Key", plat_rgb(200, 200, 200), font_normal);
    plat_flip_screen();
    plat_wait_key();
    game_mode = 1;
}

// One turn of the holiday skip; Esc held ends the holiday, yet the pending turn still runs.
void run_holiday_step() {
    unsigned grey = plat_rgb(200, 200, 200);
    plat_clear_screen();
    plat_draw_formatted(140, 200, grey, font_normal, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                        holiday_until_year, holiday_until_month);
    plat_draw_formatted(140, 240, grey, font_normal, "現在%d年%d月", current_year,
                        current_month);
    plat_flip_screen();
    if (plat_is_window_mode() == 1 && plat_is_window_active() != 1) {
        plat_flush_typed_chars();
    } else if (plat_key_down(KEY_ESCAPE) == 1) {
        plat_clear_screen();
        plat_draw_text(140, 200, "ルンルン休暇を中断して復帰しました！", grey, font_normal);
        plat_draw_text(140, 240, "Hit Any Key", grey, font_normal);
        plat_flip_screen();
        plat_wait_key();
        season_screen = 3;
        holiday_active = 0;
    }
    game_mode = 55;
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
