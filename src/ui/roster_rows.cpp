// The roster of one university as every roster list shows it: order, rows, heads and polls.
#include "ui/roster_rows.h"

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "plat.h"
#include "ui/buttons.h"
#include "ui/formats.h"
#include "ui/input.h"

// Grey marks the active choice, green the choices still clickable.
static unsigned choice_colour(int is_current) { return is_current ? grey() : green(); }

// The ten trait heads, also the letters of the special trainings 1 to 10.
static const char* const TRAIT_HEADS[10] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

// ---- order and rows ------------------------------------------------------------------------

double roster_sort_value(int slot) {
    const runner_record& r = runners[slot];
    // View 0 picks best times and any other view picks recent ones; uphill and downhill have only
    // recent values.
    const bool best = roster_time_view == 0;
    switch (roster_sort_key) {
    case 0: return best ? r.best_half : r.recent_half;
    case 1: return best ? r.best_10000 : r.recent_10000;
    case 2: return best ? r.best_5000 : r.recent_5000;
    case 3: return r.recent_uphill_5000;
    case 4: return r.recent_downhill_5000;
    // The sort is ascending, so 4 - grade puts fourth-years first: grade 4 keys 0 and grade 1 keys
    // 3.
    case 5: return 4 - r.grade;
    case 6: return r.speed_grade;
    case 7: return r.stamina_grade;
    // An unknown key gives every runner 0, so the order falls back to slot order.
    default: return 0;
    }
}

void sort_runners_for_roster() {
    for (int s = 0; s < RUNNER_COUNT; s++) {
        // Keys are recomputed for every slot on each call, so a changed sort key or view takes
        // effect on the next build.
        runner_order[s] = s;
        runner_sort_keys[s] = roster_sort_value(s);
    }
    // The whole field is ordered, not one university; the caller filters afterwards.
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
}

int build_roster_rows(int university) {
    sort_runners_for_roster();
    // Places left at -1 are passed on by roster_runner_at, and every drawer and poller skips them.
    for (int& row : roster_rows) row = -1;
    // Page 0 of 20-row mode needs only 20 entries, but page 1 reads indices 20 to 39, so every
    // other case fills up to 40.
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
    // Rows are 30 px apart in 20-row mode and 18 px apart otherwise; place 2 tops at 109 or at 85.
    return roster_row_mode == 1 ? 49 + 30 * place : 49 + 18 * place;
}

int roster_place_text_y(int place) { return roster_place_top(place) + 1; }

int roster_runner_at(int place) {
    // In 20-row mode, page 1 shifts by 20: place 5 reads roster_rows[25].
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

// best or recent times; tested before the sort buttons.
static const screen_button TIME_VIEW_BUTTONS[] = {
    {"best表示", 380, 15, 444, 30, nullptr, 0, nullptr, true},
    {"直近表示", 530, 15, 594, 30, nullptr, 1, nullptr, true},
};

void draw_roster_heads() {
    for (const sort_button& b : SORT_BUTTONS) {
        // The same button shows its best text or its 直近 text, depending on the time view.
        const char* text = roster_time_view == 1 ? b.recent_text : b.best_text;
        plat_draw_text(b.x, b.y, text, choice_colour(roster_sort_key == b.key),
                       b.small ? font_small : font_normal);
    }
    plat_draw_text(220, 17, "疲労", grey(), font_small);
    plat_draw_text(260, 17, "調子", grey(), font_small);
    // A view button is grey when it is the current view.
    for (const screen_button& b : TIME_VIEW_BUTTONS) draw_button(b, choice_colour(roster_time_view == b.value));
    // The heads start at x 336 and are spaced 20 px apart, each just left of its row letters at
    // 340 + 20 i.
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
        // Even places get a filled green stripe, and every place gets an outline 18 px tall.
        if (place % 2 == 0) plat_draw_box(0, y, 1023, y + 17, stripe_green(), 1);
        plat_draw_box(0, y, 1023, y + 17, line_grey(), 0);
    }
}

static const char* training_text(int slot) {
    const int special = special_training[slot];
    // A special training from 1 to 10 shows its trait head; otherwise the training target shows,
    // and any target besides the two track ones reads 23k.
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
    // The yellow box is drawn after fatigue and condition, so an injury hides both cells behind
    // red text.
    if (r.injured == 1) {
        plat_draw_box(220, y, 299, y + 17, yellow(), 1);
        plat_draw_text(220, y, "怪我", red(), font_normal);
    }
    plat_draw_text(300, y, training_text(slot), style.training_colour, font_normal);
    // These are in the same order as TRAIT_HEADS, so letter i of the row sits under head i.
    const int traits[10] = {r.uphill_aptitude, r.downhill_aptitude, r.solo_running,
                            r.willpower,       r.charisma,          r.wind_resistance,
                            r.heat_resistance, r.cold_resistance,   r.stability,
                            r.recovery};
    for (int i = 0; i < 10; i++) plat_draw_text(340 + 20 * i, y, trait_letter(traits[i]), grey(), font_normal);
    // Only the half, 10000 and 5000 columns follow the view; uphill and downhill always show
    // recent times.
    draw_minutes_seconds(580, y, grey(), font_normal, best ? r.best_half : r.recent_half);
    draw_minutes_seconds(670, y, grey(), font_normal, best ? r.best_10000 : r.recent_10000);
    draw_minutes_seconds(760, y, grey(), font_normal, best ? r.best_5000 : r.recent_5000);
    draw_minutes_seconds(850, y, grey(), font_normal, r.recent_uphill_5000);
    draw_minutes_seconds(940, y, grey(), font_normal, r.recent_downhill_5000);
}

void draw_roster_rows(int university, const roster_row_style& style,
                      void (*row_hook)(int slot, int y)) {
    // The rows are rebuilt on every draw, so they follow the current sort, view, mode and page.
    build_roster_rows(university);
    for (int place = 0; place < roster_place_count(); place++) {
        const int slot = roster_runner_at(place);
        if (slot < 0) continue;
        const int y = roster_place_text_y(place);
        // The hook runs before the row's own text is drawn.
        if (row_hook) row_hook(slot, y);
        draw_roster_row(slot, y, style);
    }
}

// ---- polling pieces ------------------------------------------------------------------------

int poll_roster_view_buttons() {
    // The view buttons are tested before any sort button; the first hit wins, so at most one
    // setting changes per call.
    if (const screen_button* b = clicked_button(TIME_VIEW_BUTTONS)) {
        roster_time_view = b->value;
        return 1;
    }
    for (const sort_button& b : SORT_BUTTONS) {
        // The hit area is the button's whole rectangle from the table, not the width of its drawn
        // text.
        if (poll_click(b.x, b.y, b.x2, b.y2) == 1) {
            roster_sort_key = b.key;
            return 1;
        }
    }
    return 0;
}

int poll_roster_row_mode_button() {
    // The hit area 435 to 531 covers the mode text drawn at (435, 0).
    if (poll_click(435, 0, 531, 16) != 1) return 0;
    // Flips between 1 and 0 and leaves roster_page as it was.
    roster_row_mode = 1 - roster_row_mode;
    return 1;
}

int poll_roster_page_keys() {
    if (roster_row_mode != 1) return 0;
    if (poll_key_press(KEY_UP) == 1) {
        // With two pages, Up from page 0 wraps to 1 and Down from page 1 wraps to 0, so each key
        // simply toggles the page.
        roster_page = roster_page - 1 < 0 ? 1 : roster_page - 1;
        return 1;
    }
    if (poll_key_press(KEY_DOWN) == 1) {
        roster_page = roster_page + 1 > 1 ? 0 : roster_page + 1;
        return 1;
    }
    return 0;
}

int poll_roster_names() {
    for (int place = 0; place < roster_place_count(); place++) {
        const int y = roster_place_text_y(place);
        const int slot = roster_runner_at(place);
        // The hit area is the name column, 128 px wide and 16 px tall from the text line; empty
        // places are skipped.
        if (slot < 0 || poll_click(70, y, 198, y + 16) != 1) continue;
        selected_runner = slot;
        plat_wait_ms(200);
        season_screen = SCREEN_PLAYER;
        // university_cursor follows the runner, so the player screen opens on his university.
        university_cursor = runners[slot].university;
        game_mode = MODE_SEASON;
        return 1;
    }
    return 0;
}
