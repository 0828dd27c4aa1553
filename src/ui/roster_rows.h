// The roster of one university as every roster list of the game shows it: the entry screens of
// the events, the summer camp, the roster table and the season screens.
//
// The view settings (roster_sort_key, roster_time_view, roster_row_mode, roster_page) and
// roster_rows are shared globals, so a choice made on one list carries over to the others.
#pragma once

// ---- order and rows ------------------------------------------------------------------------

// The value runner slot sorts by under the current roster_sort_key and roster_time_view.
double roster_sort_value(int slot);
// Keys all 1600 slots into runner_order / runner_sort_keys and sorts ascending; equal keys
// keep slot order.
void sort_runners_for_roster();
// Sorts, then fills roster_rows with the runners of university in roster order (-1 after the
// last). In 20-row mode on page 0 only the first 20 are written. Answers how many were written.
int build_roster_rows(int university);

// Row places of the current row mode: 40 (18 px) or 20 (30 px).
int roster_place_count();
int roster_place_text_y(int place);          // the text line of place w
// The runner slot shown at a place (element w, or w + 20 * roster_page in 20-row mode), or -1.
int roster_runner_at(int place);

// ---- drawing pieces ------------------------------------------------------------------------

// Sort buttons, the スピ/スタ/疲労/調子 heads, best/直近 buttons and the ten trait heads.
void draw_roster_heads();
// "20人表示へ" / "40人表示へ" and, in 20-row mode, the page line.
void draw_roster_row_mode_button();
// The row stripes and outlines of the current row mode.
void draw_roster_stripes();

// How a list colours its name and training cells.
struct roster_row_style {
    unsigned name_colour;
    unsigned training_colour;
};
// Draws the runner's row (name to the last time column) at text line y.
void draw_roster_row(int slot, int y, const roster_row_style& style);
// Builds roster_rows for university and draws the shown rows; row_hook (may be null) is
// called for every drawn row, for the cells a list adds in front of the name.
void draw_roster_rows(int university, const roster_row_style& style,
                      void (*row_hook)(int slot, int y));

// ---- polling pieces ------------------------------------------------------------------------

// The view buttons in the order every list tests them: best表示, 直近表示, スピ, スタ, 学年順
// and the five time buttons. Answers 1 when a click set a setting (the caller redraws and
// waits 200 ms).
int poll_roster_view_buttons();
int poll_roster_row_mode_button();           // 1 when toggled
int poll_roster_page_keys();                 // 20-row mode only: Up / Down, 1 when turned
// A click on a runner's name: selects him and opens his player screen (season_screen 1,
// game_mode 10, university_cursor his university); 1 when a name was clicked.
int poll_roster_names();
