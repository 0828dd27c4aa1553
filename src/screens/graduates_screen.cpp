// The graduates browser of the in-season MENU: the graduates of one university and graduation
// year from data/r/r.dat, ten to a page, the one chosen in the runner panel.
#include <cstdint>
#include <cstdio>

#include "core/graduate_archive.h"
#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "screens/utility_screens.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/list_pages.h"
#include "ui/number_entry.h"
#include "ui/runner_panel.h"

// One page of graduates is ten rows, and the rows and the runner panel are drawn only when a read
// fills all ten.
constexpr int GRADUATES_A_PAGE = 10;

static const screen_button LEAVE_BUTTON = {"戻る(ENTER)＞＞", 890, 0, 1023, 16};
static const screen_button YEAR_ENTRY_BUTTON = {"卒業年指定", 122, 65, 218, 81};
static const screen_button PREVIOUS_YEAR_BUTTON = {"前年", 122, 104, 154, 120};
static const screen_button NEXT_YEAR_BUTTON = {"次年", 192, 104, 224, 120};

// The graduates_page rows of the last read, kept for redraws while the choice and the file stay.
struct graduates_read {
    // Cleared on entering the browser, so the first draw always reads the file.
    int valid;
    int university;
    int year;
    // The archive's size at that read, -1 when it could not be opened; any change in size forces a
    // new read.
    long long file_size;
    int count;
};
static graduates_read last_read;

// Measures the file by seeking to its end, and answers -1 when it cannot be opened.
static long long graduate_file_size() {
    FILE* f = fopen(GRADUATE_ARCHIVE_PATH, "rb");
    if (!f) return -1;
    fseek(f, 0, SEEK_END);
    const long long size = ftell(f);
    fclose(f);
    return size;
}

// 0 when the window closed during the read.
static int read_page_if_changed() {
    const long long size = graduate_file_size();
    // The rows in graduates_page are reused only when the university, the year and the file size
    // all match the last read.
    if (last_read.valid && last_read.university == graduates_university && last_read.year == graduates_year &&
        last_read.file_size == size)
        return 1;
    // The waiting message stays on screen while read_graduates fills graduates_page.
    plat_clear_screen();
    plat_draw_text(240, 372, "走り込み中です…", grey(), font_normal);
    plat_flip_screen();
    const int count = read_graduates(graduates_university, graduates_year, graduates_page, GRADUATES_A_PAGE);
    // last_read keeps its old value, so the next draw tries the read again.
    if (count < 0) return 0;
    last_read = {1, graduates_university, graduates_year, size, count};
    return 1;
}

// The clickable box of row k, 16 pixels high and 24 apart; for example, row 3 spans y 200 to 216.
static screen_button graduate_row(int k) {
    const int y = 128 + 24 * k;
    return {"", 112, y, 256, y + 16};
}

// A row outside 0..9, such as -1 or 10, falls back to row 0.
static int shown_row() { return graduates_row >= 0 && graduates_row < GRADUATES_A_PAGE ? graduates_row : 0; }

void draw_graduates_screen() {
    // When the read ends because the window closed, the screen is neither drawn nor flipped.
    if (!read_page_if_changed()) return;
    plat_clear_screen();
    draw_button(LEAVE_BUTTON, green());
    plat_draw_text(300, 708, "↑↓キーで選択選手変更", grey(), font_normal);
    draw_list_pager(UNIVERSITY_LIST_PAGER, player_university_page);
    draw_university_list(player_university_page, graduates_university);
    draw_button(YEAR_ENTRY_BUTTON, green());
    plat_draw_formatted(140, 85, grey(), font_normal, "%d年卒", graduates_year);
    draw_button(PREVIOUS_YEAR_BUTTON, green());
    draw_button(NEXT_YEAR_BUTTON, green());
    // A read that returned fewer than ten graduates shows no rows and no panel, only the
    // university list and the year controls.
    if (last_read.count == GRADUATES_A_PAGE) {
        for (int k = 0; k < GRADUATES_A_PAGE; ++k)
            draw_button_formatted(graduate_row(k), k == shown_row() ? grey() : green(), font_normal, "%.12s",
                                  graduates_page[k].name);
        draw_runner_panel(graduates_page[shown_row()], PANEL_GRADUATE);
    }
    plat_flip_screen();
}

static void redraw_and_wait(int ms = 200) {
    draw_graduates_screen();
    plat_wait_ms(ms);
}

static void step_row(int step) {
    // Adding the page size before the modulo keeps the result non-negative; for example, from row
    // 0 a step of -1 gives (0 - 1 + 10) % 10 = 9.
    graduates_row = (shown_row() + step + GRADUATES_A_PAGE) % GRADUATES_A_PAGE;
    redraw_and_wait();
}

// "卒業年指定": Esc (or a closing window) leaves the browser; 1 when it must leave.
static int ask_year() {
    char prompt[200];
    snprintf(prompt, sizeof prompt, "何年（2～%d）卒業の選手を表示しますか？（ESCキーでキャンセル、ENTERで確定）",
             current_year);
    plat_clear_screen();
    plat_draw_text(100, 200, prompt, grey(), font_normal);
    plat_flip_screen();
    int year;
    // When current_year is below 2, the range 2..current_year is empty, so the browser is left
    // without asking.
    if (current_year < 2 || !input_number_in_range(100, 230, current_year, 2, 1, &year)) return 1;
    graduates_year = year;
    redraw_and_wait(300);
    return 0;
}

// One pass of the browser's polls; 1 when it must return.
static int graduates_polls() {
    // The leave button or Enter ends the browser after a 200 ms pause.
    if (poll_button(LEAVE_BUTTON) == 1 || poll_key_press(KEY_RETURN) == 1) {
        plat_wait_ms(200);
        return 1;
    }
    if (poll_key_down(KEY_UP) == 1) step_row(-1);
    if (poll_key_down(KEY_DOWN) == 1) step_row(1);
    if (poll_list_pager(UNIVERSITY_LIST_PAGER, &player_university_page)) redraw_and_wait();
    const int clicked = clicked_university_in_list(player_university_page);
    if (clicked >= 0) {
        graduates_university = clicked;
        redraw_and_wait();
    }
    // The year does not go below 2, the lowest that the year prompt accepts.
    if (poll_button(PREVIOUS_YEAR_BUTTON) == 1 && graduates_year > 2) {
        --graduates_year;
        redraw_and_wait();
    }
    if (poll_button(NEXT_YEAR_BUTTON) == 1) {
        // The year stops at INT32_MAX instead of overflowing, but the page is still redrawn.
        if (graduates_year < INT32_MAX) ++graduates_year;
        redraw_and_wait();
    }
    // Only the first clicked row is taken in one pass.
    for (int k = 0; k < GRADUATES_A_PAGE; ++k)
        if (poll_button(graduate_row(k)) == 1) {
            graduates_row = k;
            redraw_and_wait();
            break;
        }
    // The year entry is polled last, and ask_year runs only when its button was clicked.
    return poll_button(YEAR_ENTRY_BUTTON) == 1 && ask_year();
}

void run_graduates_screen() {
    // Invalidating the cached read makes each entry to the browser read the archive again.
    last_read.valid = 0;
    draw_graduates_screen();
    if (game_mode == MODE_QUIT || !wait_fresh_input()) return;
    while (game_mode != MODE_QUIT) {
        if (graduates_polls()) return;
        // The loop also ends when pump_and_sleep fails, as it does when game_mode turns to
        // MODE_QUIT.
        if (!pump_and_sleep()) return;
    }
}
