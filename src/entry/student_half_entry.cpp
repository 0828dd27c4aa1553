// The student half entry: the rule enters every healthy runner of school years 1 to 3; the
// player adjusts his team and pays 1 a runner on proceeding.
#include "entry/student_half_entry.h"

#include <cstdio>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/saturating.h"
#include "core/state.h"
#include "entry/course_file.h"
#include "entry/course_pages.h"
#include "entry/entry_ranking.h"
#include "entry/roster_template.h"
#include "plat.h"

// Entries are taken in runner_order, so when more than 30 runners of a university qualify, the
// first 30 in that order are entered.
constexpr int STUDENT_HALF_TEAM_LIMIT = 30;

// A computer university pays its 1 per runner here through saturating_add, so its funds cannot
// wrap; the player's university pays later, in the proceed check.
static void enter_healthy_underclassmen(int u) {
    int taken = 0;
    for (int i = 0; i < RUNNER_COUNT && taken < STUDENT_HALF_TEAM_LIMIT; i++) {
        runner_record& r = runners[runner_order[i]];
        if (r.university != u || r.grade > 3 || r.injured == 1) continue;
        // 0 marks an entered runner; -1, set by the reset before, marks one not entered.
        set_history_entry(r, r.student_half, 0);
        if (u != player_university) universities[u].funds = saturating_add(universities[u].funds, -1);
        taken++;
    }
}

// The student half must have exactly one course section; any other count shows the failure and
// quits the game. A failed profile load returns false without setting game_mode here.
static bool load_event_course() {
    if (!load_course_profile("half03")) return false;
    if (course_section_count == 1) return true;
    show_read_failure("kukansuu.txt");
    game_mode = MODE_QUIT;
    return false;
}

bool prepare_student_half_entry() {
    if (!load_event_course()) return false;
    // Every entry is reset before the ranking and entering, so no entry from an earlier year
    // remains.
    reset_history_entries(&runner_record::student_half, -1);
    // The ranking fills runner_order, which the entering loop below reads, so it must come first;
    // 21097.5 is the half-marathon distance in metres.
    rank_runners_by_predicted_time(21097.5);
    for (int u = 0; u < UNIVERSITY_COUNT; u++) enter_healthy_underclassmen(u);
    // A player with funds below 1 starts with none of his runners entered.
    if (universities[player_university].funds < 1) set_player_history_entries(&runner_record::student_half, -1);
    event_prepared = 1;
    return true;
}

// Shared by the proceed check and the roster screen, so both read the same field.
static int* entry_field(int slot) { return history_entry_field(slot, &runner_record::student_half); }

// Counts the player's entered runners and hands that count with the fee label to
// pay_player_entry_fees, whose answer decides whether the screen may proceed.
bool student_half_proceed_check() {
    int c = 0;
    for (int slot = 0; slot < RUNNER_COUNT; slot++)
        if (runners[slot].university == player_university && *entry_field(slot) == 0) c++;
    return pay_player_entry_fees(c, "(1人当たり1費用)");
}

// ---- the screen: the roster template with the student half's hooks ---------------------

static int prepare() { return prepare_student_half_entry() ? 1 : 0; }
static void draw_title() {
    plat_draw_formatted(0, 30, grey(), font_normal, "%d年学生ハーフ", current_year);
}
// Entry values run from -1, not entered, to 0, entered.
static int lowest_entry() { return -1; }
static int highest_entry() { return 0; }
static int proceed_check() { return student_half_proceed_check() ? 1 : 0; }

// The hooks the roster template calls for this event; fields not named keep their zero value.
static const roster_entry_event student_half_screen = {
    .prepare = prepare,
    .draw_title = draw_title,
    .entry_field = entry_field,
    .entry_lowest = lowest_entry,
    .entry_highest = highest_entry,
    .draw_entry_word = draw_race_entry_word,
    .has_all_buttons = 1,
    .not_entered_value = -1,
    .show_course_page = show_student_half_course,
    .proceed_check = proceed_check,
};

// Running and drawing use the same hook table, so the screen and its redraw agree.
void run_student_half_entry() { run_roster_entry_screen(student_half_screen); }
void draw_student_half_entry() { draw_roster_entry_screen(student_half_screen); }
