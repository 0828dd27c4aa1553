#include "entry/roster_template.h"

#include <cstdio>

#include "core/palette.h"
#include "ui/input.h"
#include "core/ranking_sort.h"
#include "core/runner_potentials.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"

static unsigned choice_colour(int is_current) { return is_current ? grey() : green(); }

// ---- words and times -----------------------------------------------------------------------

void draw_minutes_seconds(int x, int y, unsigned colour, int font, int seconds) {
    plat_draw_formatted(x, y, colour, font, "%3d分%02d秒", seconds / 60, seconds % 60);
}

const char* trait_letter(int value) { return ability_letter(trait_letter_index(value)); }

const char* ability_letter(int grade_index) {
    if (grade_index < 0 || grade_index > 5) return "?";
    return grade_letters[grade_index];
}

const char* temperature_word(int value) {
    switch (value) {
    case 1: return "小暑";
    case 2: return "中暑";
    case 3: return "酷暑";
    case 4: return "極寒";
    default: return "適温";
    }
}

const char* wind_word(int value) {
    switch (value) {
    case 1: return "弱風";
    case 2: return "中風";
    case 3: return "強風";
    case 4: return "暴風";
    default: return "無風";
    }
}

// The ten trait heads, also the letters of the special trainings 1 to 10.
static const char* const TRAIT_HEADS[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

// ---- order and rows ------------------------------------------------------------------------

double roster_sort_value(int slot) {
    const runner_record& r = runners[slot];
    const bool best = roster_time_view == 0;
    switch (roster_sort_key) {
    case 0: return best ? r.best_half : r.recent_half;
    case 1: return best ? r.best_10000 : r.recent_10000;
    case 2: return best ? r.best_5000 : r.recent_5000;
    case 3: return r.recent_uphill_5000;
    case 4: return r.recent_downhill_5000;
    case 5: return 4 - r.grade;
    case 6: return r.speed_grade;
    case 7: return r.stamina_grade;
    default: return 0;
    }
}

void sort_runners_for_roster() {
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_order[s] = s;
        runner_sort_keys[s] = roster_sort_value(s);
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
}

int build_roster_rows(int university) {
    sort_runners_for_roster();
    for (int& row : roster_rows) row = -1;
    const int limit = (roster_row_mode == 1 && roster_page == 0) ? 20 : 40;
    int taken = 0;
    for (int i = 0; i < RUNNER_COUNT && taken < limit; i++) {
        const int slot = runner_order[i];
        if (runners[slot].university == university) roster_rows[taken++] = slot;
    }
    return taken;
}

int roster_place_count() { return roster_row_mode == 1 ? 20 : 40; }

static int roster_place_top(int place) {
    return roster_row_mode == 1 ? 49 + 30 * place : 49 + 18 * place;
}

int roster_place_text_y(int place) { return roster_place_top(place) + 1; }

int roster_runner_at(int place) {
    const int index = roster_row_mode == 1 ? place + 20 * (roster_page == 1 ? 1 : 0) : place;
    if (index < 0 || index >= 40) return -1;
    return roster_rows[index];
}

// ---- drawing pieces ------------------------------------------------------------------------

struct sort_button {
    int key;
    int x, y, x2, y2;
    const char* best_text;   // view 0
    const char* recent_text; // view 1
    int small;
};

// In the order every list tests them after the two view buttons.
static const sort_button SORT_BUTTONS[] = {
    {6, 147, 17, 183, 32, "スピ", "スピ", 1},
    {7, 183, 17, 219, 32, "スタ", "スタ", 1},
    {5, 235, 30, 283, 46, "学年順", "学年順", 0},
    {0, 580, 30, 664, 46, "bestハーフ順", "直近ハーフ順", 1},
    {1, 670, 30, 754, 46, "best1万順", "直近1万順", 1},
    {2, 760, 30, 844, 46, "best5千順", "直近5千順", 1},
    {3, 850, 30, 934, 46, "直近登り5千順", "直近登り5千順", 1},
    {4, 940, 30, 1024, 46, "直近下り5千順", "直近下り5千順", 1},
};

void draw_roster_heads() {
    for (const sort_button& b : SORT_BUTTONS) {
        const char* text = roster_time_view == 1 ? b.recent_text : b.best_text;
        plat_draw_text(b.x, b.y, text, choice_colour(roster_sort_key == b.key),
                       b.small ? font_small : font_normal);
    }
    plat_draw_text(220, 17, "疲労", grey(), font_small);
    plat_draw_text(260, 17, "調子", grey(), font_small);
    plat_draw_text(380, 15, "best表示", choice_colour(roster_time_view == 0), font_small);
    plat_draw_text(530, 15, "直近表示", choice_colour(roster_time_view == 1), font_small);
    for (int i = 0; i < 10; i++) plat_draw_text(336 + 20 * i, 30, TRAIT_HEADS[i], grey(), font_normal);
}

void draw_roster_row_mode_button() {
    if (roster_row_mode == 1) {
        plat_draw_text(435, 0, "40人表示へ", green(), font_normal);
        plat_draw_formatted(700, 0, grey(), font_normal, "↑↓で頁切替 %d頁目", roster_page + 1);
    } else {
        plat_draw_text(435, 0, "20人表示へ", green(), font_normal);
    }
}

void draw_roster_stripes() {
    for (int place = 0; place < roster_place_count(); place++) {
        const int y = roster_place_top(place);
        if (place % 2 == 0) plat_draw_box(0, y, 1023, y + 17, stripe_green(), 1);
        plat_draw_box(0, y, 1023, y + 17, line_grey(), 0);
    }
}

static const char* training_text(int slot) {
    const int special = special_training[slot];
    if (special >= 1 && special <= 10) return TRAIT_HEADS[special - 1];
    switch (runners[slot].training_target) {
    case TARGET_TRACK_5000: return "5千";
    case TARGET_TRACK_10000: return "1万";
    default: return "23k";
    }
}

void draw_roster_row(int slot, int y, const roster_row_style& style) {
    const runner_record& r = runners[slot];
    const bool best = roster_time_view == 0;
    plat_draw_formatted(70, y, style.name_colour, font_normal, "%s(%d)", r.name, r.grade);
    plat_draw_text(202, y, ability_letter(r.speed_grade), grey(), font_normal);
    plat_draw_text(212, y, ability_letter(r.stamina_grade), grey(), font_normal);
    plat_draw_formatted(220, y, grey(), font_normal, "%3d", r.fatigue);
    plat_draw_formatted(260, y, grey(), font_normal, "%3d", r.condition);
    if (r.injured == 1) {
        plat_draw_box(220, y, 299, y + 17, yellow(), 1);
        plat_draw_text(220, y, "怪我", red(), font_normal);
    }
    plat_draw_text(300, y, training_text(slot), style.training_colour, font_normal);
    const int traits[10] = {r.uphill_aptitude, r.downhill_aptitude, r.solo_running,
                            r.willpower,       r.charisma,          r.wind_resistance,
                            r.heat_resistance, r.cold_resistance,   r.stability,
                            r.recovery};
    for (int i = 0; i < 10; i++) plat_draw_text(340 + 20 * i, y, trait_letter(traits[i]), grey(), font_normal);
    draw_minutes_seconds(580, y, grey(), font_normal, best ? r.best_half : r.recent_half);
    draw_minutes_seconds(670, y, grey(), font_normal, best ? r.best_10000 : r.recent_10000);
    draw_minutes_seconds(760, y, grey(), font_normal, best ? r.best_5000 : r.recent_5000);
    draw_minutes_seconds(850, y, grey(), font_normal, r.recent_uphill_5000);
    draw_minutes_seconds(940, y, grey(), font_normal, r.recent_downhill_5000);
}

void draw_roster_rows(int university, const roster_row_style& style,
                      void (*row_hook)(int slot, int y)) {
    build_roster_rows(university);
    for (int place = 0; place < roster_place_count(); place++) {
        const int slot = roster_runner_at(place);
        if (slot < 0) continue;
        const int y = roster_place_text_y(place);
        if (row_hook) row_hook(slot, y);
        draw_roster_row(slot, y, style);
    }
}

// ---- polling pieces ------------------------------------------------------------------------

int poll_roster_view_buttons() {
    if (poll_click(380, 15, 444, 30) == 1) {
        roster_time_view = 0;
        return 1;
    }
    if (poll_click(530, 15, 594, 30) == 1) {
        roster_time_view = 1;
        return 1;
    }
    for (const sort_button& b : SORT_BUTTONS) {
        if (poll_click(b.x, b.y, b.x2, b.y2) == 1) {
            roster_sort_key = b.key;
            return 1;
        }
    }
    return 0;
}

int poll_roster_row_mode_button() {
    if (poll_click(435, 0, 531, 16) != 1) return 0;
    roster_row_mode = 1 - roster_row_mode;
    return 1;
}

int poll_roster_page_keys() {
    if (roster_row_mode != 1) return 0;
    if (poll_key_press(KEY_UP) == 1) {
        roster_page = roster_page - 1 < 0 ? 1 : roster_page - 1;
        return 1;
    }
    if (poll_key_press(KEY_DOWN) == 1) {
        roster_page = roster_page + 1 > 1 ? 0 : roster_page + 1;
        return 1;
    }
    return 0;
}

// ---- the entry screen template -------------------------------------------------------------

int count_player_entries(const roster_entry_event& event, int value) {
    int count = 0;
    for (int s = 0; s < RUNNER_COUNT; s++)
        if (runners[s].university == player_university && *event.entry_field(s) == value) count++;
    return count;
}

void draw_selected_count(int count) {
    plat_draw_formatted(10, 670, grey(), font_normal, "%d人選択済", count);
}

void show_entry_failure_page(const char* line1, const char* line2) {
    plat_clear_screen();
    if (line1) plat_draw_text(200, 200, line1, grey(), font_normal);
    if (line2) plat_draw_text(200, 300, line2, grey(), font_normal);
    plat_draw_text(200, 400, "Hit Any Key", grey(), font_normal);
    plat_flip_screen();
    plat_wait_key();
}

struct entry_tab {
    const char* text;
    int x, x2;
    int screen;
};

static const entry_tab ENTRY_TABS[] = {
    {"MENU", 0, 32, 0},       {"選手画面", 50, 114, 1}, {"大学画面", 130, 194, 2},
    {"前回大会", 210, 274, 4}, {"記録画面", 290, 354, 5},
};

// The event whose rows draw_entry_cell draws (the row hook takes no event).
static const roster_entry_event* drawn_event = nullptr;

static void draw_entry_cell(int slot, int y) {
    drawn_event->draw_entry_word(y, *drawn_event->entry_field(slot));
}

void draw_roster_entry_screen(const roster_entry_event& event) {
    plat_clear_screen();
    for (const entry_tab& t : ENTRY_TABS) plat_draw_text(t.x, 0, t.text, green(), font_normal);
    draw_roster_row_mode_button();
    if (!event.no_course_or_weather) plat_draw_text(600, 0, "コース紹介", green(), font_normal);
    plat_draw_text(890, 0, "大会へ進む＞＞", green(), font_normal);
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
    drawn_event = &event;
    draw_roster_rows(player_university, {green(), grey()}, draw_entry_cell);
    drawn_event = nullptr;
    if (roster_row_mode == 1) {
        if (event.draw_footer) event.draw_footer();
        else draw_selected_count(count_player_entries(event, event.entered_value));
    }
    plat_flip_screen();
}

static void redraw_and_wait(const roster_entry_event& event) {
    draw_roster_entry_screen(event);
    plat_wait_ms(200);
}

static void set_all_player_entries(const roster_entry_event& event, int value) {
    for (int s = 0; s < RUNNER_COUNT; s++)
        if (runners[s].university == player_university) *event.entry_field(s) = value;
}

// A tab or a name: leave the screen; the turn advance abandons the turn.
static int poll_entry_tabs() {
    for (const entry_tab& t : ENTRY_TABS) {
        if (poll_click(t.x, 0, t.x2, 16) != 1) continue;
        plat_wait_ms(200);
        season_screen = t.screen;
        if (t.screen == 1) university_cursor = runners[selected_runner].university;
        game_mode = 10;
        return 1;
    }
    return 0;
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

int poll_roster_names() {
    for (int place = 0; place < roster_place_count(); place++) {
        const int y = roster_place_text_y(place);
        const int slot = roster_runner_at(place);
        if (slot < 0 || poll_click(70, y, 198, y + 16) != 1) continue;
        selected_runner = slot;
        plat_wait_ms(200);
        season_screen = 1;
        university_cursor = runners[slot].university;
        game_mode = 10;
        return 1;
    }
    return 0;
}

// One pass of the entry loop; answers 1 when the controller must return.
static int entry_pass(const roster_entry_event& event) {
    if (poll_entry_tabs()) return 1;
    if (poll_click(890, 0, 1023, 16) == 1 || poll_key_press(KEY_RETURN) == 1) {
        if (event.proceed_check()) {
            plat_wait_ms(200);
            return 1;
        }
        redraw_and_wait(event);
    }
    if (event.has_all_buttons && poll_click(0, 17, 60, 29) == 1) {
        set_all_player_entries(event, event.entered_value);
        redraw_and_wait(event);
    }
    if (event.has_all_buttons && poll_click(70, 17, 130, 29) == 1) {
        set_all_player_entries(event, event.not_entered_value);
        redraw_and_wait(event);
    }
    if (!event.no_course_or_weather && poll_click(600, 0, 680, 16) == 1) {
        if (event.show_course_page) event.show_course_page();
        redraw_and_wait(event);
    }
    if (poll_roster_view_buttons()) redraw_and_wait(event);
    poll_entry_cells(event);
    if (poll_roster_names()) return 1;
    if (poll_roster_row_mode_button()) redraw_and_wait(event);
    if (poll_roster_page_keys()) redraw_and_wait(event);
    return 0;
}

void run_roster_entry_screen(const roster_entry_event& event) {
    if (event_prepared == 0) {
        if (!event.prepare()) return;
        event_prepared = 1;
    }
    if (holiday_active == 1) return;
    if (event.skip_screen && event.skip_screen()) return;
    draw_roster_entry_screen(event);
    wait_fresh_input();
    if (game_mode == 1) return;
    for (;;) {
        if (entry_pass(event)) return;
        if (!pump_and_sleep()) return;
        if (game_mode == 1) return;
    }
}

bool pay_player_entry_fees(int count, const char* fee_words) {
    university_record& player = universities[player_university];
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
