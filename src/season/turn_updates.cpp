// The season's updates of every runner in a turn: training and growth, the camp's extra days,
// condition, injuries and fatigue; and the cap on fame.
#include "season/turn_updates.h"

#include "core/record_ranges.h"
#include "core/runner_potentials.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"
#include "season/facilities.h"
#include "season/growth.h"

void run_camp_growth() {
    for (int slot = 0; slot < RUNNER_COUNT; slot++) {
        runner_record& r = runners[slot];
        // Only uninjured camp entrants train. Each camp day of their university gives one growth
        // step and costs one unit of funds, saturating.
        if (r.camp_entry != 1 || r.injured == 1) continue;
        university_record& u = universities[r.university];
        for (int day = 0; day < u.camp_days; day++) {
            grow_runner(slot);
            u.funds = saturating_add(u.funds, -1);
            // A quit leaves the remaining runners and days untrained.
            if (quit_requested()) return;
        }
    }
}

// Fourth-years stop training from January.
void run_growth_pass() {
    bool final_months = current_month >= 1 && current_month <= 3;
    for (int slot = 0; slot < RUNNER_COUNT; slot++) {
        const runner_record& r = runners[slot];
        // Any nonzero injured value skips the runner. So do fourth-years from January to March.
        if (r.injured != 0 || (final_months && r.grade == 4)) continue;
        grow_runner(slot);
        if (quit_requested()) return;
    }
}

void update_potentials_and_letters() {
    for (runner_record& r : runners) refresh_runner_potentials(r);
}

void walk_condition(runner_record& r) {
    // Stability 40 gives g from 0 to 20, so step from 1 to 21. Any step below 5 is redrawn as 5 to
    // 10, so every step is at least 5.
    int g = plat_random((int)((100 - r.stability) / 3.0));
    int step = g + 1;
    if (step < 5) step = 5 + plat_random(5);
    r.condition += r.condition_rising == 1 ? step : -step;
    // Condition turns upward at the stability floor and downward at 100.
    if (r.condition <= r.stability) {
        r.condition = r.stability;
        r.condition_rising = 1;
    }
    if (r.condition >= 100) {
        r.condition = 100;
        r.condition_rising = 0;
    }
}

void roll_injury(runner_record& r) {
    // A healthy runner at or over the threshold is injured when the draw falls below his fatigue.
    // Every other runner heals with injury_recovery_percent chance, which changes nothing for one
    // already healthy.
    if (r.injured == 0 && r.fatigue >= injury_fatigue_threshold) {
        if (plat_random(injury_roll_range) < r.fatigue) r.injured = 1;
    } else if (plat_random(99) < injury_recovery_percent) {
        r.injured = 0;
    }
}

void recover_fatigue(runner_record& r, int facility_recovery) {
    // Facility recovery 10 and recovery 50 give x = 2 × 50 / 10 = 10, so fatigue drops by 1 to 11
    // and stops at 0.
    int x = (int)((facility_recovery * 0.1 + 1.0) * r.recovery / 10.0);
    r.fatigue -= 1 + plat_random(x);
    if (r.fatigue < 0) r.fatigue = 0;
}

void update_runner_states() {
    int recovery[UNIVERSITY_COUNT];
    for (int u = 0; u < UNIVERSITY_COUNT; u++) recovery[u] = facility_recovery_sum(u);
    // The three passes run over every runner in turn. The injury roll therefore sees fatigue from
    // before this turn's recovery.
    for (runner_record& r : runners) walk_condition(r);
    for (runner_record& r : runners) roll_injury(r);
    for (runner_record& r : runners) {
        // A university index out of range borrows university 0's recovery sum.
        int u = r.university >= 0 && r.university < UNIVERSITY_COUNT ? r.university : 0;
        recover_fatigue(r, recovery[u]);
    }
}

void cap_fame() {
    for (university_record& u : universities)
        if (u.fame > FAME_CAP) u.fame = FAME_CAP;
}
