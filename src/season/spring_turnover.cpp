#include "season/spring_turnover.h"

#include <climits>

#include "core/file_io.h"
#include "core/name_parts.h"
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/record_ranges.h"
#include "core/runner_potentials.h"
#include "core/state.h"
#include "plat.h"
#include "season/runner_generation.h"
#include "season/scouting_screen.h"

int32_t university_attraction[UNIVERSITY_COUNT];
int32_t freshman_order[RUNNER_COUNT];

static const char GRADUATES_FILE[] = "data/r/r.dat";

int64_t random_below(int64_t n) {
    if (n <= 0) return 0;
    if (n - 1 <= INT_MAX) return plat_random((int)(n - 1));
    // Too wide for one draw: a coarse draw of the high part and a fine one of the low part.
    int64_t step = (n - 1) / (1 << 30) + 1;
    // The coarse part is drawn first, in its own statement so no compiler can swap the draws.
    const int64_t coarse = (int64_t)plat_random((int)((n - 1) / step)) * step;
    const int64_t r = coarse + plat_random((int)(step - 1));
    return r < n - 1 ? r : n - 1;
}

// ---- graduation -------------------------------------------------------------------------

// The graduates are appended in slot order; neighbouring slots go out as one block. A failed
// append is cut back, so the file never holds part of a spring.
static bool archive_graduates() {
    static file_block blocks[RUNNER_COUNT];
    int count = 0;
    for (int s = 0; s < RUNNER_COUNT; s++) {
        if (runners[s].grade != 4) continue;
        if (count > 0 && (const char*)blocks[count - 1].data + blocks[count - 1].size ==
                             (const char*)&runners[s])
            blocks[count - 1].size += sizeof(runner_record);
        else
            blocks[count++] = file_block{&runners[s], sizeof(runner_record)};
    }
    // A spring played again after a crash replaces the graduates of its year.
    const keyed_records format = {sizeof(runner_record), offsetof(runner_record, graduation_year), 1};
    return append_keyed_records(GRADUATES_FILE, format, &current_year, blocks, count) == 1;
}

static bool graduate_fourth_years() {
    for (runner_record& r : runners)
        if (r.grade == 4) r.graduation_year = current_year;
    if (archive_graduates()) return true;
    for (runner_record& r : runners)
        if (r.grade == 4) r.graduation_year = 0;
    show_write_failure(GRADUATES_FILE);
    game_mode = MODE_QUIT;
    return false;
}

// Each step runs over every slot before the next, so the graduates' slots become grade 1.
static void move_school_years_up() {
    const int steps[5][2] = {{4, 0}, {3, 4}, {2, 3}, {1, 2}, {0, 1}};
    for (const auto& step : steps)
        for (runner_record& r : runners)
            if (r.grade == step[0]) r.grade = step[1];
}

static void enrol_first_years() {
    for (runner_record& r : runners)
        if (r.grade == 1) {
            r.serial_id = next_serial_id;
            if (next_serial_id < NEXT_SERIAL_ID_MAX) ++next_serial_id;   // ids repeat there
        }
    for (runner_record& r : runners)
        if (r.grade == 1) draw_runner_name(r.name);
    for (int s = 0; s < RUNNER_COUNT; s++)
        if (runners[s].grade == 1) generate_runner(s);
}

// ---- allocation -------------------------------------------------------------------------

static int clamp_to_int32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int)v;
}

static void compute_attraction() {
    int32_t highest = -999;
    for (const university_record& u : universities)
        if (u.fame > highest) highest = u.fame;
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        int scouting = 0;
        for (const facility_record& f : facilities)
            if (f.owned[u] == 1) scouting += f.scouting_effect;
        int64_t bonus = (int64_t)((0.1 * scouting + 1) * highest / 20);
        university_attraction[u] = clamp_to_int32(universities[u].fame + bonus);
    }
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        university_order[u] = u;
        university_sort_keys[u] = university_attraction[u];
    }
    rank_descending(university_order, university_sort_keys, UNIVERSITY_COUNT);
}

static void order_by_entrance_time() {
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_order[s] = s;
        runner_sort_keys[s] = runners[s].grade == 1 ? runners[s].entrance_5000 : NO_TIME;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
    for (int i = 0; i < RUNNER_COUNT; i++) freshman_order[i] = runner_order[i];
}

// A university with room weighs its attraction; one that has no attraction to weigh (zero or
// below) never draws. When no university with room has any weight, those with room draw evenly.
static int draw_university(const int (&placed)[UNIVERSITY_COUNT]) {
    int64_t weight[UNIVERSITY_COUNT];
    int64_t total = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        bool room = placed[u] < FRESHMEN_PER_UNIVERSITY;
        weight[u] = room && university_attraction[u] > 0 ? university_attraction[u] : 0;
        total += weight[u];
    }
    if (total <= 0)
        for (int u = 0; u < UNIVERSITY_COUNT; u++) {
            weight[u] = placed[u] < FRESHMEN_PER_UNIVERSITY ? 1 : 0;
            total += weight[u];
        }
    if (total <= 0) return -1;
    int64_t r = random_below(total);
    int64_t sum = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        sum += weight[u];
        if (sum > r) return u;
    }
    return -1;
}

static void run_lottery() {
    int placed[UNIVERSITY_COUNT] = {};
    for (int i = 0; i < RUNNER_COUNT; i++) {
        int s = freshman_order[i];
        if (runners[s].grade != 1) continue;
        int u = draw_university(placed);
        if (u < 0) continue;   // no room anywhere: the final check reports it
        placed[u] += 1;
        runners[s].university = u;
    }
}

void allocate_freshmen() {
    compute_attraction();
    order_by_entrance_time();
    run_lottery();
}

static void show_allocation_failure_and_quit() {
    plat_flip_screen();
    plat_wait_key();
    game_mode = MODE_QUIT;
}

int check_freshman_allocation() {
    int count[UNIVERSITY_COUNT] = {};
    int total = 0;
    for (const runner_record& r : runners)
        if (r.grade == 1) {
            total += 1;
            if (r.university >= 0 && r.university < UNIVERSITY_COUNT) count[r.university] += 1;
        }
    if (total != FRESHMAN_COUNT) {
        plat_clear_screen();
        plat_draw_formatted(0, 150, grey(), font_normal, "新入生の割振りに失敗、合計人数%d Hit Any Key",
                            total);
        show_allocation_failure_and_quit();
        return 0;
    }
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        if (count[u] == FRESHMEN_PER_UNIVERSITY) continue;
        plat_clear_screen();
        plat_draw_formatted(0, 150, grey(), font_normal,
                            "新入生の割振りに失敗、%s大学割振り人数%d Hit Any Key",
                            universities[u].name, count[u]);
        show_allocation_failure_and_quit();
        return 0;
    }
    return 1;
}

// ---- the turnover -----------------------------------------------------------------------

static void prepare_scouting_list() {
    clear_scouting_records();
    for (runner_record& r : runners)
        if (r.grade == 1) refresh_runner_letters(r);
}

void run_graduation_and_admission() {
    // Both checks come before any change, so a missing file or a failed append changes nothing.
    if (!load_name_parts()) return;
    if (!graduate_fourth_years()) return;
    move_school_years_up();
    enrol_first_years();
    bool scouting = holiday_active == 0;
    if (scouting) prepare_scouting_list();
    allocate_freshmen();
    if (scouting && !run_last_chance_scouting()) return;
    check_freshman_allocation();
}
