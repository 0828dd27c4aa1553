// The past-weather viewer of the in-season MENU: the weather of one past turn from the weather
// log, chosen by year, month and third of the month.
#include <cstdio>

#include "core/palette.h"
#include "core/state.h"
#include "core/weather_log.h"
#include "plat.h"
#include "screens/utility_screens.h"
#include "ui/buttons.h"
#include "ui/formats.h"
#include "ui/input.h"
#include "ui/number_entry.h"

static const screen_button DATE_BUTTON = {"日にち指定", 122, 65, 218, 81};
static const screen_button BACK_BUTTON_TOP = {"戻る(ENTER)＞＞", 890, 0, 1023, 16};

struct weather_target {
    int year, month, day;
};

static void draw_weather_page(const weather_log_entry* found) {
    plat_clear_screen();
    draw_button(DATE_BUTTON, green());
    draw_button(BACK_BUTTON_TOP, green());
    if (found) {
        plat_draw_formatted(0, 30, grey(), font_normal, "%d年%d月%d日", found->year, found->month, found->day);
        plat_draw_text(128, 30, temperature_word(found->temperature_class), grey(), font_normal);
        plat_draw_text(180, 30, wind_word(found->wind_class), grey(), font_normal);
    }
    plat_flip_screen();
}

// Scans the log for the target and shows the page; 0 when the window closed during the scan.
static int show_weather_of(const weather_target& target) {
    plat_clear_screen();
    plat_draw_text(240, 372, "走り込み中です…", grey(), font_normal);
    plat_flip_screen();
    weather_log_entry entry;
    const weather_log_search found = find_weather_log_entry(target.year, target.month, target.day, &entry);
    if (found == WEATHER_LOG_QUIT) return 0;
    draw_weather_page(found == WEATHER_LOG_FOUND ? &entry : nullptr);
    return 1;
}

static int ask(const char* prompt, int max, int min, int* value) {
    plat_clear_screen();
    plat_draw_text(100, 200, prompt, grey(), font_normal);
    plat_flip_screen();
    return input_number_in_range(100, 230, max, min, 1, value);
}

// The three prompts; each answer counts at once, Esc keeps the rest. A day other than 5, 15 or
// 25 asks again; a closing window (game_mode 1) cancels.
static void ask_date(weather_target* target) {
    char prompt[200];
    snprintf(prompt, sizeof prompt, "何年（1～%d）の天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）",
             current_year);
    if (!ask(prompt, current_year, 1, &target->year)) return;
    if (!ask("何月（1～12）の天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", 12, 1, &target->month))
        return;
    for (;;) {
        int day;
        if (!ask("何日（5か15か25の）天候を表示しますか？（ESCキーでキャンセル、ENTERで確定）", 25, 5, &day)) return;
        if (day == DAY_EARLY || day == DAY_MIDDLE || day == DAY_LATE) {
            plat_wait_ms(300);
            target->day = day;
            return;
        }
    }
}

void run_weather_viewer() {
    weather_target target = {0, 0, 0};
    for (;;) {
        if (!show_weather_of(target) || !wait_fresh_input()) return;
        for (;;) {
            if (game_mode == MODE_QUIT) return;
            if (poll_button(BACK_BUTTON_TOP) == 1 || poll_key_press(KEY_RETURN) == 1) {
                plat_wait_ms(200);
                return;
            }
            if (poll_button(DATE_BUTTON) == 1) break;
            if (!pump_and_sleep()) return;
        }
        ask_date(&target);
        if (game_mode == MODE_QUIT) return;
    }
}
