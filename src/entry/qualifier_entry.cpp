// The two qualifiers' entries: every unseeded university runs its fastest by predicted time;
// the player picks exactly a team on the entry roster.
#include "entry/qualifier_entry.h"

#include <cstdio>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/state.h"
#include "entry/course_file.h"
#include "entry/course_pages.h"
#include "entry/entry_ranking.h"
#include "entry/roster_template.h"
#include "plat.h"

// title_year_offset 1 draws the title with current_year + 1, so current_year 3 shows the qualifier
// of year 4.
const qualifier_entry_event new_year_qualifier_entry_event = {
    .folder = "yosen01",
    .field = &runner_record::new_year_qualifier,
    .seed = &university_record::new_year_seed,
    .taking_part = &university_record::in_new_year_qualifier,
    .distance = 21097.5,
    .team_size = 12,
    .title = "%d年正月駅伝の予選",
    .title_year_offset = 1,
    .size_message = "出場選手は12名にしてください(タイム上位10名で計算されますが)",
};
// Has no folder, so load_event_course returns true at once and the November preparation cannot
// fail on its course.
const qualifier_entry_event november_qualifier_entry_event = {
    .field = &runner_record::november_qualifier,
    .seed = &university_record::november_seed,
    .taking_part = &university_record::in_november_qualifier,
    .distance = 10000.0,
    .team_size = 8,
    .title = "%d年11月駅伝の予選",
    .size_message = "出場選手は8名にしてください",
};

// Grade, fatigue and injury are not looked at: an injured runner comes only after every
// healthy one, so he is taken only when the university has too few healthy runners.
static void enter_fastest(int u, const qualifier_entry_event& e) {
    int taken = 0;
    // Reads runner_order, which rank_runners_by_predicted_time must already have filled; it walks
    // fastest first and stops at team_size, so a university with fewer runners enters all of them.
    for (int i = 0; i < RUNNER_COUNT && taken < e.team_size; i++) {
        runner_record& r = runners[runner_order[i]];
        if (r.university != u) continue;
        set_history_entry(r, r.*e.field, 0);
        taken++;
    }
}

// The qualifier's course must have its one section.
static bool load_event_course(const qualifier_entry_event& e) {
    if (!e.folder) return true;
    if (!load_course_profile(e.folder)) return false;
    // Any section count other than 1 shows the read failure for kukansuu.txt and sets MODE_QUIT.
    if (course_section_count == 1) return true;
    show_read_failure("kukansuu.txt");
    game_mode = MODE_QUIT;
    return false;
}

bool prepare_qualifier_entry(const qualifier_entry_event& e) {
    if (!load_event_course(e)) return false;
    // The order matters: every entry is cleared first, and the ranking must run before
    // enter_fastest reads runner_order.
    reset_history_entries(e.field, -1);
    rank_runners_by_predicted_time(e.distance);
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        university_record& uni = universities[u];
        // Only a seed of exactly 1 keeps a university out; any other value takes part.
        uni.*e.taking_part = uni.*e.seed == 1 ? 0 : 1;
        if (uni.*e.taking_part == 1) enter_fastest(u, e);
    }
    // Off holiday the player picks his team himself; during the holiday the computer's picks stay,
    // because run_roster_entry_screen returns without showing the screen.
    if (holiday_active != 1) set_player_history_entries(e.field, -1);
    event_prepared = 1;
    return true;
}

static int player_entries(const qualifier_entry_event& e) {
    int n = 0;
    for (int slot = 0; slot < RUNNER_COUNT; slot++)
        if (runners[slot].university == player_university && *history_entry_field(slot, e.field) == 0) n++;
    return n;
}

bool qualifier_proceed_check(const qualifier_entry_event& e) {
    int n = player_entries(e);
    // The count must be exact: for the New Year qualifier both 11 and 13 are refused.
    if (n == e.team_size) return true;
    char line[96];
    snprintf(line, sizeof line, "現在%d名の選手が選択されています", n);
    show_entry_failure_page(e.size_message, line);
    return false;
}

// ---- the screen: the roster template with the qualifier's hooks ------------------------


// The 20-row footer: the entered runners in roster order, five names a line, and their count.
static void draw_entered_names(const qualifier_entry_event& e) {
    int n = 0;
    for (int i = 0; i < RUNNER_COUNT; i++) {
        int slot = runner_order[i];
        const runner_record& r = runners[slot];
        // Walks runner_order, so the names appear fastest first, in the order ranked at
        // preparation.
        if (r.university != player_university || *history_entry_field(slot, e.field) != 0) continue;
        int line = n < 5 ? 0 : n < 10 ? 1 : 2;
        int column = n < 5 ? n : n < 10 ? n - 5 : n - 10;
        plat_draw_formatted(50 + 200 * column, 700 + 25 * line, grey(), font_normal, "%s(%d)", r.name, r.grade);
        n++;
    }
    draw_selected_count(n);
}

static void show_november_qualifier_course() {
    show_text_course_page(200, 100, "トラック10000mです。8人の合計タイムで競い、上位7チームが本選に出場できます。");
}

// The range -1 to 0 makes each click toggle between not entered (-1) and entered (0).
static int lowest_entry() { return -1; }
static int highest_entry() { return 0; }

// COURSE supplies the course page, so both qualifiers share one hook template and differ only by
// event and page.
template <const qualifier_entry_event& E, void (*COURSE)()>
struct qualifier_hooks {
    static int prepare() { return prepare_qualifier_entry(E) ? 1 : 0; }
    // A seeded player university takes no part, so its screen is skipped after preparation.
    static int skip_screen() { return universities[player_university].*E.seed == 1; }
    static void draw_title() {
        plat_draw_formatted(0, 30, grey(), font_normal, E.title, current_year + E.title_year_offset);
    }
    // A runner without a school year gives the scratch int, so his cell edits change no record.
    static int* entry_field(int slot) { return history_entry_field(slot, E.field); }
    static void draw_footer() { draw_entered_names(E); }
    static int proceed_check() { return qualifier_proceed_check(E) ? 1 : 0; }
    // not_entered_value -1, with entered_value left at 0, matches the qualifier field's encoding
    // for the all-in and all-out buttons.
    static constexpr roster_entry_event screen = {
        .prepare = prepare,
        .skip_screen = skip_screen,
        .draw_title = draw_title,
        .entry_field = entry_field,
        .entry_lowest = lowest_entry,
        .entry_highest = highest_entry,
        .draw_entry_word = draw_race_entry_word,
        .has_all_buttons = 1,
        .not_entered_value = -1,
        .draw_footer = draw_footer,
        .show_course_page = COURSE,
        .proceed_check = proceed_check,
    };
};

using new_year_qualifier_screen = qualifier_hooks<new_year_qualifier_entry_event, show_qualifier_course>;
using november_qualifier_screen = qualifier_hooks<november_qualifier_entry_event, show_november_qualifier_course>;

// The run and draw functions of each qualifier share one static screen description.
void run_new_year_qualifier_entry() { run_roster_entry_screen(new_year_qualifier_screen::screen); }
void run_november_qualifier_entry() { run_roster_entry_screen(november_qualifier_screen::screen); }
void draw_new_year_qualifier_entry() { draw_roster_entry_screen(new_year_qualifier_screen::screen); }
void draw_november_qualifier_entry() { draw_roster_entry_screen(november_qualifier_screen::screen); }
