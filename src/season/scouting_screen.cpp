/*
 * Runs the spring's last-chance scouting page. Every draw re-sorts all runners into runner_order
 * by the selected head. A click is therefore read as page × 20 + row through that fresh order, and
 * so are the odds. A negotiation spends one use and NEGOTIATION_COST of funds before its draw. A
 * win swaps the target with the player's fastest unwon first-year, so every university keeps ten.
 * scout_negotiated and scout_attempts are per slot and are cleared only by clear_scouting_records.
 */
#include "season/scouting_screen.h"

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/runner_potentials.h"
#include "core/state.h"
#include "plat.h"
#include "season/spring_turnover.h"
#include "ui/input.h"

int32_t scout_negotiated[RUNNER_COUNT];
int32_t scout_attempts[RUNNER_COUNT];
int32_t scout_negotiations_used;
int32_t scout_negotiations_total;
int32_t scouting_page;
int32_t scouting_sort_key;

constexpr int PAGE_COUNT = 20;
constexpr int ROWS_PER_PAGE = 20;


// Row 0 stands at y 150 and row 19 at 625. The click test in the loop uses the same rows.
static int row_y(int k) { return 150 + 25 * k; }

// Any index outside 0 to 5 shows grade_letters[5].
static const char* letter(int index) { return grade_letters[index >= 0 && index < 6 ? index : 5]; }

void clear_scouting_records() {
    for (int s = 0; s < RUNNER_COUNT; s++) {
        scout_attempts[s] = 0;
        scout_negotiated[s] = 0;
    }
}

static bool player_has_scout() {
    return facilities[SCOUT_FACILITY_ROW].owned[player_university] == 1;
}

static int negotiations_left() { return scout_negotiations_total - scout_negotiations_used; }

// ---- odds -------------------------------------------------------------------------------

// Attractions below zero weigh nothing.
static int64_t weight_of(int university) {
    int a = university_attraction[university];
    return a > 0 ? a : 0;
}

// position is a place in the current runner_order, so the odds follow the selected sort. The
// rival's weight is scaled by (400 - position) / 40. That is 10 at position 0, 9 at position 39
// and 0 at 399. Places beyond 400 are clamped to 0. A rival attraction of 50 at position 0 weighs
// 500.
scouting_odds odds_at_position(int position) {
    int s = runner_order[position];
    scouting_odds odds = {weight_of(player_university), 0};
    int rival = runners[s].university;
    if (rival != player_university) {
        int factor = (FRESHMAN_COUNT - position) / 40;
        if (factor < 0) factor = 0;
        odds.rival_weight = factor * weight_of(rival);
    }
    return odds;
}

int64_t odds_percent(const scouting_odds& odds) {
    int64_t sum = odds.player_weight + odds.rival_weight;
    // Player 100 against rival 500 gives 10000 / 600 = 16, truncated.
    return sum > 0 ? 100 * odds.player_weight / sum : 100;
}

// ---- the page ---------------------------------------------------------------------------

struct sort_head {
    const char* top;    // nullptr: one line only
    const char* label;
    int x, y1, y2;      // the label stands at (x, 125); the click rectangle is x..x+width
    int width;
};

// The index is the sort key: 0 is entrance time, 1 speed, 2 stamina, and 3 to 12 the traits in
// trait_value's order. The two-line heads still take clicks from y 109, the top character's line.
static const sort_head SORT_HEADS[13] = {
    {nullptr, "持ちタイム", 110, 125, 141, 80},
    {"ス", "ピ", 196, 109, 141, 16},
    {"ス", "タ", 216, 109, 141, 16},
    {nullptr, "登", 236, 125, 141, 16}, {nullptr, "下", 256, 125, 141, 16},
    {nullptr, "単", 276, 125, 141, 16}, {nullptr, "気", 296, 125, 141, 16},
    {nullptr, "カ", 316, 125, 141, 16}, {nullptr, "風", 336, 125, 141, 16},
    {nullptr, "暑", 356, 125, 141, 16}, {nullptr, "寒", 376, 125, 141, 16},
    {nullptr, "安", 396, 125, 141, 16}, {nullptr, "回", 416, 125, 141, 16},
};

// The ten traits in the order of the column heads.
static int trait_value(const runner_record& r, int i) {
    const int32_t values[10] = {r.uphill_aptitude, r.downhill_aptitude, r.solo_running,
                                r.willpower,       r.charisma,          r.wind_resistance,
                                r.heat_resistance, r.cold_resistance,   r.stability,
                                r.recovery};
    return values[i];
}

static double sort_value(const runner_record& r, int key) {
    // Every non-first-year gets the same key, NO_TIME. The twenty pages show only positions 0 to
    // 399, one per new student.
    if (r.grade != 1) return NO_TIME;
    if (key == 0) return r.entrance_5000;
    if (key == 1) return r.speed_grade;
    if (key == 2) return r.stamina_grade;
    // The traits compare by their six-step letter index, not by their raw values, as the page's
    // footnote says.
    return trait_letter_index(trait_value(r, key - 3));
}

static void sort_candidates() {
    // A stored key outside 0 to 12 sorts by entrance time.
    int key = scouting_sort_key >= 0 && scouting_sort_key <= 12 ? scouting_sort_key : 0;
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_order[s] = s;
        runner_sort_keys[s] = sort_value(runners[s], key);
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
}

static void draw_fixed_texts() {
    plat_draw_text(890, 0, "進む(ENTER)＞＞", green(), font_normal);
    plat_draw_text(0, 0, "来月大学に入学する選手を獲得する最終チャンスが巡ってきました。", grey(),
                   font_normal);
    plat_draw_text(0, 20, "交渉1回につき旅費等で経費が5掛かります。", grey(), font_normal);
    plat_draw_text(0, 40,
                   player_has_scout() ? "スカウトを雇っているので最大5回まで交渉ができます。"
                                      : "スカウトを雇っていないので最大3回だけ交渉ができます。",
                   grey(), font_normal);
    plat_draw_formatted(0, 80, grey(), font_normal, "資金残高 %d",
                        universities[player_university].funds);
    plat_draw_formatted(300, 80, grey(), font_normal, "資金に余裕があればあと%d回交渉できます。",
                        negotiations_left());
    plat_draw_formatted(2, 125, grey(), font_normal, "%2d頁目/20頁", scouting_page + 1);
    plat_draw_text(600, 125, "興味を示している大学", grey(), font_normal);
    plat_draw_text(440, 125, "確率", grey(), font_normal);
    for (const sort_head& h : SORT_HEADS) {
        if (h.top) plat_draw_text(h.x, 109, h.top, green(), font_normal);
        plat_draw_text(h.x, 125, h.label, green(), font_normal);
    }
    plat_draw_text(0, 708, "↑↓でページ切り替え", grey(), font_normal);
    plat_draw_text(0, 728,
                   "※単は単独走、気は気の強さ、カリはカリスマ性、風は風耐性、暑は暑さ耐性、"
                   "寒は寒さ耐性、安は安定感、回は回復力",
                   grey(), font_normal);
    plat_draw_text(0, 748,
                   "※能力値による並べ替えはあくまで6段階での並べ替えであって、"
                   "内部で持っている数値での厳密な並べ替えではありません",
                   grey(), font_normal);
}

static void draw_candidate_row(int k) {
    int y = row_y(k);
    // Page 3, row 5 reads position 65.
    int position = ROWS_PER_PAGE * scouting_page + k;
    int s = runner_order[position];
    const runner_record& r = runners[s];
    if (k % 2 == 0) plat_draw_box(0, y - 2, 1023, y + 18, stripe_green(), 1);
    plat_draw_text(2, y, r.name, grey(), font_normal);
    plat_draw_formatted(115, y, grey(), font_normal, "%2d分%02d秒", r.entrance_5000 / 60,
                        r.entrance_5000 % 60);
    plat_draw_text(200, y, letter(r.speed_grade), grey(), font_normal);
    plat_draw_text(220, y, letter(r.stamina_grade), grey(), font_normal);
    for (int i = 0; i < 10; i++)
        plat_draw_text(240 + 20 * i, y, letter(trait_letter_index(trait_value(r, i))),
                       grey(), font_normal);
    // Rivals' students and the ones already won show their university. The player's own unwon
    // students show none.
    if (r.university != player_university || scout_negotiated[s] == 1)
        plat_draw_text(600, y, universities[r.university].name, grey(), font_normal);
    int64_t c = odds_percent(odds_at_position(position));
    // A share truncated to 0 is shown as 1％未, that is under 1%.
    if (c >= 1)
        plat_draw_formatted(440, y, grey(), font_normal, "%lld％", (long long)c);
    else
        plat_draw_formatted(440, y, grey(), font_normal, "%lld％未", (long long)(c + 1));
    if (scout_negotiated[s] == 1)
        plat_draw_text(500, y, "獲得済", red(), font_normal);
    else
        plat_draw_text(500, y, "交渉する", green(), font_normal);
}

void draw_last_chance_scouting() {
    // Sorting before drawing keeps runner_order matched to the rows the loop's clicks index.
    sort_candidates();
    plat_clear_screen();
    draw_fixed_texts();
    for (int k = 0; k < ROWS_PER_PAGE; k++) draw_candidate_row(k);
    plat_flip_screen();
}

// ---- negotiation ------------------------------------------------------------------------

// A message in grey at (x, y) on a cleared screen, then a key and Enter.
static bool show_message(int x, int y, const char* text) {
    plat_clear_screen();
    plat_draw_text(x, y, text, grey(), font_normal);
    plat_flip_screen();
    // Only an answer of 1 counts as success. Callers take false as the window having closed.
    return wait_hit_enter_key() == 1;
}

static void draw_negotiation_page(int s, const scouting_odds& odds) {
    plat_clear_screen();
    plat_draw_formatted(0, 100, grey(), font_normal, "交渉しようとしている人物は　%s",
                        runners[s].name);
    plat_draw_formatted(0, 150, grey(), font_normal, "交渉回数　%d回目", scout_attempts[s] + 1);
    int64_t c = odds_percent(odds);
    if (c >= 1)
        plat_draw_formatted(0, 200, grey(), font_normal, "交渉成功確率　%lld％", (long long)c);
    else
        plat_draw_formatted(0, 200, grey(), font_normal, "交渉成功確率　%lld％未満",
                            (long long)(c + 1));
    plat_draw_text(300, 300, "交渉する", green(), font_normal);
    plat_draw_text(600, 300, "やっぱりやめる", green(), font_normal);
    plat_flip_screen();
}

// The player's fastest new student (by entrance time) not won this spring.
static int player_student_to_give() {
    // freshman_order is the entrance-time order from the allocation. The student just won is
    // already marked, so he is never handed back.
    for (int i = 0; i < RUNNER_COUNT; i++) {
        int c = freshman_order[i];
        if (runners[c].grade == 1 && runners[c].university == player_university &&
            scout_negotiated[c] != 1)
            return c;
    }
    return -1;
}

// Answers false when the window closed.
static bool win_student(int s) {
    int rival = runners[s].university;
    if (rival != player_university) {
        int given = player_student_to_give();
        // Without a student to give, there is no swap, no mark and no message, and the spent use
        // and funds stay spent.
        if (given < 0) return true;   // nobody to exchange: the student stays where he is
        // Swapping the two students keeps both universities at ten first-years.
        runners[given].university = rival;
        runners[s].university = player_university;
    }
    scout_negotiated[s] = 1;
    return show_message(200, 300, "おめでとうございます！！交渉成功です！！(Hit Enter Key)");
}

static bool try_negotiation(int s, const scouting_odds& odds) {
    // The use and the cost are charged before the draw, so a failed attempt costs the same as a
    // won one.
    scout_attempts[s] += 1;
    scout_negotiations_used += 1;
    universities[player_university].funds -= NEGOTIATION_COST;
    int64_t sum = odds.player_weight + odds.rival_weight;
    // The draw is from 0 to R + S - 1 and wins from S upward, a chance of R in R + S. R = 100 and
    // S = 500 win on 500 to 599. When S is 0, or both weights are 0 so that a single draw of 0 is
    // made, the negotiation always wins.
    if (random_below(sum > 0 ? sum : 1) >= odds.rival_weight) return win_student(s);
    return show_message(200, 300, "残念ながら交渉は成功しませんでした。(Hit Enter Key)");
}

// The negotiation page's loop; answers false when the window closed.
static bool negotiation_page(int s, const scouting_odds& odds) {
    draw_negotiation_page(s, odds);
    for (;;) {
        // やっぱりやめる is tested before 交渉する, and either click ends the page.
        if (poll_click(600, 300, 728, 316)) {
            plat_wait_ms(200);
            return true;
        }
        if (poll_click(300, 300, 380, 316)) {
            plat_wait_ms(200);
            return try_negotiation(s, odds);
        }
        if (!pump_and_sleep()) return false;
    }
}

static bool negotiate(int position) {
    int s = runner_order[position];
    // A click on a row that is not a first-year, or is already won, does nothing. Funds are
    // checked before the remaining count.
    if (runners[s].grade != 1 || scout_negotiated[s] == 1) return true;
    if (universities[player_university].funds < NEGOTIATION_COST)
        return show_message(300, 300, "資金不足です(Hit Enter Key)");
    if (negotiations_left() < 1)
        return show_message(300, 300, "これ以上は交渉できません。(Hit Enter Key)");
    return negotiation_page(s, odds_at_position(position));
}

// ---- end of scouting --------------------------------------------------------------------

enum end_answer { END_YES, END_NO, END_CLOSED };

static end_answer confirm_end() {
    // When no further negotiation is possible, the page ends without asking.
    if (negotiations_left() < 1 || universities[player_university].funds < NEGOTIATION_COST)
        return END_YES;
    plat_clear_screen();
    plat_draw_text(100, 100, "まだ交渉回数が残っていますが本当にスカウトを終了してよろしいですか？",
                   grey(), font_normal);
    plat_draw_text(400, 200, "はい(ENTER)", green(), font_normal);
    plat_draw_text(400, 400, "いいえ", green(), font_normal);
    plat_flip_screen();
    for (;;) {
        if (poll_click(400, 200, 496, 216) || poll_key_press(KEY_RETURN)) {
            plat_wait_ms(200);
            return END_YES;
        }
        if (poll_click(400, 400, 528, 416)) {
            plat_wait_ms(200);
            return END_NO;
        }
        if (!pump_and_sleep()) return END_CLOSED;
    }
}

bool run_last_chance_scouting() {
    // The counts restart at every call. The page and the sort key carry over from the last spring,
    // and the page is reset only when out of range.
    scout_negotiations_used = 0;
    scout_negotiations_total = player_has_scout() ? 5 : 3;
    if (scouting_page < 0 || scouting_page >= PAGE_COUNT) scouting_page = 0;
    draw_last_chance_scouting();
    if (!wait_fresh_input()) return false;
    for (;;) {
        if (quit_requested()) return false;
        if (poll_click(890, 0, 1023, 16) || poll_key_press(KEY_RETURN)) {
            plat_wait_ms(200);
            end_answer a = confirm_end();
            // Even after a yes, a pending quit answers false.
            if (a == END_YES) return !quit_requested();
            if (a == END_CLOSED) return false;
            draw_last_chance_scouting();
        }
        // Each row's 交渉する button spans x 500 to 580. Its position is taken from the page shown
        // when it was clicked.
        for (int k = 0; k < ROWS_PER_PAGE; k++) {
            if (!poll_click(500, row_y(k), 580, row_y(k) + 16)) continue;
            plat_wait_ms(200);
            if (!negotiate(ROWS_PER_PAGE * scouting_page + k)) return false;
            draw_last_chance_scouting();
        }
        if (poll_key_press(KEY_UP)) {
            // Paging wraps both ways: up from page 0 goes to page 19, and down from 19 goes to 0.
            scouting_page = scouting_page == 0 ? PAGE_COUNT - 1 : scouting_page - 1;
            draw_last_chance_scouting();
            plat_wait_ms(200);
        }
        if (poll_key_press(KEY_DOWN)) {
            scouting_page = scouting_page == PAGE_COUNT - 1 ? 0 : scouting_page + 1;
            draw_last_chance_scouting();
            plat_wait_ms(200);
        }
        // A head click keeps the page but redraws it with the new order.
        for (int key = 0; key < 13; key++) {
            const sort_head& h = SORT_HEADS[key];
            if (!poll_click(h.x, h.y1, h.x + h.width, h.y2)) continue;
            scouting_sort_key = key;
            draw_last_chance_scouting();
            plat_wait_ms(200);
        }
        if (!pump_and_sleep()) return false;
    }
}
