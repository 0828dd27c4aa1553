// The entry screen of every event: one template over the shared roster rows, driven by
// per-event hooks.
#pragma once

#include "ui/roster_rows.h"

// ---- the entry screen template -------------------------------------------------------------

struct roster_entry_event {
    // First call of the turn (event_prepared 0): prepares the event; 0 when it failed (the
    // controller then returns at once with event_prepared still 0).
    int (*prepare)() = nullptr;
    // After the preparation: 1 when the screen is not shown this turn (beside the holiday).
    int (*skip_screen)() = nullptr;
    // The title at (0, 30).
    void (*draw_title)() = nullptr;
    // The runner's entry field and its range; left click steps up, right down, wrapping.
    int* (*entry_field)(int slot) = nullptr;
    int (*entry_lowest)() = nullptr;
    int (*entry_highest)() = nullptr;
    // Draws the entry word of a value at (2, y), green.
    void (*draw_entry_word)(int y, int value) = nullptr;
    // "全て出場" / "全て不出場" shown and active (0 on the ekiden screens).
    int has_all_buttons = 0;
    int entered_value = 0;
    int not_entered_value = 0;
    // Row mode 1 footer; null draws "%d人選択済" with the runners holding entered_value.
    void (*draw_footer)() = nullptr;
    // "コース紹介".
    void (*show_course_page)() = nullptr;
    // "大会へ進む＞＞" / Enter: 1 passed (the hook has applied the event's effect, such as the
    // fee), 0 failed (the hook has shown its message page, for instance with
    // show_entry_failure_page).
    int (*proceed_check)() = nullptr;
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
