// The meets' entries: the rule enters the rested, healthy runners of every university (the
// 5000 m and the half only those whose distance is the longest ago); the player adjusts his
// team and pays 1 a runner on proceeding.
#include "entry/meet_entry.h"

#include <cstdio>

#include "core/palette.h"
#include "core/saturating.h"
#include "core/state.h"
#include "entry/course_pages.h"
#include "entry/entry_ranking.h"
#include "entry/roster_template.h"
#include "plat.h"

// A runner with fatigue of 15 or less can be entered; 16 or more keeps him out of every meet.
constexpr int MEET_FATIGUE_LIMIT = 15;

const meet_entry_event meet_5000_entry_event = {
    .flag = &runner_record::meet_5000_entry,
    .fame_title = "名声獲得5千ｍ",
    .title = "5000m記録会",
    .fame_turn = FAME_5000_TURN,
    .date_rule = DATE_RULE_5000_LONGEST_AGO,
    .course_text = "トラック5000mです",
};
const meet_entry_event meet_10000_entry_event = {
    .flag = &runner_record::meet_10000_entry,
    .fame_title = "名声獲得1万ｍ",
    .title = "10000m記録会",
    .fame_turn = FAME_10000_TURN,
    .date_rule = DATE_RULE_NONE,
    .course_text = "トラック10000mです",
};
const meet_entry_event uphill_meet_entry_event = {
    .flag = &runner_record::uphill_meet_entry,
    .title = "登り5千記録会",
    .date_rule = DATE_RULE_NONE,
    .course_text = "登り坂5000mです。傾斜は距離100mにつき6m登ります。",
};
const meet_entry_event downhill_meet_entry_event = {
    .flag = &runner_record::downhill_meet_entry,
    .title = "下り5千記録会",
    .date_rule = DATE_RULE_NONE,
    .course_text = "下り坂5000mです。傾斜は距離100mにつき6m下ります。",
};
const meet_entry_event half_meet_entry_event = {
    .flag = &runner_record::half_meet_entry,
    .fame_title = "名声獲得ハーフ",
    .title = "市民ハーフ",
    .fame_turn = FAME_HALF_TURN,
    .date_rule = DATE_RULE_HALF_LONGEST_AGO,
    .course_text = "ハーフマラソン大会です。コースは平坦です。",
};

int days_since(const race_date& d) {
    // Uses 365-day years and 30-day months; from year 1, month 4, day 10 to year 2, month 5, day 1
    // gives 365 + 30 - 9 = 386.
    return (current_year - d.year) * 365 + (current_month - d.month) * 30 + (current_day - d.day);
}

bool meet_rule_enters(const meet_entry_event& e, const runner_record& r) {
    int d5000 = days_since(r.recent_5000_date);
    int d10000 = days_since(r.recent_10000_date);
    int dhalf = days_since(r.recent_half_date);
    // A tie passes, so the 5000 m rule enters a runner whose last 5000 m is at least as old as
    // both other dates; for example d5000 = 40, d10000 = 40 and dhalf = 12 passes.
    if (e.date_rule == DATE_RULE_5000_LONGEST_AGO && (d5000 < d10000 || d5000 < dhalf)) return false;
    if (e.date_rule == DATE_RULE_HALF_LONGEST_AGO && (dhalf < d5000 || dhalf < d10000)) return false;
    // The date rule filters first, and then the fatigue and injury test applies to every meet.
    return r.fatigue <= MEET_FATIGUE_LIMIT && r.injured != 1;
}

const char* meet_title(const meet_entry_event& e) {
    // The uphill and downhill meets have no fame_title, so they always show title; the others show
    // their fame title only on the exact month and day of fame_turn.
    if (e.fame_title && current_month == e.fame_turn.month && current_day == e.fame_turn.day)
        return e.fame_title;
    return e.title;
}

void prepare_meet_entry(const meet_entry_event& e) {
    // Every flag is cleared before the rule runs, so no entry from an earlier preparation carries
    // over.
    for (runner_record& r : runners) r.*e.flag = 0;
    for (runner_record& r : runners) {
        if (!meet_rule_enters(e, r)) continue;
        r.*e.flag = 1;
        // Computer universities pay 1 for each runner here, while the player's team pays only in
        // meet_proceed_check; saturating_add keeps the funds from wrapping.
        if (r.university != player_university)
            universities[r.university].funds = saturating_add(universities[r.university].funds, -1);
    }
    // A player with funds below 1 starts with an empty team, and an empty team always passes the
    // proceed check.
    if (universities[player_university].funds < 1) set_player_flags(e.flag, 0);
    event_prepared = 1;
}

bool meet_proceed_check(const meet_entry_event& e) {
    int c = 0;
    for (const runner_record& r : runners)
        if (r.university == player_university && r.*e.flag == 1) c++;
    // For example, 6 runners with funds of 10 leave the funds at 4, while funds of 5 bring up the
    // refusal page.
    return pay_player_entry_fees(c, "(1人1万円)");
}

// ---- the screen: the roster template with the meet's hooks -----------------------------

static int lowest_entry() { return 0; }
// The range 0 to 1 makes each click on a cell toggle between not entered and entered.
static int highest_entry() { return 1; }

// The event is a reference template parameter, so each meet gets its own static hooks with the
// no-argument signatures that roster_entry_event's function pointers need.
template <const meet_entry_event& E>
struct meet_hooks {
    static int prepare() {
        prepare_meet_entry(E);
        // Always reports success, because a meet loads no course that could fail.
        return 1;
    }
    static void draw_title() { plat_draw_text(0, 30, meet_title(E), grey(), font_normal); }
    // The cell edits the flag itself, so clicks and the all-in and all-out buttons change the
    // entry directly.
    static int* entry_field(int slot) { return &(runners[slot].*E.flag); }
    static void show_course() { show_text_course_page(400, 100, E.course_text); }
    static int proceed_check() { return meet_proceed_check(E) ? 1 : 0; }
    // With no draw_footer, row mode 1 counts the runners holding entered_value 1, and
    // not_entered_value stays at its default of 0.
    static constexpr roster_entry_event screen = {
        .prepare = prepare,
        .draw_title = draw_title,
        .entry_field = entry_field,
        .entry_lowest = lowest_entry,
        .entry_highest = highest_entry,
        .draw_entry_word = draw_meet_entry_word,
        .has_all_buttons = 1,
        .entered_value = 1,
        .show_course_page = show_course,
        .proceed_check = proceed_check,
    };
};

// Each meet's run and draw functions use the same static screen description.
void run_track_meet_5000_entry() { run_roster_entry_screen(meet_hooks<meet_5000_entry_event>::screen); }
void run_track_meet_10000_entry() { run_roster_entry_screen(meet_hooks<meet_10000_entry_event>::screen); }
void run_uphill_meet_entry() { run_roster_entry_screen(meet_hooks<uphill_meet_entry_event>::screen); }
void run_downhill_meet_entry() { run_roster_entry_screen(meet_hooks<downhill_meet_entry_event>::screen); }
void run_half_meet_entry() { run_roster_entry_screen(meet_hooks<half_meet_entry_event>::screen); }
void draw_track_meet_5000_entry() { draw_roster_entry_screen(meet_hooks<meet_5000_entry_event>::screen); }
void draw_track_meet_10000_entry() { draw_roster_entry_screen(meet_hooks<meet_10000_entry_event>::screen); }
void draw_uphill_meet_entry() { draw_roster_entry_screen(meet_hooks<uphill_meet_entry_event>::screen); }
void draw_downhill_meet_entry() { draw_roster_entry_screen(meet_hooks<downhill_meet_entry_event>::screen); }
void draw_half_meet_entry() { draw_roster_entry_screen(meet_hooks<half_meet_entry_event>::screen); }
