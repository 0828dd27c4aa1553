// The entries of the three ekidens: the computer universities' section orders, the player's
// section assignment on the entry roster and the check that every section has one runner.
#include "entry/ekiden_entry.h"

#include <cstdio>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/state.h"
#include "entry/course_file.h"
#include "entry/course_pages.h"
#include "entry/entry_ranking.h"
#include "entry/roster_template.h"
#include "plat.h"

// 0-based sections handed to a computer team's free runners in ranking order once indices 4 and 5
// (5区 and 6区) are taken: the fastest free runner gets index 1, 2区; these eight and the two special
// runners fill the ten sections.
static const int NEW_YEAR_ORDER[] = {1, 0, 2, 8, 3, 6, 7, 9};   // after 5区 and 6区
// Six entries covering indices 0 to 5 once each, one per October section.
static const int OCTOBER_ORDER[] = {2, 0, 1, 5, 3, 4};
// Eight entries covering indices 0 to 7 once each, one per November section.
static const int NOVEMBER_ORDER[] = {2, 1, 0, 6, 7, 3, 4, 5};

// 0-based section indices of 5区 and 6区.
constexpr int CLIMBER_SECTION = 4;
constexpr int DESCENDER_SECTION = 5;
constexpr int CLIMBER_CANDIDATES = 10;

// sections must match the loaded course's count, and order_count the length of computer_order;
// distance is the length the runners are ranked over.
const ekiden_entry_event new_year_entry_event = {
    .folder = "ekiden01",
    .sections = 10,
    .field = &runner_record::new_year_ekiden,
    .taking_part = &university_record::in_new_year,
    .distance = 21097.5,
    .title = "%d年正月駅伝",
    .computer_order = NEW_YEAR_ORDER,
    .order_count = 8,
    .climber_and_descender = 1,
};
const ekiden_entry_event october_entry_event = {
    .folder = "ekiden10",
    .sections = 6,
    .field = &runner_record::october_ekiden,
    .taking_part = &university_record::in_october,
    .distance = 6500.0,
    .title = "%d年10月駅伝",
    .computer_order = OCTOBER_ORDER,
    .order_count = 6,
};
const ekiden_entry_event november_entry_event = {
    .folder = "ekiden11",
    .sections = 8,
    .field = &runner_record::november_ekiden,
    .taking_part = &university_record::in_november,
    .distance = 10000.0,
    .title = "%d年11月駅伝",
    .computer_order = NOVEMBER_ORDER,
    .order_count = 8,
};

static void set_entry(int slot, const ekiden_entry_event& e, int section) {
    runner_record& r = runners[slot];
    set_history_entry(r, r.*e.field, section);
}

// The university's first ten runners of the ranking: the candidates for 5区 and 6区.
static int first_runners_of(int u, int* slots, int wanted) {
    // Walks runner_order, which prepare_ekiden_entry ranks by predicted time first, so the
    // candidates are the university's best; n is below wanted when the university has fewer
    // runners.
    int n = 0;
    for (int i = 0; i < RUNNER_COUNT && n < wanted; i++)
        if (runners[runner_order[i]].university == u) slots[n++] = runner_order[i];
    return n;
}

// The best of the candidates by an aptitude, strictly better replacing, so on a tie the faster
// runner keeps the place; -1 when every candidate is already placed.
static int best_by_aptitude(const int* slots, int n, int32_t runner_record::*aptitude) {
    // best stays -1 when every candidate is already placed.
    int best = -1, best_value = -100;
    for (int i = 0; i < n; i++) {
        if (entry_assigned[slots[i]] == 1) continue;
        int value = runners[slots[i]].*aptitude;
        if (value > best_value) {
            best_value = value;
            best = slots[i];
        }
    }
    return best;
}

static void place_special_runner(int slot, const ekiden_entry_event& e, int section) {
    // A -1 from best_by_aptitude places nobody, leaving that section for no one.
    if (slot < 0) return;
    set_entry(slot, e, section);
    entry_assigned[slot] = 1;
}

static void enter_computer_team(int u, const ekiden_entry_event& e) {
    // The climber is chosen first, so a runner best at both goes uphill and 6区 takes the best
    // descender among the rest.
    if (e.climber_and_descender) {
        int candidates[CLIMBER_CANDIDATES];
        int n = first_runners_of(u, candidates, CLIMBER_CANDIDATES);
        place_special_runner(best_by_aptitude(candidates, n, &runner_record::uphill_aptitude), e,
                             CLIMBER_SECTION);
        place_special_runner(best_by_aptitude(candidates, n, &runner_record::downhill_aptitude), e,
                             DESCENDER_SECTION);
    }
    int next = 0;
    // Walks the ranking again, skipping runners placed as specials; a university with fewer free
    // runners than order_count leaves the last sections of its order empty.
    for (int i = 0; i < RUNNER_COUNT && next < e.order_count; i++) {
        int slot = runner_order[i];
        if (runners[slot].university != u || entry_assigned[slot] == 1) continue;
        set_entry(slot, e, e.computer_order[next++]);
        entry_assigned[slot] = 1;
    }
}

// A course of another section count than the event's orders would leave sections without a
// runner: it is refused like a missing course file.
static bool load_event_course(const ekiden_entry_event& e) {
    // load_course_profile shows its own message and sets the quit mode when it fails.
    if (!load_course_profile(e.folder)) return false;
    if (course_section_count == e.sections) return true;
    show_read_failure("kukansuu.txt");
    game_mode = MODE_QUIT;
    return false;
}

bool prepare_ekiden_entry(const ekiden_entry_event& e) {
    if (!load_event_course(e)) return false;
    // Every runner's entry for this event starts at -1, the value drawn as 不出場.
    reset_history_entries(e.field, -1);
    rank_runners_by_predicted_time(e.distance);
    // Cleared so each runner is placed at most once, whether as a special runner or by the order.
    for (int s = 0; s < RUNNER_COUNT; s++) entry_assigned[s] = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; u++)
        if (universities[u].*e.taking_part == 1) enter_computer_team(u, e);
    // Unless holiday_active is 1, set_player_history_entries then sets the player's entries for
    // this field to -1.
    if (holiday_active != 1) set_player_history_entries(e.field, -1);
    event_prepared = 1;
    return true;
}

// Each section of the loaded course must hold exactly one of the player's runners; the first
// section that doesn't is reported 1-based with its count, e.g. two runners on index 2 give
// section 3 and count 2.
bool ekiden_sections_filled(const ekiden_entry_event& e, int* section, int* count) {
    for (int s = 0; s < course_section_count; s++) {
        int n = 0;
        for (int slot = 0; slot < RUNNER_COUNT; slot++)
            if (runners[slot].university == player_university && *history_entry_field(slot, e.field) == s) n++;
        if (n != 1) {
            *section = s + 1;
            *count = n;
            return false;
        }
    }
    return true;
}

bool ekiden_proceed_check(const ekiden_entry_event& e) {
    int section, count;
    if (ekiden_sections_filled(e, &section, &count)) return true;
    char line[96];
    // The buffer holds the message with both numbers for the page shown before the screen stays
    // open.
    snprintf(line, sizeof line, "%d区の選手が現在%d名選択されています", section, count);
    show_entry_failure_page(nullptr, line);
    return false;
}

// ---- the screen: the roster template with the ekiden's hooks ---------------------------


// The section panel of the 20-row footer: the player's runner of each section, or a mark
// when several share it.
static void draw_section_panel(const ekiden_entry_event& e) {
    for (int i = 0; i < e.sections; i++) {
        // Five sections per row, 200 px apart: sections 0 to 4 on y 700 and 5 to 9 on y 740.
        int x = 10 + 200 * (i % 5), y = i < 5 ? 700 : 740;
        plat_draw_formatted(x, y, grey(), font_normal, "%d区", i + 1);
        int shown = 0;
        for (int slot = 0; slot < RUNNER_COUNT; slot++) {
            const runner_record& r = runners[slot];
            if (r.university != player_university || *history_entry_field(slot, e.field) != i) continue;
            // The first runner found is named; every further one paints a black box over that name
            // and writes 複数選択中 in its place.
            if (shown++ == 0) {
                plat_draw_formatted(x + 40, y, grey(), font_normal, "%s(%d)", r.name, r.grade);
                continue;
            }
            plat_draw_box(x + 40, y, x + 235, y + 16, black(), 1);
            plat_draw_text(x + 40, y, "複数選択中", grey(), font_normal);
        }
    }
}

static void draw_section_word(int y, int value) {
    if (value == -1) plat_draw_text(2, y, "不出場", green(), font_normal);
    else plat_draw_formatted(2, y, green(), font_normal, "%2d区", value + 1);
}

// The range starts at -1 so that cycling reaches not entered; the top follows the loaded course's
// section count.
static int lowest_section() { return -1; }
static int highest_section() { return course_section_count - 1; }

// One instantiation per event object gives each event its own static hook functions and screen
// table, which run_roster_entry_screen receives as plain function pointers.
template <const ekiden_entry_event& E>
struct ekiden_hooks {
    static int prepare() { return prepare_ekiden_entry(E) ? 1 : 0; }
    // The screen is skipped when the player's university is not taking part in this ekiden.
    static int skip_screen() { return universities[player_university].*E.taking_part != 1; }
    static void draw_title() { plat_draw_formatted(0, 30, grey(), font_normal, E.title, current_year); }
    static int* entry_field(int slot) { return history_entry_field(slot, E.field); }
    static void draw_footer() { draw_section_panel(E); }
    static int proceed_check() { return ekiden_proceed_check(E) ? 1 : 0; }
    static constexpr roster_entry_event screen = {
        .prepare = prepare,
        .skip_screen = skip_screen,
        .draw_title = draw_title,
        .entry_field = entry_field,
        .entry_lowest = lowest_section,
        .entry_highest = highest_section,
        .draw_entry_word = draw_section_word,
        .not_entered_value = -1,
        .draw_footer = draw_footer,
        .show_course_page = show_ekiden_course,
        .proceed_check = proceed_check,
    };
};

void run_new_year_ekiden_entry() { run_roster_entry_screen(ekiden_hooks<new_year_entry_event>::screen); }
void run_october_ekiden_entry() { run_roster_entry_screen(ekiden_hooks<october_entry_event>::screen); }
void run_november_ekiden_entry() { run_roster_entry_screen(ekiden_hooks<november_entry_event>::screen); }
void draw_new_year_ekiden_entry() { draw_roster_entry_screen(ekiden_hooks<new_year_entry_event>::screen); }
void draw_october_ekiden_entry() { draw_roster_entry_screen(ekiden_hooks<october_entry_event>::screen); }
void draw_november_ekiden_entry() { draw_roster_entry_screen(ekiden_hooks<november_entry_event>::screen); }
