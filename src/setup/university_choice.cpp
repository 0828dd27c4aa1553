/*
 * Runs the screen where the player picks the university to coach, with edits to its facilities,
 * request limits, fame, seeds, uniforms, name and whole roster. draw_university_choice paints the
 * list and, when university_screen_page is 1, the detail panel. run_university_choice polls
 * through choice_pass, which tries the decide button, then facility controls, detail buttons and
 * list controls; the first non-idle pass_result chooses whether to redraw, pause or finish. Every
 * edit writes the shared globals directly. Deciding needs exactly 10 New Year seeds and 8 November
 * seeds, and then sets every university's funds.
 */
#include "setup/university_choice.h"

#include <cstdio>

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "core/team_rankings.h"
#include "plat.h"
#include "screens/roster_table.h"
#include "season/facilities.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/list_pages.h"
#include "ui/message_page.h"
#include "ui/number_entry.h"
#include "ui/text_entry.h"
#include "ui/university_editing.h"


// Start money for each facility row owned when the player decides, added to the 2000 base; other
// rows, including 0, 4 and 7 to 9, give 0.
int facility_start_money(int row) {
    switch (row) {
    case 1: return 1000;
    case 2: return 1000;
    case 3: return 12000;
    case 5: return 5000;
    case 6: return 11000;
    case 10: return 600;
    case 11: return 1200;
    default: return 0;
    }
}

// ---- the ranking ---------------------------------------------------------------------------

int half_potential_rank(int u) {
    // The ranking runs on potential_half with sums as its output; the rank is read through
    // university_position, which is zero-based, so position 0 becomes rank 1.
    int32_t sums[UNIVERSITY_COUNT];
    rank_universities_by_ten_best(&runner_record::potential_half, sums);
    return university_position(u) + 1;
}

// ---- facility helpers ----------------------------------------------------------------------

static int remaining_years(int row, int u) { return facility_remaining_years(u, row); }

// The lowest owned row in the range, or -1; the dormitory cycle (rows 0 to 3) and the admission
// cycle (rows 4 to 6) each leave at most one row owned.
static int first_owned(int first_row, int last_row, int u) {
    for (int row = first_row; row <= last_row; row++)
        if (facilities[row].owned[u] == 1) return row;
    return -1;
}

// The training power shown is the university's own value plus its facility sum.
static int total_training_power(int u) { return universities[u].training_power + facility_training_sum(u); }

// ---- number entries ------------------------------------------------------------------------

static void draw_entry_page(const char* title, const char* prompt) {
    plat_clear_screen();
    plat_draw_text(100, 150, title, grey(), font_normal);
    plat_draw_text(100, 170, prompt, grey(), font_normal);
    plat_flip_screen();
}

static void change_year_acquired(int row, int u) {
    // first_owned gives -1 when there is no dormitory; returning here makes the dormitory's year
    // button do nothing then.
    if (row < 0) return;
    char prompt[256];
    // Example: valid_years 5 gives lowest -2, so -2, -1 and 0 are accepted.
    const int lowest = 3 - facilities[row].valid_years;
    snprintf(prompt, sizeof prompt, "現在 %d 年取得ですが、%dから%dまでの範囲で入力願います(ESCでキャンセル)",
             facilities[row].year_acquired[u], lowest, 0);
    draw_entry_page("取得した年を変更できます", prompt);
    int value;
    if (input_number_in_range(200, 200, 0, lowest, 1, &value)) facilities[row].year_acquired[u] = value;
}

// The board and alumni limits are both set to the one number entered; the prompt shows only the
// board limit.
static void change_request_limits(int u) {
    char prompt[256];
    snprintf(prompt, sizeof prompt, "現在各 %d ですが、1000から100000までの範囲で入力願います(ESCでキャンセル)",
             universities[u].board_request_limit);
    draw_entry_page("おねだり可能額を変更できます", prompt);
    int value;
    if (!input_number_in_range(200, 200, 100000, 1000, 1, &value)) return;
    universities[u].board_request_limit = value;
    universities[u].alumni_request_limit = value;
}

static void change_fame(int u) {
    char prompt[256];
    snprintf(prompt, sizeof prompt, "現在 %d ですが、1から100000までの範囲で入力願います(ESCでキャンセル)",
             universities[u].fame);
    draw_entry_page("名声を変更できます", prompt);
    int value;
    if (input_number_in_range(200, 200, 100000, 1, 1, &value)) universities[u].fame = value;
}

// ---- actions -------------------------------------------------------------------------------

static void show_key_page(const char* line) { show_message_page({{0, 150, line}}, WAIT_KEY); }

// Every runner of u and v changes sides; then every university must hold 40 again.
static void swap_all_runners(int u) {
    char prompt[256];
    // The ranking of the world as it stands now, whatever was drawn last.
    snprintf(prompt, sizeof prompt, "現在%d位ですが、1から40までの範囲で入力願います(ESCでキャンセル)",
             half_potential_rank(u));
    draw_entry_page("何位の大学と選手を総入れ替えしますか？", prompt);
    int rank;
    if (!input_number_in_range(200, 200, 40, 1, 1, &rank)) return;
    // Rank 1 maps to index 0 of university_order.
    const int v = university_order[rank - 1];
    // Swapping with itself would change nothing, so it returns before touching any runner.
    if (v == u) return;
    // One pass relabels both sides; the else keeps a runner just moved from u to v from being
    // moved back.
    for (runner_record& r : runners) {
        if (r.university == u) r.university = v;
        else if (r.university == v) r.university = u;
    }
    // Runners whose university is out of range are skipped, so they make total fall short of
    // RUNNER_COUNT.
    int counts[UNIVERSITY_COUNT] = {};
    int total = 0;
    for (const runner_record& r : runners) {
        if (r.university < 0 || r.university >= UNIVERSITY_COUNT) continue;
        counts[r.university]++;
        total++;
    }
    char line[256];
    // A wrong total shows the count and ends the game rather than continue with a broken roster.
    if (total != RUNNER_COUNT) {
        snprintf(line, sizeof line, "入れ替えに失敗、合計人数%d Hit Any Key", total);
        show_key_page(line);
        game_mode = MODE_QUIT;
        return;
    }
    // Only the first university without RUNNERS_PER_UNIVERSITY runners is reported before the game
    // ends.
    for (int w = 0; w < UNIVERSITY_COUNT; w++) {
        if (counts[w] == RUNNERS_PER_UNIVERSITY) continue;
        snprintf(line, sizeof line, "入れ替えに失敗、%s大学割振り人数%d Hit Any Key", universities[w].name, counts[w]);
        show_key_page(line);
        game_mode = MODE_QUIT;
        return;
    }
}

// Cycles none, 0, 1, 2, 3, none; with no dormitory owned is -1, so owned + 1 is row 0. Years
// acquired are left as they were.
static void cycle_dormitory(int u) {
    const int owned = first_owned(0, 3, u);
    if (owned >= 0) facilities[owned].owned[u] = 0;
    if (owned < 3) facilities[owned + 1].owned[u] = 1;
}

// Cycles none, 4, 5, 6, none; a newly owned row gets year_acquired 1.
static void cycle_admission(int u) {
    const int owned = first_owned(4, 6, u);
    if (owned >= 0) facilities[owned].owned[u] = 0;
    const int next = owned < 0 ? 4 : owned + 1;
    if (next <= 6) {
        facilities[next].owned[u] = 1;
        facilities[next].year_acquired[u] = 1;
    }
}

// Any value other than 1 becomes 1.
static void toggle_owned(int row, int u) { facilities[row].owned[u] = facilities[row].owned[u] == 1 ? 0 : 1; }

static int count_seeds(int november) {
    int n = 0;
    for (const university_record& uni : universities)
        if ((november ? uni.november_seed : uni.new_year_seed) == 1) n++;
    return n;
}

// A message page; game_mode 1 when the program ended during its wait.
static void show_seed_page(const char* line) {
    show_message_page({{100, 300, line}, {300, 500, "Hit any key"}}, WAIT_KEY_OR_QUIT);
}

// The decision: 1 when the seed counts hold and the funds have been set.
static int decide() {
    char line[256];
    const int n = count_seeds(0);
    if (n != 10) {
        snprintf(line, sizeof line, "正月駅伝のシード校数が %d 校になってしまっています　10校にしてください", n);
        show_seed_page(line);
        if (game_mode == MODE_QUIT) return 0;
    }
    const int m = count_seeds(1);
    if (m == 8 && n == 10) {
        for (int v = 0; v < UNIVERSITY_COUNT; v++) {
            int money = 0;
            // Scans FACILITY_SLOTS rows; facility_start_money returns 0 for any row it does not
            // list.
            for (int row = 0; row < FACILITY_SLOTS; row++)
                if (facilities[row].owned[v] == 1) money += facility_start_money(row);
            universities[v].funds = 2000 + money;
        }
        return 1;
    }
    if (m != 8) {
        snprintf(line, sizeof line, "11月駅伝のシード校数が %d 校になってしまっています　8校にしてください", m);
        show_seed_page(line);
    }
    return 0;
}

// Universities 20 and above are on list page 1, the rest on page 0, so the list follows the
// cursor.
static void select_university(int u) {
    university_cursor = u;
    university_list_page = u >= 20 ? 1 : 0;
}

// ---- the buttons -------------------------------------------------------------------------

enum pass_result { PASS_IDLE, PASS_REDRAW, PASS_REDRAW_WAIT, PASS_DONE };

// Argument-free adapters that DETAIL_BUTTONS can call; each acts on whatever university_cursor
// holds at click time.
static void change_request_limits_of_shown() { change_request_limits(university_cursor); }
static void change_fame_of_shown() { change_fame(university_cursor); }
static void swap_runners_of_shown() { swap_all_runners(university_cursor); }
static void toggle_new_year_seed() {
    university_record& uni = universities[university_cursor];
    uni.new_year_seed = uni.new_year_seed == 1 ? 0 : 1;
    // The October entry follows the New Year seed, as the detail line for that seed states.
    uni.in_october = uni.new_year_seed;
}
static void toggle_november_seed() {
    university_record& uni = universities[university_cursor];
    uni.november_seed = uni.november_seed == 1 ? 0 : 1;
}
static void change_top_uniform() { change_uniform_colour(university_cursor, 1); }
static void change_bottom_uniform() { change_uniform_colour(university_cursor, 0); }

// Texts that change are drawn by the screen at the button's place.
static const screen_button DECIDE_BUTTON = {"この大学で決定", 890, 0, 1023, 16};
// Buttons with empty text are drawn with formatted text at the same rectangle.
static const screen_button NAME_BUTTON = {"", 300, 30, 492, 54};
static const screen_button ROSTER_BUTTON = {"所属選手タイム一覧", 0, 70, 160, 86};
static const screen_button DORM_BUTTON = {"", 150, 112, 470, 128};
static const screen_button DORM_YEAR_BUTTON = {"年変", 530, 112, 578, 128};
static const screen_button ADMISSION_BUTTON = {"", 150, 142, 470, 158};
// Each entry's last field is the pass_result poll_detail_controls returns after its action:
// uniform changes ask for a redraw and pause, the rest for a redraw only.
static const screen_button DETAIL_BUTTONS[] = {
    {"", 380, 60, 700, 76, change_request_limits_of_shown, PASS_REDRAW},
    {"", 380, 80, 508, 96, change_fame_of_shown, PASS_REDRAW},
    {"変更", 970, 270, 1018, 286, swap_runners_of_shown, PASS_REDRAW},
    {"", 600, 180, 840, 196, toggle_new_year_seed, PASS_REDRAW},
    {"", 600, 210, 840, 226, toggle_november_seed, PASS_REDRAW},
    {"上のユニフォーム色変更", 300, 688, 492, 704, change_top_uniform, PASS_REDRAW_WAIT},
    {"下のユニフォーム色変更", 500, 688, 692, 704, change_bottom_uniform, PASS_REDRAW_WAIT},
};
// References into DETAIL_BUTTONS, so drawing uses the same rectangles the poll checks.
static const screen_button& REQUEST_LIMIT_BUTTON = DETAIL_BUTTONS[0];
static const screen_button& FAME_BUTTON = DETAIL_BUTTONS[1];
static const screen_button& SWAP_BUTTON = DETAIL_BUTTONS[2];
static const screen_button& NEW_YEAR_SEED_BUTTON = DETAIL_BUTTONS[3];
static const screen_button& NOVEMBER_SEED_BUTTON = DETAIL_BUTTONS[4];
static const screen_button& TOP_UNIFORM_BUTTON = DETAIL_BUTTONS[5];
static const screen_button& BOTTOM_UNIFORM_BUTTON = DETAIL_BUTTONS[6];

// ---- drawing -------------------------------------------------------------------------------

// The facility rows 7 to 11 (nutritionist to camp lodge) stand 30 pixels apart from y 172.
static int facility_row_y(int row) { return 172 + 30 * (row - 7); }
// Row 7 sits at y 172 and row 11 at y 292; the row button spans x 150 to 470 and is 16 high.
static screen_button facility_row_button(int row) {
    const int y = facility_row_y(row);
    return {"", 150, y, 470, y + 16};
}
static screen_button facility_year_button(int row) {
    const int y = facility_row_y(row);
    return {"年変", 530, y, 578, y + 16};
}

static void draw_choice_facilities(int u) {
    const int dorm = first_owned(0, 3, u);
    if (dorm >= 0) {
        draw_button_formatted(DORM_BUTTON, green(), font_normal, "%s(使用可能年数あと%d年)",
                              facilities[dorm].name, remaining_years(dorm, u));
        draw_button(DORM_YEAR_BUTTON, green());
    } else {
        draw_button_formatted(DORM_BUTTON, green(), font_normal, "寮なし");
    }
    const int admission = first_owned(4, 6, u);
    if (admission >= 0)
        draw_button_formatted(ADMISSION_BUTTON, green(), font_normal, "%s(あと%d年)",
                              facilities[admission].name, remaining_years(admission, u));
    else
        draw_button_formatted(ADMISSION_BUTTON, green(), font_normal, "スポーツ特待制度なし");
    // Each row from 7 to 11 is on or off by itself; only rows 10 and 11 get a year button,
    // matching poll_facility_controls.
    for (int row = 7; row <= 11; row++) {
        if (facilities[row].owned[u] == 1) {
            draw_button_formatted(facility_row_button(row), green(), font_normal, "%s(あと%d年)",
                                  facilities[row].name, remaining_years(row, u));
            if (row >= 10) draw_button(facility_year_button(row), green());
        } else {
            draw_button_formatted(facility_row_button(row), green(), font_normal, "%sなし",
                                  facilities[row].name);
        }
    }
    plat_draw_text(150, 322, "年間維持費一覧(施設を変更した場合、おねだり可能額も変更した方がよいかも)",
                   grey(), font_normal);
    // Even k go in the left column at x 150, odd k at x 650; example: k 5 is drawn at x 650, y
    // 412.
    for (int k = 0; k < FACILITY_ROWS; k++)
        plat_draw_formatted(150 + 500 * (k % 2), 352 + 30 * (k / 2), grey(), font_normal, "%s %d",
                            facilities[k].name, facilities[k].upkeep);
}

static void draw_choice_details(int u) {
    const university_record& uni = universities[u];
    draw_uniform_model(u);
    draw_button(TOP_UNIFORM_BUTTON, green());
    draw_button(BOTTOM_UNIFORM_BUTTON, green());
    plat_draw_text(500, 668, "大きい字の大学名クリックで大学名変更", grey(), font_normal);
    draw_button_formatted(REQUEST_LIMIT_BUTTON, green(), font_normal, "理事会・OB会年間おねだり可能額 各%d",
                          uni.board_request_limit);
    draw_button_formatted(FAME_BUTTON, green(), font_normal, "名声 %d", uni.fame);
    plat_draw_formatted(580, 80, grey(), font_normal, "育成力 %d", total_training_power(u));
    if (uni.new_year_seed == 1)
        plat_draw_text(600, 120, "正月駅伝シード(10月駅伝出場権もあり)", grey(), font_normal);
    if (uni.november_seed == 1) plat_draw_text(600, 144, "11月駅伝シード", grey(), font_normal);
    draw_button_formatted(NEW_YEAR_SEED_BUTTON, green(), font_normal, "%s",
                          uni.new_year_seed == 1 ? "正月駅伝シードなしに変更する" : "正月駅伝シードありに変更する");
    draw_button_formatted(NOVEMBER_SEED_BUTTON, green(), font_normal, "%s",
                          uni.november_seed == 1 ? "11月駅伝シードなしに変更する" : "11月駅伝シードありに変更する");
    plat_draw_text(600, 250, "ハーフ机上計算タイム上位10名平均での順位", grey(), font_normal);
    // The rank is recomputed on every draw, so it follows roster swaps.
    plat_draw_formatted(970, 250, grey(), font_normal, "%d位", half_potential_rank(u));
    draw_button(SWAP_BUTTON, green());
    draw_choice_facilities(u);
}

// The detail panel and its buttons are drawn only when university_screen_page is 1.
void draw_university_choice() {
    const int u = university_cursor;
    const int page = university_list_page;
    plat_clear_screen();
    draw_button(DECIDE_BUTTON, green());
    draw_button_formatted(NAME_BUTTON, green(), font_large, "%s", universities[u].name);
    plat_draw_formatted(300, 60, grey(), font_normal, "ID %d", u);
    draw_button(ROSTER_BUTTON, green());
    draw_list_pager(UNIVERSITY_LIST_PAGER, page);
    draw_university_list(page, u);
    plat_draw_text(300, 708, "↑↓キーで選択大学変更", grey(), font_normal);
    plat_draw_text(100, 728, "監督をする大学を決めたら右上の「この大学で決定」をクリックしてください",
                   grey(), font_normal);
    plat_draw_text(100, 748, "緑色の文字をクリックでいろいろ変更できる箇所があります", grey(), font_normal);
    if (university_screen_page == 1) draw_choice_details(u);
    plat_flip_screen();
}

// ---- the loop ------------------------------------------------------------------------------

static pass_result poll_facility_controls(int u) {
    // Rows are polled before the dormitory and admission buttons, and the first click found ends
    // the pass.
    for (int row = 7; row <= 11; row++) {
        if (poll_button(facility_row_button(row)) == 1) {
            toggle_owned(row, u);
            return PASS_REDRAW;
        }
        if (row >= 10 && poll_button(facility_year_button(row)) == 1) {
            // A year button on a row that is not owned redraws without change.
            if (facilities[row].owned[u] == 1) change_year_acquired(row, u);
            return PASS_REDRAW;
        }
    }
    // Polled even when no dormitory is drawn; change_year_acquired ignores the -1 first_owned then
    // returns.
    if (poll_button(DORM_YEAR_BUTTON) == 1) {
        change_year_acquired(first_owned(0, 3, u), u);
        return PASS_REDRAW;
    }
    if (poll_button(DORM_BUTTON) == 1) {
        cycle_dormitory(u);
        return PASS_REDRAW;
    }
    if (poll_button(ADMISSION_BUTTON) == 1) {
        cycle_admission(u);
        return PASS_REDRAW;
    }
    return PASS_IDLE;
}

// The detail buttons act on the university shown; value is how the screen follows up.
static pass_result poll_detail_controls() {
    // clicked_button gives the clicked entry or null.
    const screen_button* b = clicked_button(DETAIL_BUTTONS);
    if (!b) return PASS_IDLE;
    b->action();
    // A quit during the action overrides the button's own follow-up.
    return game_mode == MODE_QUIT ? PASS_DONE : (pass_result)b->value;
}

static pass_result poll_list_controls(int u) {
    if (poll_button(ROSTER_BUTTON) == 1) {
        run_roster_table();
        return PASS_REDRAW;
    }
    if (poll_button(NAME_BUTTON) == 1) {
        rename_university(u);
        return PASS_REDRAW_WAIT;
    }
    // Up wraps from 0 to the last university, down from the last to 0.
    if (poll_key_down(KEY_UP)) {
        select_university(u == 0 ? UNIVERSITY_COUNT - 1 : u - 1);
        return PASS_REDRAW_WAIT;
    }
    if (poll_key_down(KEY_DOWN)) {
        select_university(u == UNIVERSITY_COUNT - 1 ? 0 : u + 1);
        return PASS_REDRAW_WAIT;
    }
    if (poll_list_pager(UNIVERSITY_LIST_PAGER, &university_list_page)) return PASS_REDRAW_WAIT;
    const int clicked = clicked_university_in_list(university_list_page);
    if (clicked >= 0) {
        // The page is not changed, as the click came from the page already shown.
        university_cursor = clicked;
        return PASS_REDRAW_WAIT;
    }
    return PASS_IDLE;
}

static pass_result choice_pass() {
    // Decide is checked before all else; a failed decision redraws the screen after its messages.
    if (poll_button(DECIDE_BUTTON) == 1) {
        if (decide()) return PASS_DONE;
        return PASS_REDRAW;
    }
    const int u = university_cursor;
    // The first non-idle result wins, so at most one control acts per pass.
    pass_result result = poll_facility_controls(u);
    if (result == PASS_IDLE) result = poll_detail_controls();
    if (result == PASS_IDLE) result = poll_list_controls(u);
    return result;
}

void run_university_choice() {
    draw_university_choice();
    // The result of the fresh-input wait is not checked here; the loop tests game_mode and
    // pump_and_sleep instead.
    wait_fresh_input();
    while (game_mode != MODE_QUIT) {
        const pass_result result = choice_pass();
        if (result == PASS_DONE || game_mode == MODE_QUIT) return;
        if (result != PASS_IDLE) draw_university_choice();
        // After list moves, renames and uniform changes the loop pauses 200 ms beyond the redraw.
        if (result == PASS_REDRAW_WAIT) plat_wait_ms(200);
        if (!pump_and_sleep()) return;
    }
}
