// The roster of one university as every roster list of the game shows it: the entry screens of
// the events (one template driven by per-event hooks), the summer camp and the roster table.
//
// The view settings (roster_sort_key, roster_time_view, roster_row_mode, roster_page) and
// roster_rows are shared globals, so a choice made on one list carries over to the others.
#pragma once

// ---- times ---------------------------------------------------------------------------------

// "%3d分%02d秒" of whole seconds (59940, no time, shows 999分00秒).
void draw_minutes_seconds(int x, int y, unsigned colour, int font, int seconds);

// The letter of a trait value (0 to 99): S from 97, A from 80, B from 60, C from 40, D from 20,
// else E.
const char* trait_letter(int value);
// The letter of an ability grade index (0 S to 5 E); "?" outside.
const char* ability_letter(int grade_index);
// The weather words of the entry screens and the season header.
const char* temperature_word(int temperature_class_value);
const char* wind_word(int wind_class_value);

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

// ---- the entry screen template -------------------------------------------------------------

struct roster_entry_event {
    // First call of the turn (event_prepared 0): prepares the event; 0 when it failed (the
    // controller then returns at once with event_prepared still 0).
    int (*prepare)();
    // After the preparation: 1 when the screen is not shown this turn (beside the holiday).
    int (*skip_screen)();
    // The title at (0, 30).
    void (*draw_title)();
    // The runner's entry field and its range; left click steps up, right down, wrapping.
    int* (*entry_field)(int slot);
    int (*entry_lowest)();
    int (*entry_highest)();
    // Draws the entry word of a value at (2, y), green.
    void (*draw_entry_word)(int y, int value);
    // "全て出場" / "全て不出場" shown and active (0 on the ekiden screens).
    int has_all_buttons;
    int entered_value;
    int not_entered_value;
    // Row mode 1 footer; null draws "%d人選択済" with the runners holding entered_value.
    void (*draw_footer)();
    // "コース紹介".
    void (*show_course_page)();
    // "大会へ進む＞＞" / Enter: 1 passed (the hook has applied the event's effect, such as the
    // fee), 0 failed (the hook has shown its message page, for instance with
    // show_entry_failure_page).
    int (*proceed_check)();
    // The summer camp's list: other words on the all-in / all-out buttons (null: "全て出場",
    // "全て不出場") and no course button nor weather words.
    const char* all_in_text = nullptr;
    const char* all_out_text = nullptr;
    int no_course_or_weather = 0;
};

// Number of the player's runners whose entry field holds value.
int count_player_entries(const roster_entry_event& event, int value);
// The player's university pays the entry fees of count runners (1 万円 each) on proceeding:
// true when an empty team or the funds cover them, else the failed-proceed page, whose second
// line is "資金残高%dに対して%d人<fee_words>の登録です。".
bool pay_player_entry_fees(int count, const char* fee_words);
// "%d人選択済" at (10, 670).
void draw_selected_count(int count);
// The failed-proceed page: line1 at (200, 200) (null: none), line2 at (200, 300),
// "Hit Any Key" at (200, 400); waits for a key.
void show_entry_failure_page(const char* line1, const char* line2);

// Draws the whole entry screen of the player's university and flips.
void draw_roster_entry_screen(const roster_entry_event& event);
// The entry controller: preparation on the first call of the turn, then (unless the holiday
// runs or the event skips its screen) the input loop. Leaves game_mode 55 when the player
// proceeds, 10 with a season_screen when he leaves by a tab or a name, 1 when the window closes.
void run_roster_entry_screen(const roster_entry_event& event);
