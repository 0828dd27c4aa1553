// The player screen (選手画面): the 40 universities, the runners of the university shown and the
// selected runner in the runner panel. The player trains his own runners here, renames any
// runner and edits his memo, and opens the roster table.
#include "screens/player_screen.h"

#include <cstdio>

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "screens/roster_table.h"
#include "screens/season_screens.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/list_pages.h"
#include "ui/message_page.h"
#include "ui/runner_panel.h"
#include "ui/season_frame.h"
#include "ui/text_entry.h"

// Opens the roster table and then leaves this screen.
static const screen_button ROSTER_BUTTON = {"所属選手タイム一覧", 0, 70, 160, 86};
// Switches the runner list between its two pages of 20 rows.
static const list_pager RUNNER_LIST_PAGER = {{"前頁", 122, 104, 154, 120}, {"次頁", 192, 104, 224, 120}, 160, 104};

// ---- the runner list -----------------------------------------------------------------------------

static int position_in(const int* list, int count, int slot) {
    // Returns -1 when the slot is not in the list.
    for (int p = 0; p < count; p++)
        if (list[p] == slot) return p;
    return -1;
}

// Row k covers y 128 + 24k to 16 px below it; k runs 0 to 19, so the last row starts at y 584.
static screen_button runner_row(int k) {
    const int y = 128 + 24 * k;
    return {"", 112, y, 256, y + 16};
}

// The position Up, Down or a click in the runner list reached last during this visit: Up and
// Down go on from it while the list shows another university than the selected runner's.
static int visit_position = 0;

static bool valid_slot(int slot) { return slot >= 0 && slot < RUNNER_COUNT; }
// An out-of-range cursor falls back to university 0 for both drawing and polling.
static int shown_university() {
    return university_cursor >= 0 && university_cursor < UNIVERSITY_COUNT ? university_cursor : 0;
}

// ---- drawing -----------------------------------------------------------------------------------------

static void draw_runner_list() {
    int list[RUNNERS_PER_UNIVERSITY];
    const int count = university_runner_list(shown_university(), list);
    draw_list_pager(RUNNER_LIST_PAGER, player_runner_page);
    // Page 1 shows list positions 20 onward, e.g. 26 runners leave 6 rows there.
    const int first = player_runner_page == 1 ? 20 : 0;
    for (int k = 0; k < 20 && first + k < count; k++) {
        const runner_record& r = runners[list[first + k]];
        // The selected runner is grey and the others green.
        draw_button_formatted(runner_row(k), list[first + k] == selected_runner ? grey() : green(), font_normal,
                              "%.16s(%d)", r.name, r.grade);
    }
}

static void draw_help_lines() {
    if (growth_method == 1) {
        plat_draw_text(10, 688, "↑↓キーで選択選手変更、練習目標を左右クリックで練習内容変更", grey(), font_normal);
        plat_draw_text(10, 708, "(練習目標を特訓にしている間は基本走力は上昇しません)", grey(), font_normal);
    } else {
        plat_draw_text(10, 688, "↑↓キーで選択選手変更、練習目標を左右クリックで練習内容変更(トラック1万はうまく機能してないかも)",
                       grey(), font_normal);
        plat_draw_text(10, 708, "(練習目標を特訓にしている間は基本走力は上昇しません。限界突破はトラック5千・1万だとしにくいみたい)",
                       grey(), font_normal);
    }
    plat_draw_text(0, 728, "大きい字の選手名クリックで選手名変更", grey(), font_normal);
    plat_draw_text(0, 748, "単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力",
                   grey(), font_normal);
}

void draw_player_screen() {
    // Clamped before runners[selected_runner] is read by the panel.
    if (!valid_slot(selected_runner)) selected_runner = 0;
    plat_clear_screen();
    draw_season_frame(SCREEN_PLAYER);
    draw_button(ROSTER_BUTTON, green());
    draw_list_pager(UNIVERSITY_LIST_PAGER, player_university_page);
    draw_university_list(player_university_page, university_cursor);
    draw_runner_list();
    draw_help_lines();
    draw_runner_panel(runners[selected_runner], PANEL_PLAYER);
    plat_flip_screen();
}

// ---- actions -----------------------------------------------------------------------------------------

static void give_everyone_the_same_training() {
    // The selected runner's target is copied to every runner of the player's university, and each
    // of them loses its special training.
    const int target = runners[selected_runner].training_target;
    for (int s = 0; s < RUNNER_COUNT; s++) {
        if (runners[s].university != player_university) continue;
        special_training[s] = TRAINING_NONE;
        runners[s].training_target = target;
    }
    show_message_page({{400, 400, "所属選手全て同じ練習にしました(Hit Any Key)"}}, WAIT_KEY);
    plat_wait_ms(200);
}

// Held buttons on the training line step the ring about every 200 ms.
static void poll_training() {
    if (runners[selected_runner].university != player_university) return;
    // The same-training button is polled only while the selected runner has no special training.
    if (special_training[selected_runner] == TRAINING_NONE && poll_button(PANEL_SAME_TRAINING_BUTTON) == 1)
        give_everyone_the_same_training();
    const screen_button& line = PANEL_TRAINING_BUTTON;
    // poll_mouse_down answers 1 for one button and 2 for the other; they step the training one way
    // or the other. The 200 ms wait before each step paces a held button.
    if (poll_mouse_down(line.x, line.y, line.x2, line.y2) == 1) {
        plat_wait_ms(200);
        step_runner_training(selected_runner, 1);
    }
    if (poll_mouse_down(line.x, line.y, line.x2, line.y2) == 2) {
        plat_wait_ms(200);
        step_runner_training(selected_runner, 0);
    }
}

static void edit_selected_runner_text(bool memo) {
    runner_record& r = runners[selected_runner];
    char title[64];
    // The name is cut to 16 bytes so the title fits the 64-byte buffer.
    snprintf(title, sizeof title, memo ? "%.16sのメモ" : "%.16sの名前変更", r.name);
    const text_entry_page page = {
        .title = title,
        .prompt = memo ? "全角40文字以内で入力してください（ESCでキャンセル、ENTERで確定）"
                       : "全角6文字以内で入力してください（ESCでキャンセル、ENTERで確定）"};
    // The memo takes up to 80 and the name up to 12, the sizes passed to run_text_entry.
    if (memo) run_text_entry(r.memo, 80, page);
    else run_text_entry(r.name, 12, page);
}

// Up and Down move through the list of the university shown, wrapping, and the list follows.
static void select_neighbour(int step) {
    int list[RUNNERS_PER_UNIVERSITY];
    const int count = university_runner_list(shown_university(), list);
    if (count == 0) return;
    int position = position_in(list, count, selected_runner);
    // When the selected runner is not in the shown list, the walk resumes from the last visit
    // position if it is still inside the list, otherwise from 0.
    if (position < 0) position = visit_position < count ? visit_position : 0;
    // Adding count keeps the index non-negative, e.g. count 25: step -1 from 0 gives 24, step +1
    // from 24 gives 0.
    position = (position + step + count) % count;
    selected_runner = list[position];
    // Positions 20 and over move the list to page 1, so the new selection is visible.
    player_runner_page = position >= 20 ? 1 : 0;
    visit_position = position;
    plat_wait_ms(200);
}

// The lowest slot of the university holding a runner of grade 1 to 4; with none, the selection
// stays as it was.
static int lowest_slot_of(int university) {
    for (int s = 0; s < RUNNER_COUNT; s++)
        if (runners[s].university == university && runners[s].grade >= 1 && runners[s].grade <= 4) return s;
    return selected_runner;
}

static void poll_lists() {
    if (poll_list_pager(UNIVERSITY_LIST_PAGER, &player_university_page)) plat_wait_ms(200);
    const int u = clicked_university_in_list(player_university_page);
    if (u >= 0) {
        university_cursor = u;
        selected_runner = lowest_slot_of(u);
        plat_wait_ms(200);
    }
    if (poll_list_pager(RUNNER_LIST_PAGER, &player_runner_page)) plat_wait_ms(200);
    int list[RUNNERS_PER_UNIVERSITY];
    const int count = university_runner_list(shown_university(), list);
    const int first = player_runner_page == 1 ? 20 : 0;
    // A click on an empty row past count still waits and stops the scan, but the selection does
    // not change.
    for (int k = 0; k < 20; k++) {
        if (poll_button(runner_row(k)) != 1) continue;
        if (first + k < count) {
            selected_runner = list[first + k];
            visit_position = first + k;
        }
        plat_wait_ms(200);
        break;
    }
}

// One pass after the frame's tabs; 1 when the screen must return.
static int player_pass() {
    if (poll_button(ROSTER_BUTTON) == 1) {
        run_roster_table();
        return 1;
    }
    if (poll_button(PANEL_UNIVERSITY_BUTTON) == 1) {
        plat_wait_ms(200);
        season_screen = SCREEN_UNIVERSITY;
        return 1;
    }
    poll_training();
    // Checked again after the training and text-entry polls, since their message and entry pages
    // can end the game.
    if (game_mode == MODE_QUIT) return 1;
    if (poll_button(PANEL_NAME_BUTTON) == 1) edit_selected_runner_text(false);
    if (poll_button(PANEL_MEMO_BUTTON) == 1) edit_selected_runner_text(true);
    if (game_mode == MODE_QUIT) return 1;
    if (poll_key_down(KEY_UP)) select_neighbour(-1);
    if (poll_key_down(KEY_DOWN)) select_neighbour(1);
    poll_lists();
    return 0;
}

void run_player_screen() {
    // Each visit starts the Up/Down walk from position 0.
    visit_position = 0;
    if (!valid_slot(selected_runner)) selected_runner = 0;
    run_season_screen_loop({.screen = SCREEN_PLAYER,
                            .draw = draw_player_screen,
                            .redraw_every_pass = 1,
                            .own_polls = player_pass});
}
