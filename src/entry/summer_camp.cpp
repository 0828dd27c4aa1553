// The summer camp: the days and participants of the player's camp, chosen on the entry roster.
// Nothing is paid here; the camp itself runs in the turn advance.
#include "entry/summer_camp.h"

#include <cstdio>

#include "core/palette.h"
#include "core/state.h"
#include "entry/roster_template.h"
#include "plat.h"
#include "season/facilities.h"
#include "ui/input.h"
#include "ui/message_page.h"
#include "ui/number_entry.h"


int camp_days_limit(int university) {
    return owns_facility(university, FACILITY_CAMP_LODGE) ? 40 : 30;
}

// Asks the player's days (no Esc) and takes them once Enter is let go; false when the window
// closed.
static bool ask_player_camp_days() {
    university_record& p = universities[player_university];
    int limit = camp_days_limit(player_university);
    plat_clear_screen();
    plat_draw_formatted(0, 200, grey(), font_normal, "夏合宿の日数を決めてください（0～%d）", limit);
    plat_draw_text(0, 230, "後ほど参加者を決定しますが、人数×日数分の費用が必要です。", grey(), font_normal);
    plat_draw_formatted(0, 260, grey(), font_normal, "現在の資金残高は %d です。", p.funds);
    plat_flip_screen();
    int days;
    if (!input_number_in_range(100, 290, limit, 0, 0, &days)) {
        game_mode = MODE_QUIT;   // with no Esc, only the end of the program gets here
        return false;
    }
    while (poll_key_down(KEY_RETURN) != 1)
        if (!pump_and_sleep()) return false;
    while (plat_key_down(KEY_RETURN) == 1)
        if (!pump_and_sleep()) return false;
    p.camp_days = days;
    return true;
}

bool prepare_summer_camp() {
    for (int u = 0; u < UNIVERSITY_COUNT; u++) universities[u].camp_days = camp_days_limit(u);
    if (holiday_active != 1 && !ask_player_camp_days()) return false;
    for (runner_record& r : runners) r.camp_entry = r.university == player_university ? 0 : 1;
    event_prepared = 1;
    return true;
}

static void show_camp_refusal(const char* first, const char* second) {
    show_message_page({{200, 200, first}, {0, 300, second}, {200, 400, "Hit Any Key"}}, WAIT_KEY);
}

static int player_participants(bool injured_only) {
    int n = 0;
    for (const runner_record& r : runners)
        if (r.university == player_university && r.camp_entry == 1 && (!injured_only || r.injured == 1)) n++;
    return n;
}

static void draw_confirmation(int n, int days) {
    plat_clear_screen();
    plat_draw_formatted(100, 100, grey(), font_normal, "%d人が%d日間の合宿に参加することでよろしいでしょうか？", n, days);
    plat_draw_text(400, 200, "はい(ENTER)", green(), font_normal);
    plat_draw_text(400, 400, "いいえ", green(), font_normal);
    plat_flip_screen();
}

// 1 confirmed, 0 the days asked again, -1 window closed.
static int run_confirmation(int n, int days) {
    draw_confirmation(n, days);
    for (;;) {
        if (poll_click(400, 200, 496, 216) == 1 || poll_key_press(KEY_RETURN) == 1) return 1;
        if (poll_click(400, 400, 528, 416) == 1) return ask_player_camp_days() ? 0 : -1;
        if (!pump_and_sleep()) return -1;
    }
}

int summer_camp_proceed_check() {
    if (player_participants(true) > 0) {
        show_camp_refusal("怪我をしている選手は参加できません。", nullptr);
        return 0;
    }
    const university_record& p = universities[player_university];
    int n = player_participants(false);
    int64_t cost = (int64_t)n * p.camp_days;
    if (cost > 0 && p.funds < cost) {
        char line[160];
        snprintf(line, sizeof line, "資金残高%dに対して%d人×%d日=%lldの費用になっています。", p.funds, n,
                 p.camp_days, (long long)cost);
        show_camp_refusal("資金残高不足です。", line);
        return 0;
    }
    return run_confirmation(n, p.camp_days);
}

// ---- the screen: the roster template with the camp's hooks -----------------------------

static int prepare() { return prepare_summer_camp() ? 1 : 0; }
static int* entry_field(int slot) { return &runners[slot].camp_entry; }
static int lowest_entry() { return 0; }
static int highest_entry() { return 1; }
static void draw_entry_word(int y, int value) {
    plat_draw_text(2, y, value == 1 ? "参加" : "不参加", green(), font_normal);
}
// In the 40-row mode the count stands where the events have their title.
static void draw_count() {
    if (roster_row_mode == 0)
        plat_draw_formatted(0, 30, grey(), font_normal, "夏合宿参加申込%d人", player_participants(false));
}
static int proceed_check() { return summer_camp_proceed_check() == 1 ? 1 : 0; }

static const roster_entry_event camp_screen = {
    .prepare = prepare,
    .draw_title = draw_count,
    .entry_field = entry_field,
    .entry_lowest = lowest_entry,
    .entry_highest = highest_entry,
    .draw_entry_word = draw_entry_word,
    .has_all_buttons = 1,
    .entered_value = 1,
    .proceed_check = proceed_check,
    .all_in_text = "全て参加",
    .all_out_text = "全て不参加",
    .no_course_or_weather = 1,
};

void run_summer_camp() { run_roster_entry_screen(camp_screen); }
void draw_camp_list() { draw_roster_entry_screen(camp_screen); }
