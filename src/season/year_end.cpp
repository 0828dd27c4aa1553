// The year-end accounts of January 15: subsidies by the New Year ekiden, bonuses, upkeep,
// salaries, the computer universities' renewals and rescue; then the player's account page and
// the finance screen (requests, salary, buying and giving up facilities).
#include "season/year_end.h"

#include <cstdio>

#include "core/palette.h"
#include "core/record_ranges.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"
#include "season/facilities.h"
#include "ui/input.h"
#include "ui/number_entry.h"

// Funds are clamped to plus or minus this bound at the end of every university's settlement. The
// bound lies inside the int32 range, since 2,000,000,000 is below INT32_MAX.
constexpr int64_t FUNDS_LIMIT = 2000000000;
// A computer university whose funds are still below this after its request pools are cashed in
// gets rescued. Funds of -100001 trigger the rescue; funds of exactly -100000 do not.
constexpr int RESCUE_THRESHOLD = -100000;
constexpr int RESCUE_FUNDS = 10000;
// Paid once for each consecutive triple-crown year, so a three-year streak books 300000.
constexpr int TRIPLE_CROWN_BONUS = 100000;

// One entry per university, zeroed at the start of its settlement. Only the player's entry is
// drawn, on the account page.
year_end_account year_end_accounts[UNIVERSITY_COUNT];


// The wait after a year-end message: none during the holiday skip (the message is only drawn).
// False when the window closed, which ends the year end.
static bool message_wait() {
    // During the holiday skip the message has already been drawn but is not waited on, and true
    // lets the settlement go on.
    if (holiday_active == 1) return true;
    return wait_hit_enter_key() != 0;
}

// A message of two large lines and "Hit Enter Key", then the wait.
static bool show_message(const char* first, const char* second) {
    plat_clear_screen();
    plat_draw_text(0, 360, first, grey(), font_large);
    plat_draw_text(0, 400, second, grey(), font_large);
    plat_draw_text(400, 600, "Hit Enter Key", grey(), font_normal);
    plat_flip_screen();
    return message_wait();
}

// saturating_add keeps the sum from wrapping. The range funds may finally hold is enforced by the
// clamp at the end of settle_university.
static void add_funds(university_record& u, int64_t amount) { u.funds = saturating_add(u.funds, amount); }

// The board amount stays at the board limit except for an absent team (a fifth) and the winner
// (double). The alumni amount runs from a third up to ten times the limit. With an alumni limit of
// 4000: rank 0 gives 40000, ranks 1–2 give 12000, ranks 3–4 give 8000, ranks 5–9 give 6000
// ((3*4000)/2), rank 10 or later gives 4000, and an absent team gets 1333.
void new_year_subsidies(int rank, int board_limit, int alumni_limit, int* board, int* alumni) {
    // The limits are widened to 64 bits so that 10 * a cannot overflow before the clamp.
    int64_t b = board_limit, a = alumni_limit;
    int64_t board_amount = b, alumni_amount = a;
    if (rank < 0) {
        board_amount = b / 5;
        alumni_amount = a / 3;
    } else if (rank == 0) {
        board_amount = 2 * b;
        alumni_amount = 10 * a;
    } else if (rank <= 2) {
        alumni_amount = 3 * a;
    } else if (rank <= 4) {
        alumni_amount = 2 * a;
    } else if (rank <= 9) {
        alumni_amount = (3 * a) / 2;
    }
    *board = clamp_to(board_amount, INT32_MIN, INT32_MAX);
    *alumni = clamp_to(alumni_amount, INT32_MIN, INT32_MAX);
}

// Counts back from the latest entry (index 0) while all three histories show rank 0 at the same
// index. It stops at the first year in which any of the three was not won, or after HISTORY_LENGTH
// years. Wins at indexes 0 and 1 with a November third place at index 2 give 2.
int triple_crown_years(const university_record& u) {
    int k = 0;
    while (k < HISTORY_LENGTH && u.new_year_history.rank[k] == 0 && u.october_history.rank[k] == 0 &&
           u.november_history.rank[k] == 0)
        k++;
    return k;
}

static bool book_triple_crown(int i) {
    university_record& u = universities[i];
    int k = triple_crown_years(u);
    // With no streak nothing is booked and no message is shown.
    if (k == 0) return true;
    // The bonus goes both into funds and into other_support, so the account page shows it.
    add_funds(u, (int64_t)TRIPLE_CROWN_BONUS * k);
    year_end_accounts[i].other_support =
        saturating_add(year_end_accounts[i].other_support, (int64_t)TRIPLE_CROWN_BONUS * k);
    char first[64], second[160];
    // %.12s prints at most 12 bytes of the name.
    snprintf(first, sizeof first, "%.12sが", u.name);
    if (k == 1)
        snprintf(second, sizeof second, "三冠達成でビッグなスポンサーが付いてビッグなボーナスが入りました！！");
    else
        snprintf(second, sizeof second,
                 "%d年連続三冠でさらにビッグなスポンサーが付いてビッグなボーナスが入りました！！", k);
    // Shown for every university with a streak, not only the player's, so a computer university's
    // crown also stops on this message.
    return show_message(first, second);
}

// One first-time achievement, described through member pointers so that a single loop checks all
// five the same way.
struct milestone {
    // The university's win or appearance counter; it must be exactly 1 for the milestone to pay.
    int32_t university_record::*count;
    event_history university_record::*history;
    int first_win;      // 1: the milestone is the first win (rank 0); 0: the first appearance
    int bonus;
    const char* line;   // %s: the university's name
};

// Checked in this order, so a first New Year appearance that is also a first win pays both bonuses
// (20000) and shows the player two messages.
static const milestone milestones[] = {
    {&university_record::october_wins, &university_record::october_history, 1, 3000,
     "%sが10月駅伝初優勝でOBも地域も少しざわついています。"},
    {&university_record::november_appearances, &university_record::november_history, 0, 3000,
     "%sが11月駅伝初出場でOBと地域が少しざわついています。"},
    {&university_record::november_wins, &university_record::november_history, 1, 3000,
     "%sが11月駅伝初優勝でOBも地域も少しざわついています。"},
    {&university_record::new_year_appearances, &university_record::new_year_history, 0, 10000,
     "%sが正月駅伝初出場でOBも地域もそりゃ大騒ぎさ！！"},
    {&university_record::new_year_wins, &university_record::new_year_history, 1, 10000,
     "%sが正月駅伝初優勝でOBも地域もそりゃ大騒ぎさ！！"},
};

// Pays when the counter is 1 and the latest history entry shows the achievement: rank 0 for a win,
// any rank of 0 or more for an appearance, since -1 marks absence. A later year whose latest entry
// shows no such win or appearance does not pay again.
static bool milestone_reached(const university_record& u, const milestone& m) {
    int latest = (u.*m.history).rank[0];
    return u.*m.count == 1 && (m.first_win ? latest == 0 : latest >= 0);
}

static bool book_milestones(int i) {
    university_record& u = universities[i];
    for (const milestone& m : milestones) {
        if (!milestone_reached(u, m)) continue;
        add_funds(u, m.bonus);
        year_end_accounts[i].other_support = saturating_add(year_end_accounts[i].other_support, m.bonus);
        // Computer universities are paid without a message.
        if (i != player_university) continue;
        char first[160];
        snprintf(first, sizeof first, m.line, u.name);
        // A closed window ends the loop: the milestones left for this university are not booked,
        // and settle_year_end stops.
        if (!show_message(first, "多額の寄付金が集まりました！！")) return false;
    }
    return true;
}

static void pay_upkeep(int i) {
    int64_t upkeep = 0;
    for (const facility_record& f : facilities)
        if (f.owned[i] == 1) upkeep += f.upkeep;
    add_funds(universities[i], -upkeep);
    // The lower bound -INT32_MAX, rather than INT32_MIN, keeps the negation on the account page
    // from overflowing.
    year_end_accounts[i].upkeep = clamp_to(upkeep, -INT32_MAX, INT32_MAX);
}

static void pay_salary(int i) {
    university_record& u = universities[i];
    // A negative salary (the entry allows down to -5000) adds money instead of taking it.
    add_funds(u, -(int64_t)u.coach_salary);
    year_end_accounts[i].salary = u.coach_salary;
    // Only the player's salary builds up the lifetime income, which is clamped to its low and high
    // bounds.
    if (i == player_university)
        coach_lifetime_income = clamp_to((int64_t)coach_lifetime_income + u.coach_salary,
                                         LIFETIME_INCOME_LOW, LIFETIME_INCOME_HIGH);
}

static bool holding_expired(const facility_record& f, int i) {
    // True once year_acquired + valid_years has reached current_year. A holding acquired in year 3
    // with 5 valid years expires in year 8. The sum is taken in 64 bits.
    return (int64_t)f.year_acquired[i] + f.valid_years - current_year <= 0;
}

// Computer universities keep an expired holding by paying its price again and restarting its term
// from this year. This can push funds below zero, which rescue_if_broke handles next.
static void renew_expired_facilities(int i) {
    for (facility_record& f : facilities) {
        if (f.owned[i] != 1 || !holding_expired(f, i)) continue;
        add_funds(universities[i], -(int64_t)f.price);
        f.year_acquired[i] = current_year;
    }
}

// A computer university in debt empties its request pools; one still deeper than the threshold
// is bailed out.
static bool rescue_if_broke(int i) {
    university_record& u = universities[i];
    // The pools, which this settlement has just refilled, are cashed in before the threshold is
    // tested.
    if (u.funds < 0) {
        add_funds(u, (int64_t)u.board_request_available + u.alumni_request_available);
        u.board_request_available = 0;
        u.alumni_request_available = 0;
    }
    // Funds of -150000 with pools of 20000 each become -110000, still under the threshold, so a
    // rescue follows. With pools of 30000 each they become -90000 and no rescue happens.
    if (u.funds >= RESCUE_THRESHOLD) return true;
    // The funds are overwritten, not added to, so the whole debt is dropped.
    u.funds = RESCUE_FUNDS;
    char first[96];
    snprintf(first, sizeof first, "%.12sは長距離部門の財政状況があまりにひどいので、", u.name);
    return show_message(first, "パーティーを頻繁に開き、キックバックしたお金で補填したようです。");
}

// Settles one university; false when the window closed during one of its messages.
static bool settle_university(int i) {
    university_record& u = universities[i];
    year_end_account& account = year_end_accounts[i];
    // Zeroed first so that no booking from the previous year stays in the account.
    account = {};
    account.balance_before = u.funds;
    // Each year the pools grow by their limits, so any amount not requested carries over. The
    // subsidies that follow are based on the limits, not on the pools.
    u.board_request_available = saturating_add(u.board_request_available, u.board_request_limit);
    u.alumni_request_available = saturating_add(u.alumni_request_available, u.alumni_request_limit);
    // rank[0] is the latest New Year ekiden result.
    new_year_subsidies(u.new_year_history.rank[0], u.board_request_limit, u.alumni_request_limit,
                       &account.board_subsidy, &account.alumni_subsidy);
    add_funds(u, (int64_t)account.board_subsidy + account.alumni_subsidy);
    // Bonuses are booked before upkeep and salary. For computer universities, renewal and rescue
    // come last, so the rescue test sees the whole year's costs.
    if (!book_triple_crown(i)) return false;
    if (!book_milestones(i)) return false;
    pay_upkeep(i);
    pay_salary(i);
    // The player's expired holdings are not renewed. They are dropped after all universities are
    // settled, once upkeep has been paid on them for this year.
    if (i != player_university) {
        renew_expired_facilities(i);
        if (!rescue_if_broke(i)) return false;
    }
    u.funds = clamp_to(u.funds, -FUNDS_LIMIT, FUNDS_LIMIT);
    return true;
}

// The player's holdings are never renewed by themselves: what has run out is dropped.
static void drop_players_expired_facilities() {
    int p = player_university;
    for (facility_record& f : facilities)
        if (f.owned[p] == 1 && (int64_t)f.year_acquired[p] + f.valid_years - current_year < 1)
            f.owned[p] = 0;
}

bool settle_year_end() {
    // Universities are settled in index order. When a message wait fails, the rest of the
    // universities and the dropping of the player's holdings are skipped.
    for (int i = 0; i < UNIVERSITY_COUNT; i++)
        if (!settle_university(i)) {
            game_mode = MODE_QUIT;
            return false;
        }
    drop_players_expired_facilities();
    return true;
}

// The label is drawn at x 300 and the value at x 500, using the given format.
static void draw_account_row(int y, const char* label, int value, const char* format) {
    plat_draw_text(300, y, label, grey(), font_large);
    plat_draw_formatted(500, y, grey(), font_large, format, value);
}

static void draw_account_page() {
    const university_record& u = universities[player_university];
    const year_end_account& a = year_end_accounts[player_university];
    plat_clear_screen();
    plat_draw_formatted(300, 0, grey(), font_large, "%s長距離部門期末処理", u.name);
    // %+d shows the sign. Upkeep and salary are negated, so costs show as minus and a negative
    // salary shows as plus.
    draw_account_row(30, "12月末残高", a.balance_before, "%+d");
    draw_account_row(60, "理事会からの補填", a.board_subsidy, "%+d");
    draw_account_row(90, "OB会からの支援", a.alumni_subsidy, "%+d");
    draw_account_row(120, "その他の支援", a.other_support, "%+d");
    draw_account_row(150, "維持費", -a.upkeep, "%+d");
    draw_account_row(180, "あなたの年収分", -a.salary, "%+d");
    draw_account_row(240, "現残高", u.funds, "%d");
    plat_draw_text(0, 500, "理事会からの補填とOB会からの支援は直近の正月駅伝の成績によって変わってきます。",
                   grey(), font_normal);
    plat_draw_text(0, 550, "その他の支援は…どえらいことを成し遂げると…", grey(), font_normal);
    plat_draw_text(400, 600, "Hit Enter Key", grey(), font_normal);
    plat_flip_screen();
}

void run_year_end_accounts() {
    if (!settle_year_end()) return;
    draw_account_page();
    // During the holiday skip the page is only drawn. The check is repeated after the wait, so the
    // finance screen does not open in that case.
    if (holiday_active == 1) return;
    if (!wait_hit_enter_key()) return;
    if (holiday_active == 1) return;
    run_finance_screen();
}

// ---- the finance screen -------------------------------------------------------------------

void draw_finance_screen() {
    const int p = player_university;
    const university_record& u = universities[p];
    plat_clear_screen();
    plat_draw_text(890, 0, "進む(ENTER)＞＞", green(), font_normal);
    plat_draw_formatted(0, 30, grey(), font_normal, "%sの資金残高 %d", u.name, u.funds);
    plat_draw_text(500, 30, "理事会におねだりをする", green(), font_normal);
    plat_draw_text(750, 30, "OB会におねだりをする", green(), font_normal);
    for (int k = 0; k < FACILITY_ROWS; k++) {
        const facility_record& f = facilities[k];
        // facility_row_clicked uses the same y = 100 + 30k, so clicks line up with these rows; row
        // 2, for example, is at y 160.
        int y = 100 + 30 * k;
        plat_draw_formatted(0, y, green(), font_normal, "%s(価格%d 年維持費%d)", f.name, f.price, f.upkeep);
        // Only owned rows get the remaining years and the give-up button at x 700, which matches
        // the owned_only test.
        if (f.owned[p] != 1) continue;
        plat_draw_formatted(500, y, grey(), font_normal, "保有中(あと%d年)", facility_remaining_years(p, k));
        plat_draw_text(700, y, "手放す", green(), font_normal);
    }
    plat_draw_text(0, 500, "年収変更", green(), font_normal);
    plat_flip_screen();
}

static void redraw_and_pause() {
    draw_finance_screen();
    plat_wait_ms(200);
}

// Waits, pumping, while cond() holds; false when the window closed (game_mode is then 1).
template <typename Cond>
static bool wait_while(Cond cond) {
    while (cond())
        if (!pump_and_sleep()) return false;
    return true;
}

// The first wait is for a fresh Enter press and the second is for its release. This way the Enter
// that confirms an entry is not read again by finance_pass, where Enter leaves the screen.
static bool wait_enter_pressed_and_released() {
    return wait_while([] { return poll_key_down(KEY_RETURN) != 1; }) &&
           wait_while([] { return plat_key_down(KEY_RETURN) == 1; });
}

// Pairs the university's available-amount member with the global running total it feeds, plus the
// message shown when nothing is left.
struct request_pool {
    int32_t university_record::*available;
    int32_t* total;
    const char* refusal;
};

static void run_request(const request_pool& pool) {
    university_record& u = universities[player_university];
    // With 5000 available, entering 1200 adds 1200 to funds, leaves 3800 available and adds 1200
    // to the total.
    int available = u.*pool.available;
    if (available < 1) {
        plat_clear_screen();
        plat_draw_text(0, 200, pool.refusal, grey(), font_normal);
        plat_flip_screen();
        if (!wait_hit_enter_key()) return;
        redraw_and_pause();
        return;
    }
    plat_clear_screen();
    plat_draw_formatted(0, 200, grey(), font_normal, "いくらおねだりしますか？。（1～%d）（ESCキーでキャンセル）",
                        available);
    plat_flip_screen();
    int n;
    // The amount is limited to 1 through available. A cancelled entry returns here and changes
    // nothing.
    if (!input_number_in_range(100, 230, available, 1, 1, &n)) {
        redraw_and_pause();
        return;
    }
    // If the window closes here, nothing is booked.
    if (!wait_enter_pressed_and_released()) return;
    add_funds(u, n);
    u.*pool.available -= n;
    *pool.total = clamp_to((int64_t)*pool.total + n, INT32_MIN, REQUEST_TOTAL_CAP);
    redraw_and_pause();
}

static void run_salary_change() {
    university_record& u = universities[player_university];
    plat_clear_screen();
    plat_draw_formatted(0, 200, grey(), font_normal,
                        "現在の年収は%d万円ですが、何万円にしますか？。（-5000～1000000）（ESCキーでキャンセル）",
                        u.coach_salary);
    plat_flip_screen();
    int salary;
    if (!input_number_in_range(100, 230, 1000000, -5000, 1, &salary)) {
        redraw_and_pause();
        return;
    }
    if (!wait_enter_pressed_and_released()) return;
    // The new salary is first charged by pay_salary at the next year end.
    u.coach_salary = salary;
    redraw_and_pause();
}

// Rows are tested from the top, and the first clicked row is returned. Each hit box is 16 pixels
// tall, the height of one text line. With owned_only, rows that are not owned are skipped, so the
// give-up area of such a row does nothing.
static bool facility_row_clicked(int x1, int x2, bool owned_only, int* row) {
    for (int k = 0; k < FACILITY_ROWS; k++) {
        int y = 100 + 30 * k;
        if (owned_only && facilities[k].owned[player_university] != 1) continue;
        if (poll_click(x1, y, x2, y + 16) == 1) {
            *row = k;
            return true;
        }
    }
    return false;
}

// One pass of the finance loop; false when the screen ends.
static bool finance_pass() {
    // Built once; the pointers refer to globals, which stay valid.
    static const request_pool board = {&university_record::board_request_available, &board_request_total,
                                       "理事会は資金繰りが厳しいとのことです。Hit Enter Key"};
    static const request_pool alumni = {&university_record::alumni_request_available, &alumni_request_total,
                                        "OB会は資金繰りが厳しいとのことです。Hit Enter Key"};
    if (game_mode == MODE_QUIT) return false;
    // The "proceed" button at the top right leaves the screen.
    if (poll_click(890, 0, 1023, 16) == 1) {
        plat_wait_ms(200);
        return false;
    }
    if (poll_key_down(KEY_RETURN) == 1) {
        // Waits for Enter's release so it does not carry into the next screen. The pause only
        // follows when the window is still open.
        if (wait_while([] { return plat_key_down(KEY_RETURN) == 1; })) plat_wait_ms(200);
        return false;
    }
    // Every control is polled in the same pass, so more than one action can run before the pass
    // ends.
    if (poll_click(500, 30, 692, 46) == 1) run_request(board);
    if (poll_click(750, 30, 942, 46) == 1) run_request(alumni);
    if (poll_click(0, 500, 80, 516) == 1) run_salary_change();
    int row;
    if (facility_row_clicked(0, 480, false, &row)) {
        buy_facility(row);
        redraw_and_pause();
    }
    if (facility_row_clicked(700, 796, true, &row)) {
        give_up_facility(row);
        redraw_and_pause();
    }
    // The pump at the end of each pass returns false once the window has closed, which ends the
    // loop.
    return pump_and_sleep() != 0;
}

void run_finance_screen() {
    draw_finance_screen();
    if (!wait_fresh_input()) return;
    while (finance_pass()) {
    }
}
