/*
 * Draws and polls the university screen for the university under university_cursor.
 * draw_university_screen paints the whole screen from clear to flip: the name and ID, the paged
 * list of universities, a runner list of 20 rows per page, and either the facilities page or the
 * battle-history page. run_university_screen gives the season loop both the draw and
 * university_screen_polls. Every poll that changes something redraws the screen and waits 200 ms.
 * The first poll that answers 1 makes the loop return. The runner list and open_runner both take
 * slot order from university_runner_list, so a row index maps to the same runner in both.
 */
#include "screens/university_screen.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "screens/roster_table.h"
#include "screens/season_screens.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/list_pages.h"
#include "ui/season_frame.h"
#include "ui/university_editing.h"

static const screen_button NAME_BUTTON = {"", 300, 30, 492, 54};
static const screen_button ROSTER_BUTTON = {"所属選手タイム一覧", 0, 70, 160, 86};
static const screen_button PAGE_TOGGLE = {"", 190, 70, 286, 86};
static const screen_button TOP_UNIFORM_BUTTON = {"上のユニフォーム色変更", 300, 688, 492, 704};
static const screen_button BOTTOM_UNIFORM_BUTTON = {"下のユニフォーム色変更", 500, 688, 692, 704};
static const list_pager RUNNER_LIST_PAGER = {{"前頁", 900, 104, 932, 120}, {"次頁", 970, 104, 1002, 120}, 938, 104};

// ---- the runner list -------------------------------------------------------------------------

static screen_button runner_row(int j) {
    // Rows sit 24 px apart from y 128, so row 3 covers y 200 to 216.
    const int y = 128 + 24 * j;
    return {"", 890, y, 1034, y + 16};
}

// Page 1 starts at list index 20, and any other page value starts at 0.
static int runner_page_first() { return university_screen_runner_page == 1 ? 20 : 0; }

static void draw_runner_list(int u) {
    int slots[RUNNERS_PER_UNIVERSITY];
    const int count = university_runner_list(u, slots);
    draw_list_pager(RUNNER_LIST_PAGER, university_screen_runner_page);
    // Stops after 20 rows or at the end of the list, whichever comes first, so a short second page
    // draws fewer rows.
    for (int j = 0; j < 20 && runner_page_first() + j < count; ++j) {
        const runner_record& r = runners[slots[runner_page_first() + j]];
        draw_button_formatted(runner_row(j), green(), font_normal, "%.12s(%d)", r.name, r.grade);
    }
}

// ---- drawing ---------------------------------------------------------------------------------

static void draw_university_name(int u) {
    // Only player_university gets a suffix: easy_start 1 selects the first, and any other value
    // selects the second.
    const char* format = u != player_university ? "%.12s"
                         : easy_start == 1     ? "%.12s(あなたが監督する大学)"
                                               : "%.12s(いばらの道からのあなたが監督する大学)";
    draw_button_formatted(NAME_BUTTON, green(), font_large, format, universities[u].name);
}

static int shown_university() {
    // An out-of-range cursor shows university 0 without writing it back, so step_cursor then steps
    // from 0.
    return university_cursor >= 0 && university_cursor < UNIVERSITY_COUNT ? university_cursor : 0;
}

void draw_university_screen() {
    const int u = shown_university();
    plat_clear_screen();
    draw_season_frame(SCREEN_UNIVERSITY);
    draw_university_name(u);
    plat_draw_formatted(300, 60, grey(), font_normal, "ID %d", u);
    draw_button(ROSTER_BUTTON, green());
    plat_draw_text(300, 708, "↑↓キーで選択大学変更", grey(), font_normal);
    draw_list_pager(UNIVERSITY_LIST_PAGER, university_list_page);
    draw_university_list(university_list_page, u);
    draw_runner_list(u);
    if (university_screen_page == 1) draw_facilities_page(u);
    else draw_battle_history_page(u);
    plat_flip_screen();
}

// ---- the actions -----------------------------------------------------------------------------

static void redraw_and_wait() {
    draw_university_screen();
    plat_wait_ms(200);
}

// Rename through the shared text entry; 1 when the game must end.
static int rename_shown_university(int u) {
    // On a quit the screen is not redrawn, and 1 tells the caller to return.
    if (rename_university(u) == TEXT_ENTRY_QUIT) return 1;
    redraw_and_wait();
    return 0;
}

static void step_cursor(int step) {
    // UNIVERSITY_COUNT is added before the modulo so that the result is never negative; stepping
    // -1 from 0 gives UNIVERSITY_COUNT - 1. The list page then follows the cursor, with index 20
    // and above on page 1.
    university_cursor = (shown_university() + step + UNIVERSITY_COUNT) % UNIVERSITY_COUNT;
    university_list_page = university_cursor >= 20 ? 1 : 0;
    redraw_and_wait();
}

// A runner row opens the player screen; a row without a runner keeps the runner selected before.
static void open_runner(int j) {
    int slots[RUNNERS_PER_UNIVERSITY];
    const int count = university_runner_list(shown_university(), slots);
    const int n = runner_page_first() + j;
    // If the clicked row is past the end of the list, the player screen still opens.
    if (n < count) selected_runner = slots[n];
    season_screen = SCREEN_PLAYER;
    plat_wait_ms(200);
}

// The polls in the screen's order, after the tabs; 1 when the screen must return. An action
// that stays on the screen lets the pass go on with the next poll.
static int university_screen_polls() {
    const int u = shown_university();
    if (poll_button(PAGE_TOGGLE) == 1) {
        // Any value other than 1 becomes 1.
        university_screen_page = university_screen_page == 1 ? 0 : 1;
        redraw_and_wait();
    }
    if (poll_button(TOP_UNIFORM_BUTTON) == 1) {
        change_uniform_colour(u, 1);
        redraw_and_wait();
    }
    if (poll_button(BOTTOM_UNIFORM_BUTTON) == 1) {
        change_uniform_colour(u, 0);
        redraw_and_wait();
    }
    if (game_mode == MODE_QUIT) return 1;
    if (poll_button(ROSTER_BUTTON) == 1) {
        run_roster_table();
        // The roster table can choose a runner, which sets SCREEN_PLAYER, or quit; either one ends
        // this screen.
        if (season_screen == SCREEN_PLAYER || game_mode == MODE_QUIT) return 1;
        redraw_and_wait();
    }
    if (poll_button(NAME_BUTTON) == 1 && rename_shown_university(u)) return 1;
    // Race titles are polled only on the battle-history page, and they end the screen only when
    // the game quit while one was open.
    if (university_screen_page == 0 && poll_race_titles(u) && game_mode == MODE_QUIT) return 1;
    if (poll_key_down(KEY_UP) == 1) step_cursor(-1);
    if (poll_key_down(KEY_DOWN) == 1) step_cursor(1);
    if (poll_list_pager(UNIVERSITY_LIST_PAGER, &university_list_page)) redraw_and_wait();
    const int clicked = clicked_university_in_list(university_list_page);
    if (clicked >= 0) {
        university_cursor = clicked;
        redraw_and_wait();
    }
    if (poll_list_pager(RUNNER_LIST_PAGER, &university_screen_runner_page)) redraw_and_wait();
    // All 20 rows are polled whatever the list length; open_runner handles a row past the end of
    // the list.
    for (int j = 0; j < 20; ++j)
        if (poll_button(runner_row(j)) == 1) {
            open_runner(j);
            return 1;
        }
    return 0;
}

void run_university_screen() {
    run_season_screen_loop(
        {.screen = SCREEN_UNIVERSITY, .draw = draw_university_screen, .own_polls = university_screen_polls});
}
