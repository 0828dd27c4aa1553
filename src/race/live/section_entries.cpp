// The section-entry list (key E): the runners entered for one section with their school year,
// university, best times, ability and trait letters, sortable by four column heads.
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "race/live/live_view.h"
#include "race/live/view_parts.h"
#include "ui/buttons.h"
#include "ui/formats.h"

// Each head's value is stored in entry_list_sort by poll_sort_heads and picks the key in sort_key,
// so the button boxes sit over the columns that draw_entry_row prints at x 150, 260, 360 and 460.
static const screen_button SORT_HEADS[] = {
    {.text = "所属大学", .x = 150, .y = 125, .x2 = 230, .y2 = 141, .value = 0},
    {.text = "5千best", .x = 260, .y = 125, .x2 = 340, .y2 = 141, .value = 1},
    {.text = "1万best", .x = 360, .y = 125, .x2 = 440, .y2 = 141, .value = 2},
    {.text = "ハーフbest", .x = 460, .y = 125, .x2 = 540, .y2 = 141, .value = 3},
};

// One head per entry of the traits array in draw_entry_row, in the same order, printed 20 pixels
// apart from x 596.
static const char* const TRAIT_HEADS[] = {"登", "下", "単", "気", "カ", "風", "暑", "寒", "安", "回"};

// Key 0 orders by university index, not by name; a sort value outside 0..3 gives every runner key
// 0, so only slot order remains.
static double sort_key(const runner_record& r) {
    switch (entry_list_sort) {
    case 0: return r.university;
    case 1: return r.best_5000;
    case 2: return r.best_10000;
    case 3: return r.best_half;
    default: return 0;
    }
}

// The section's runners in runner_order (equal keys in slot order); answers their count.
static int order_section_runners(const race_view& v, int s) {
    int count = 0;
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        const runner_record& r = v.source.runners[slot];
        // Runners of other sections are skipped, so only the first count entries of runner_order
        // are valid.
        if (view_runner_section(v, r) != s) continue;
        runner_order[count] = slot;
        runner_sort_keys[count++] = sort_key(r);
    }
    rank_ascending(runner_order, runner_sort_keys, count);
    return count;
}

static void draw_entry_row(const race_view& v, const runner_record& r, int c) {
    // Rows step 25 pixels from y 150: row 3 sits at y 225.
    const int y = 150 + 25 * c;
    if (c % 2 == 0) plat_draw_box(0, y - 2, 1023, y + 18, stripe_green(), 1);
    // The player's runners get a two-pixel red outline, made of two unfilled boxes one pixel
    // apart.
    if (r.university == player_university) {
        plat_draw_box(0, y - 2, 1023, y + 18, red(), 0);
        plat_draw_box(0, y - 3, 1023, y + 19, red(), 0);
    }
    const unsigned c_grey = grey();
    plat_draw_formatted(2, y, c_grey, font_normal, "%.13s(%d)", r.name, r.grade);
    plat_draw_formatted(150, y, c_grey, font_normal, "%.13s", view_university(v, r.university).name);
    const int bests[] = {r.best_5000, r.best_10000, r.best_half};
    for (int k = 0; k < 3; ++k)
        plat_draw_formatted(260 + 100 * k, y, c_grey, font_normal, "%2d分%02d秒", bests[k] / 60, bests[k] % 60);
    plat_draw_text(560, y, ability_letter(r.speed_grade), c_grey, font_normal);
    plat_draw_text(580, y, ability_letter(r.stamina_grade), c_grey, font_normal);
    const int traits[] = {r.uphill_aptitude, r.downhill_aptitude, r.solo_running, r.willpower, r.charisma,
                          r.wind_resistance, r.heat_resistance, r.cold_resistance, r.stability, r.recovery};
    for (int k = 0; k < 10; ++k) plat_draw_text(600 + 20 * k, y, trait_letter(traits[k]), c_grey, font_normal);
}

static void draw_entry_heads() {
    plat_draw_text(2, 125, "氏名(学年)", grey(), font_normal);
    draw_buttons(SORT_HEADS);
    plat_draw_text(556, 109, "ス", grey(), font_normal);
    plat_draw_text(556, 125, "ピ", grey(), font_normal);
    plat_draw_text(576, 109, "ス", grey(), font_normal);
    plat_draw_text(576, 125, "タ", grey(), font_normal);
    for (int k = 0; k < 10; ++k) plat_draw_text(596 + 20 * k, 125, TRAIT_HEADS[k], grey(), font_normal);
}

static void draw_section_entries(const race_view& v) {
    const int s = entry_list_section;
    // Ordering fills the shared runner_order, which the row loop below reads back by position.
    const int count = order_section_runners(v, s);
    plat_clear_screen();
    for (int c = 0; c < count; ++c) draw_entry_row(v, v.source.runners[runner_order[c]], c);
    const int length = view_section_length(v, s);
    // Section lengths are in tenths of a kilometre: 215 prints as "21.5km", and the section number
    // is shown from 1.
    plat_draw_formatted(300, 2, grey(), font_large, "%d区(%d.%dkm)区間エントリー", s + 1, length / 10, length % 10);
    draw_entry_heads();
    plat_draw_text(0, 728, "←→で表示区間切り替え、Eキーで戻る", grey(), font_normal);
    plat_draw_text(0, 748,
                   "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、寒は寒さ耐性、安は安定感、回は回復力",
                   grey(), font_normal);
    plat_flip_screen();
}

static int poll_sort_heads() {
    const screen_button* head = clicked_button(SORT_HEADS);
    if (!head) return 0;
    // Answering 1 makes run_section_pages redraw at once in the new order.
    entry_list_sort = head->value;
    return 1;
}

void show_section_entries(const race_view& v) {
    // The sort choice and the section live in globals, so both persist to the next time the list
    // is opened.
    run_section_pages(v, KEY_E, &entry_list_section, draw_section_entries, poll_sort_heads);
}
