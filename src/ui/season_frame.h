// The frame the five season screens share (player, university, news, previous races, records):
// the header with the date and the turn's weather, the tab bar, "進む(ENTER)＞＞" with the Enter
// key, the loop every season screen runs, and the back button and loop of their sub-pages.
// The entry screens show the first five tabs of the same bar.
#pragma once

#include "ui/buttons.h"

// The tabs in the order the screens poll them; value is the season screen a tab shows. The
// first ENTRY_TAB_COUNT are also the entry screens' tab bar (they have no "ニュース").
extern const screen_button SEASON_TABS[6];
constexpr int ENTRY_TAB_COUNT = 5;
extern const screen_button ADVANCE_BUTTON;     // "進む(ENTER)＞＞"
extern const screen_button BACK_BUTTON;        // "戻る" of the sub-pages

// Header and tab bar of a season screen (season_screen_value), after plat_clear_screen and
// before the screen's own content; the screen's own tab is grey, every other tab green.
void draw_season_frame(int current_screen);
// The tabs, then "進む(ENTER)＞＞", then Enter. The first hit waits 200 ms, applies its effect
// and answers 1 (the screen returns to game_main_root); 0 when nothing was chosen. A tab sets
// season_screen ("選手画面" also university_cursor := the university of selected_runner).
// Advancing sets game_mode 55 on the news screen; elsewhere 55 only while event_prepared is 1
// (the interrupted entry screen comes back), else it opens the news screen.
int poll_season_tabs(int current_screen);

// The first count tabs without the header and 進む: green, except current_screen's (grey).
void draw_season_tab_bar(int current_screen, int count);
// The first count tabs, current_screen's skipped: 1 when one was clicked (after 200 ms, with
// season_screen and, for "選手画面", university_cursor set).
int poll_season_tab_bar(int current_screen, int count);

// How a season screen loops: run_season_screen_loop draws once, waits for a fresh press,
// then polls pass after pass until a poll answers 1, the drawing ends the game or the window
// closes (game_mode 1).
struct season_screen_loop {
    int screen = 0;                    // season_screen_value of the screen
    void (*draw)() = nullptr;          // the whole screen: clear, frame, content, flip
    int redraw_every_pass = 0;         // 1: player, news, previous races; 0: after an action
    int (*own_polls)() = nullptr;      // the screen's own polls: 1 when the screen must return
    int own_polls_first = 0;           // 1: the previous-race menu polls its buttons first
};
void run_season_screen_loop(const season_screen_loop& loop);

// "戻る" at (0, 18) in green.
void draw_back_button();
// The loop of a sub-page: draws it once, waits for a fresh press, then returns on a left click
// of "戻る" or when game_mode is 1 (the window closing sets it). The page is not redrawn; the
// screen that opened it redraws itself and waits 200 ms.
void run_back_page(void (*draw)());
void run_back_page(void (*draw)(int, int), int first, int second);
