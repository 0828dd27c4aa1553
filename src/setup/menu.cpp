#include "setup/menu.h"

#include "core/palette.h"
#include "core/save_file.h"
#include "core/state.h"
#include "plat.h"
#include "screens/utility_screens.h"
#include "season/holiday.h"
#include "setup/new_game.h"
#include "setup/settings_dialogs.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/number_entry.h"


static void continue_saved_game();
static void return_to_game();

static bool in_season() { return game_mode >= MODE_SEASON; }
static bool on_title_menu() { return game_mode == MODE_MENU; }
static bool graduates_exist() {
    return in_season() && (current_year > 2 || (current_year == 2 && current_month >= 4));
}

// The buttons of the title and in-season menus; the order is the order they are tested.
static const screen_button FIRST_BUTTONS[] = {
    {"つづきから始める", 0, 20, 128, 36, continue_saved_game, 0, on_title_menu},
    {"今のゲームに戻る", 0, 20, 128, 36, return_to_game, 0, in_season},
    {"ルンルン休暇", 240, 500, 336, 516, set_up_holiday, 0, in_season},
};
// These return to the same pass.
static const screen_button UTILITY_BUTTONS[] = {
    {"卒業生表示", 240, 600, 336, 616, run_graduates_screen, 0, graduates_exist},
    {"過去天候確認", 240, 700, 336, 716, run_weather_viewer, 0, in_season},
};
static const screen_button DIALOG_BUTTONS[] = {
    {"WindowモードONOFF", 240, 400, 400, 416, run_window_mode_dialog},
    {"新規スタート", 240, 100, 400, 116, start_new_game, 0, on_title_menu},
    {"終了", 240, 20, 400, 36, run_quit_dialog},
    {"特訓効果設定", 800, 100, 928, 116, run_special_training_effect_dialog},
    {"名将設定", 800, 150, 928, 166, run_coach_rating_dialog},
    {"限界直面指数設定", 800, 200, 960, 216, run_limit_facing_index_dialog},
    {"仮限界点設定", 800, 250, 960, 266, run_provisional_limit_dialog},
    {"怪我しやすさ設定", 800, 300, 960, 316, run_injury_setting_dialog},
    {"怪我からの復帰率設定", 800, 350, 960, 366, run_injury_recovery_dialog},
    {"成長タイプ設定", 800, 400, 960, 416, run_growth_type_dialog},
};

void draw_menu_screen() {
    plat_clear_screen();
    draw_buttons(FIRST_BUTTONS);
    draw_buttons(UTILITY_BUTTONS);
    draw_buttons(DIALOG_BUTTONS);
    plat_draw_text(0, 728, "ゲームの終了は必ずこの画面上部の「終了」で終了願います(そのタイミングでデータを保存するため)",
                   grey(), font_normal);
    plat_draw_text(0, 748, "Tollibraeバージョン0.30", grey(), font_normal);
    plat_flip_screen();
}

// Only the autosave of a late third is written during the holiday skip: continuing from it goes
// on with the holiday steps, where Esc still interrupts it, rather than on a news screen whose
// turns would skip their entry screens unseen.
static void continue_saved_game() {
    if (load_game()) season_screen = holiday_active == 1 ? SCREEN_HOLIDAY_STEP : SCREEN_NEWS;
}

static void return_to_game() {
    plat_wait_ms(200);
    season_screen = SCREEN_NEWS;
}

void run_menu_screen() {
    draw_menu_screen();
    if (!wait_fresh_input()) return;
    for (;;) {
        draw_menu_screen();
        if (game_mode == MODE_QUIT) return;
        if (const screen_button* b = clicked_button(FIRST_BUTTONS)) {
            b->action();
            return;
        }
        if (const screen_button* b = clicked_button(UTILITY_BUTTONS)) b->action();
        if (const screen_button* b = clicked_button(DIALOG_BUTTONS)) {
            b->action();
            return;
        }
        if (!pump_and_sleep()) return;
    }
}
