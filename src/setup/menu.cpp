#include "setup/menu.h"

#include "core/palette.h"
#include "ui/input.h"
#include "setup/new_game.h"
#include "ui/number_entry.h"
#include "core/save_file.h"
#include "setup/settings_dialogs.h"
#include "season/holiday.h"
#include "core/state.h"
#include "plat.h"
#include "screens/utility_screens.h"


enum menu_shown { SHOWN_ALWAYS, SHOWN_TITLE, SHOWN_SEASON, SHOWN_GRADUATES };

static void continue_saved_game();
static void return_to_game();

struct menu_button {
    const char* text;
    int x, y, x2, y2;
    menu_shown shown;
    void (*action)();
};

// The buttons of the title and in-season menus; the order is the order they are tested.
static const menu_button FIRST_BUTTONS[] = {
    {"つづきから始める", 0, 20, 128, 36, SHOWN_TITLE, continue_saved_game},
    {"今のゲームに戻る", 0, 20, 128, 36, SHOWN_SEASON, return_to_game},
    {"ルンルン休暇", 240, 500, 336, 516, SHOWN_SEASON, set_up_holiday},
};
// These return to the same pass.
static const menu_button UTILITY_BUTTONS[] = {
    {"卒業生表示", 240, 600, 336, 616, SHOWN_GRADUATES, run_graduates_screen},
    {"過去天候確認", 240, 700, 336, 716, SHOWN_SEASON, run_weather_viewer},
};
static const menu_button DIALOG_BUTTONS[] = {
    {"WindowモードONOFF", 240, 400, 400, 416, SHOWN_ALWAYS, run_window_mode_dialog},
    {"新規スタート", 240, 100, 400, 116, SHOWN_TITLE, start_new_game},
    {"終了", 240, 20, 400, 36, SHOWN_ALWAYS, run_quit_dialog},
    {"特訓効果設定", 800, 100, 928, 116, SHOWN_ALWAYS, run_special_training_effect_dialog},
    {"名将設定", 800, 150, 928, 166, SHOWN_ALWAYS, run_coach_rating_dialog},
    {"限界直面指数設定", 800, 200, 960, 216, SHOWN_ALWAYS, run_limit_facing_index_dialog},
    {"仮限界点設定", 800, 250, 960, 266, SHOWN_ALWAYS, run_provisional_limit_dialog},
    {"怪我しやすさ設定", 800, 300, 960, 316, SHOWN_ALWAYS, run_injury_setting_dialog},
    {"怪我からの復帰率設定", 800, 350, 960, 366, SHOWN_ALWAYS, run_injury_recovery_dialog},
    {"成長タイプ設定", 800, 400, 960, 416, SHOWN_ALWAYS, run_growth_type_dialog},
};

static bool in_season() { return game_mode >= MODE_SEASON; }

static bool graduates_exist() {
    return current_year > 2 || (current_year == 2 && current_month >= 4);
}

static bool is_shown(const menu_button& b) {
    switch (b.shown) {
    case SHOWN_TITLE: return game_mode == MODE_MENU;
    case SHOWN_SEASON: return in_season();
    case SHOWN_GRADUATES: return in_season() && graduates_exist();
    default: return true;
    }
}

static void draw_buttons(const menu_button* buttons, int count) {
    for (int i = 0; i < count; i++)
        if (is_shown(buttons[i])) plat_draw_text(buttons[i].x, buttons[i].y, buttons[i].text, green(), font_normal);
}

// The first shown button of the list that was left-clicked, or null.
static const menu_button* clicked(const menu_button* buttons, int count) {
    for (int i = 0; i < count; i++)
        if (is_shown(buttons[i]) && poll_click(buttons[i].x, buttons[i].y, buttons[i].x2, buttons[i].y2) == 1)
            return &buttons[i];
    return nullptr;
}

template <int N>
static void draw_buttons(const menu_button (&buttons)[N]) { draw_buttons(buttons, N); }
template <int N>
static const menu_button* clicked(const menu_button (&buttons)[N]) { return clicked(buttons, N); }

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

static void continue_saved_game() {
    if (load_game()) season_screen = SCREEN_NEWS;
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
        if (const menu_button* b = clicked(FIRST_BUTTONS)) {
            b->action();
            return;
        }
        if (const menu_button* b = clicked(UTILITY_BUTTONS)) b->action();
        if (const menu_button* b = clicked(DIALOG_BUTTONS)) {
            b->action();
            return;
        }
        if (!pump_and_sleep()) return;
    }
}
