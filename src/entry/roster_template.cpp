/*
 * Drives every event's entry screen from a roster_entry_event of hooks. run_roster_entry_screen
 * prepares the event once a turn through event_prepared, then repeats entry_pass, which polls the
 * tabs, the proceed button or Enter, the all-in and all-out labels, the course button, the roster
 * navigation and the entry cells, redrawing after each change. Entries live wherever entry_field
 * points, so the template reads and writes them without knowing how each event encodes them. Fees
 * are charged through pay_player_entry_fees from an event's proceed hook.
 */
#include "entry/roster_template.h"

#include <cstdio>

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/runner_potentials.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"
#include "ui/buttons.h"
#include "ui/formats.h"
#include "ui/input.h"
#include "ui/message_page.h"
#include "ui/season_frame.h"

// ---- the entry screen template -------------------------------------------------------------

int count_player_entries(const roster_entry_event& event, int value) {
    int count = 0;
    // Counts through entry_field, so each event's encoding holds: 0 means entered for races and 1
    // for meets.
    for (int s = 0; s < RUNNER_COUNT; s++)
        if (runners[s].university == player_university && *event.entry_field(s) == value) count++;
    return count;
}

void draw_selected_count(int count) {
    plat_draw_formatted(10, 670, grey(), font_normal, "%d人選択済", count);
}

void show_entry_failure_page(const char* line1, const char* line2) {
    show_message_page({{200, 200, line1}, {200, 300, line2}, {200, 400, "Hit Any Key"}}, WAIT_KEY);
}

static const screen_button COURSE_BUTTON = {"コース紹介", 600, 0, 680, 16};
static const screen_button PROCEED_BUTTON = {"大会へ進む＞＞", 890, 0, 1023, 16};

// The event whose rows draw_entry_cell draws (the row hook takes no event).
static const roster_entry_event* drawn_event = nullptr;

static void draw_entry_cell(int slot, int y) {
    // Valid only while draw_roster_entry_screen has drawn_event set around draw_roster_rows.
    drawn_event->draw_entry_word(y, *drawn_event->entry_field(slot));
}

void draw_roster_entry_screen(const roster_entry_event& event) {
    plat_clear_screen();
    draw_season_tab_bar(-1, ENTRY_TAB_COUNT);
    draw_roster_row_mode_button();
    // no_course_or_weather hides both this button and the weather words, and entry_pass then stops
    // polling the course button too.
    if (!event.no_course_or_weather) draw_button(COURSE_BUTTON, green());
    draw_button(PROCEED_BUTTON, green());
    if (event.draw_title) event.draw_title();
    if (!event.no_course_or_weather) {
        plat_draw_text(150, 30, temperature_word(temperature_class), grey(), font_normal);
        plat_draw_text(200, 30, wind_word(wind_class), grey(), font_normal);
    }
    if (event.has_all_buttons) {
        plat_draw_text(0, 17, event.all_in_text ? event.all_in_text : "全て出場", green(), font_small);
        plat_draw_text(70, 17, event.all_out_text ? event.all_out_text : "全て不出場", green(), font_small);
    }
    draw_roster_heads();
    draw_roster_stripes();
    // Set just before draw_roster_rows and cleared right after, because the row hook receives only
    // slot and y.
    drawn_event = &event;
    draw_roster_rows(player_university, {green(), grey()}, draw_entry_cell);
    drawn_event = nullptr;
    // The footer, or the selected count, appears only in row mode 1.
    if (roster_row_mode == 1) {
        if (event.draw_footer) event.draw_footer();
        else draw_selected_count(count_player_entries(event, event.entered_value));
    }
    plat_flip_screen();
}

static void redraw_and_wait(const roster_entry_event& event) {
    draw_roster_entry_screen(event);
    // The 200 ms pause after each redraw sets the repeat rate of a held button, so it does not
    // step on every pass.
    plat_wait_ms(200);
}

static void set_all_player_entries(const roster_entry_event& event, int value) {
    for (int s = 0; s < RUNNER_COUNT; s++)
        if (runners[s].university == player_university) *event.entry_field(s) = value;
}

// A tab or a name: leave the screen; the turn advance abandons the turn.
static int poll_entry_tabs() {
    if (!poll_season_tab_bar(-1, ENTRY_TAB_COUNT)) return 0;
    // Switches to the season mode, and the controller returns at once.
    game_mode = MODE_SEASON;
    return 1;
}

// Held buttons on the entry cells step the field, repeating about every 200 ms.
static void poll_entry_cells(const roster_entry_event& event) {
    const int lowest = event.entry_lowest();
    const int highest = event.entry_highest();
    for (int place = 0; place < roster_place_count(); place++) {
        const int y = roster_place_text_y(place);
        int slot = roster_runner_at(place);
        if (slot >= 0 && poll_mouse_down(2, y, 50, y + 16) == 1) {
            int* field = event.entry_field(slot);
            *field = *field + 1 > highest ? lowest : *field + 1;
            redraw_and_wait(event);
        }
        slot = roster_runner_at(place);
        if (slot >= 0 && poll_mouse_down(2, y, 50, y + 16) == 2) {
            int* field = event.entry_field(slot);
            *field = *field - 1 < lowest ? highest : *field - 1;
            redraw_and_wait(event);
        }
    }
}

// One pass of the entry loop; answers 1 when the controller must return.
static int entry_pass(const roster_entry_event& event) {
    if (poll_entry_tabs()) return 1;
    if (poll_button(PROCEED_BUTTON) == 1 || poll_key_press(KEY_RETURN) == 1) {
        // On failure the hook has already shown its own page, so the screen is only redrawn and
        // the loop goes on.
        if (event.proceed_check()) {
            plat_wait_ms(200);
            return 1;
        }
        redraw_and_wait(event);
    }
    // The all-in and all-out labels are polled over the text drawn at (0, 17) and (70, 17).
    if (event.has_all_buttons && poll_click(0, 17, 60, 29) == 1) {
        set_all_player_entries(event, event.entered_value);
        redraw_and_wait(event);
    }
    if (event.has_all_buttons && poll_click(70, 17, 130, 29) == 1) {
        set_all_player_entries(event, event.not_entered_value);
        redraw_and_wait(event);
    }
    if (!event.no_course_or_weather && poll_button(COURSE_BUTTON) == 1) {
        if (event.show_course_page) event.show_course_page();
        redraw_and_wait(event);
    }
    if (poll_roster_view_buttons()) redraw_and_wait(event);
    poll_entry_cells(event);
    // Clicking a name leaves the loop.
    if (poll_roster_names()) return 1;
    if (poll_roster_row_mode_button()) redraw_and_wait(event);
    if (poll_roster_page_keys()) redraw_and_wait(event);
    return 0;
}

void run_roster_entry_screen(const roster_entry_event& event) {
    // A failed prepare returns with event_prepared still 0, so the next call of the turn tries
    // again.
    if (event_prepared == 0) {
        if (!event.prepare()) return;
        event_prepared = 1;
    }
    // During the holiday the controller returns after preparation, leaving the computer rule's
    // entries in place.
    if (holiday_active == 1) return;
    if (event.skip_screen && event.skip_screen()) return;
    draw_roster_entry_screen(event);
    wait_fresh_input();
    // A quit that arrives while wait_fresh_input runs ends the controller before the loop.
    if (game_mode == MODE_QUIT) return;
    for (;;) {
        if (entry_pass(event)) return;
        // Returns when pump_and_sleep answers false.
        if (!pump_and_sleep()) return;
        if (game_mode == MODE_QUIT) return;
    }
}

bool pay_player_entry_fees(int count, const char* fee_words) {
    university_record& player = universities[player_university];
    // A count of 0 always passes and leaves the funds as they are; otherwise funds 3 with count 3
    // go to 0, while funds 2 with count 3 bring up the refusal page showing both numbers.
    if (count == 0 || player.funds >= count) {
        player.funds = saturating_add(player.funds, -count);
        return true;
    }
    char line[160];
    snprintf(line, sizeof line, "資金残高%dに対して%d人%sの登録です。", player.funds, count,
             fee_words);
    show_entry_failure_page("資金残高不足です。", line);
    return false;
}
