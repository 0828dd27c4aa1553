/*
 * Draws and polls the bar shared by the season screens and runs their input loops. A screen's draw
 * callback draws the frame and content, and run_season_screen_loop then polls the screen's own
 * controls together with the tabs and the advance button until one answers 1, handing control back
 * to the caller. Tabs and advancing only set the shared season_screen or game_mode; the caller
 * acts on them. Sub-pages use the same wait-and-pump pattern but watch only the back button.
 */
#include "ui/season_frame.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/formats.h"
#include "ui/input.h"

const screen_button SEASON_TABS[6] = {
    {"MENU", 0, 0, 32, 16, nullptr, SCREEN_MENU},
    {"選手画面", 50, 0, 114, 16, nullptr, SCREEN_PLAYER},
    {"大学画面", 130, 0, 194, 16, nullptr, SCREEN_UNIVERSITY},
    {"前回大会", 210, 0, 274, 16, nullptr, SCREEN_PREVIOUS_RACES},
    {"記録画面", 290, 0, 354, 16, nullptr, SCREEN_RECORDS},
    {"ニュース", 810, 0, 874, 16, nullptr, SCREEN_NEWS},
};
const screen_button ADVANCE_BUTTON = {"進む(ENTER)＞＞", 890, 0, 1023, 16};
const screen_button BACK_BUTTON = {"戻る", 0, 18, 50, 34};

static const char* third_of_month_format(int day) {
    // Any day other than early or middle prints as the late third of the month.
    if (day == DAY_EARLY) return "%d年%d月上旬";
    if (day == DAY_MIDDLE) return "%d年%d月中旬";
    return "%d年%d月下旬";
}

static void draw_season_header() {
    plat_draw_formatted(0, 30, grey(), font_normal, third_of_month_format(current_day), current_year,
                        current_month);
    plat_draw_text(128, 30, temperature_word(temperature_class), grey(), font_normal);
    plat_draw_text(180, 30, wind_word(wind_class), grey(), font_normal);
}

void draw_season_tab_bar(int current_screen, int count) {
    for (int i = 0; i < count; i++)
        draw_button(SEASON_TABS[i], SEASON_TABS[i].value == current_screen ? grey() : green());
}

void draw_season_frame(int current_screen) {
    draw_season_header();
    draw_season_tab_bar(current_screen, 6);
    draw_button(ADVANCE_BUTTON, green());
}

// The player screen shows the university of the runner it opens on.
static void show_selected_runners_university() {
    // An out-of-range selected_runner or university leaves university_cursor unchanged.
    if (selected_runner < 0 || selected_runner >= RUNNER_COUNT) return;
    const int u = runners[selected_runner].university;
    if (u >= 0 && u < UNIVERSITY_COUNT) university_cursor = u;
}

int poll_season_tab_bar(int current_screen, int count) {
    for (int i = 0; i < count; i++) {
        const screen_button& tab = SEASON_TABS[i];
        if (tab.value == current_screen || poll_button(tab) != 1) continue;
        plat_wait_ms(200);
        season_screen = tab.value;
        if (tab.value == SCREEN_PLAYER) show_selected_runners_university();
        return 1;
    }
    return 0;
}

static void advance_from(int current_screen) {
    if (current_screen == SCREEN_NEWS || event_prepared == 1) game_mode = MODE_ADVANCE_TURN;
    else season_screen = SCREEN_NEWS;
}

int poll_season_tabs(int current_screen) {
    if (poll_season_tab_bar(current_screen, 6)) return 1;
    if (poll_button(ADVANCE_BUTTON) == 1 || poll_key_press(KEY_RETURN) == 1) {
        plat_wait_ms(200);
        advance_from(current_screen);
        return 1;
    }
    return 0;
}

// ---- the loop of a season screen -----------------------------------------------------------

static int one_season_pass(const season_screen_loop& loop) {
    // own_polls_first only moves the screen's polls ahead of the tabs; each set of polls runs at
    // most once per pass, and the first hit ends the pass.
    if (loop.own_polls_first && loop.own_polls && loop.own_polls()) return 1;
    if (poll_season_tabs(loop.screen)) return 1;
    if (!loop.own_polls_first && loop.own_polls && loop.own_polls()) return 1;
    return 0;
}

void run_season_screen_loop(const season_screen_loop& loop) {
    loop.draw();
    // If the drawing ended the game or the wait fails, the loop returns before any polling.
    if (game_mode == MODE_QUIT || !wait_fresh_input()) return;
    // Screens that redraw every pass also draw again after the first wait and after every pump.
    if (loop.redraw_every_pass) loop.draw();
    while (game_mode != MODE_QUIT) {
        if (one_season_pass(loop)) return;
        if (!pump_and_sleep()) return;
        if (loop.redraw_every_pass) loop.draw();
    }
}

// ---- sub-pages -------------------------------------------------------------------------------

void draw_back_button() { draw_button(BACK_BUTTON, green()); }

static void wait_for_back() {
    if (!wait_fresh_input()) return;
    while (game_mode != MODE_QUIT) {
        if (poll_button(BACK_BUTTON) == 1) return;
        if (!pump_and_sleep()) return;
    }
}

void run_back_page(void (*draw)()) {
    draw();
    // If drawing set MODE_QUIT, there is no wait.
    if (game_mode != MODE_QUIT) wait_for_back();
}

// Same as the other overload, for pages drawn from two arguments, which are passed on unchanged.
void run_back_page(void (*draw)(int, int), int first, int second) {
    draw(first, second);
    if (game_mode != MODE_QUIT) wait_for_back();
}
