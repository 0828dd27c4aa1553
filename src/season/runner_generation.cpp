/*
 * Builds a newly enrolled runner in one slot by a fixed chain of draws. generate_runner sets the
 * provisional limit first, because the new pace method reads it. It then draws the growth type
 * into growth_types rather than into the record. The pace draw comes next, chosen by
 * growth_method, and its answer becomes pace_linear. Only after both pace terms are set do
 * clear_times derive the 5000 m times from them. The traits and the empty histories follow.
 */
#include "season/runner_generation.h"

#include <cstring>

#include "core/state.h"
#include "plat.h"
#include "season/growth.h"

static int draw_growth_type() {
    // c is 0 to 99 and is compared with the running sum of the twenty rates. With rates 30 and 50
    // first, c = 45 misses at 30, passes at 80 and gives type 1.
    int c = plat_random(99);
    int64_t sum = 0;
    for (int k = 0; k < 20; k++) {
        sum += growth_type_rates[k];
        if (c < sum) return k;
    }
    return 0;   // rates summing below 100 leave the rest of the draws to type 0
}

// Draws the pace model; answers the drawn J (pace_linear x 1e4).
static int draw_pace_new_method(runner_record& r) {
    int e, f;
    // Draws from 1 to 99 take the usual branch, which is 99 in 100: e from 1601 to 1680 and f from
    // 800 to 1800. Only a draw of 0 takes the slower branch.
    if (plat_random(99) >= 1) {
        e = 1601 + plat_random(79);
        f = 800 + plat_random(1000);
    } else {
        e = 1550 + plat_random(50);
        f = 100 + plat_random(700);
    }
    int k = growth_floor(e, r.provisional_limit) + f;
    r.pace_quadratic = k * 1e-9;
    r.base_speed = e;
    // The base speed can be lowered, never raised, to (8145 - f) / 4.5. For f = 800 and e = 1650
    // that is 1632, so base_speed becomes 1632 while the answer stays 1650.
    if (e > 1600 && plat_random(99) < limit_facing_index) {
        int m = (int)((8145 - f) / 4.5);
        if (m < e) r.base_speed = m;
    }
    return e;
}

static int draw_pace_old_method(runner_record& r) {
    int e, k;
    // Draws of 0 and 1, 2 in 100, give the slow e of 1550 to 1600 with k from either 1500 to 2000
    // or 2000 to 2500.
    if (plat_random(99) >= 2) {
        e = 1600 + plat_random(80);
        k = 2000 + plat_random(500);
    } else {
        e = 1550 + plat_random(50);
        // Two draws, the base first: one expression would leave their order to the compiler.
        const int base = plat_random(99) < 50 ? 1500 : 2000;
        k = base + plat_random(500);
    }
    r.pace_quadratic = k * 1e-9;
    r.base_speed = e;
    if (e > 1620 && plat_random(99) < limit_facing_index) r.base_speed = 1580 + plat_random(40);
    return e;
}

static int draw_training_target() {
    int t = plat_random(99);
    // With method 1 the target is 1500, 1570 or 1650 at 10, 10 and 80 in 100. With the other
    // method it is 1500 or 1650 at 20 and 80.
    if (growth_method == 1) return t < 10 ? 1500 : t < 20 ? 1570 : 1650;
    return t < 20 ? 1500 : 1650;
}

static void clear_times(runner_record& r) {
    r.best_10000 = r.best_half = NO_RECORD;
    r.recent_10000 = r.recent_half = NO_RECORD;
    r.recent_uphill_5000 = r.recent_downhill_5000 = NO_RECORD;
    race_date* dates[] = {&r.best_5000_date,   &r.best_10000_date,  &r.best_half_date,
                          &r.recent_5000_date, &r.recent_10000_date, &r.recent_half_date,
                          &r.recent_uphill_date, &r.recent_downhill_date};
    for (race_date* d : dates) *d = race_date{0, 0, 0};
    r.injured = 0;
    r.fatigue = 0;
    // The 5000 m time is quadratic times 5000 squared plus linear times 5000. k = 2000 and e =
    // 1600 give 50 + 800 = 850, which the scouting page shows as 14分10秒.
    int t5000 = (int)(r.pace_quadratic * 5000 * 5000 + r.pace_linear * 5000);
    r.entrance_5000 = r.best_5000 = r.recent_5000 = t5000;
}

static int draw_trait() { return 1 + plat_random(98); }

static void draw_traits(runner_record& r) {
    r.recovery = draw_trait();
    r.stability = draw_trait();
    // Condition starts anywhere from stability to 100 inclusive. Stability 40 gives 40 to 100.
    r.condition = r.stability + plat_random(100 - r.stability);
    r.condition_rising = plat_random(1);
    r.willpower = draw_trait();
    r.charisma = draw_trait();
    r.wind_resistance = draw_trait();
    r.heat_resistance = draw_trait();
    r.cold_resistance = draw_trait();
    r.uphill_aptitude = draw_trait();
    r.downhill_aptitude = draw_trait();
    r.solo_running = draw_trait();
}

static void clear_histories(runner_record& r) {
    race_history* races[] = {&r.new_year_ekiden,    &r.october_ekiden,
                             &r.november_ekiden,    &r.new_year_qualifier,
                             &r.november_qualifier, &r.student_half};
    for (race_history* h : races)
        for (int g = 0; g < 4; g++) {
            h->place[g] = -1;
            h->time[g] = NO_TIME_D;
            h->entry[g] = -1;
        }
    meet_history* meets[] = {&r.fame_5000, &r.fame_10000, &r.fame_half};
    for (meet_history* h : meets)
        for (int g = 0; g < 4; g++) {
            h->place[g] = -1;
            h->time[g] = NO_TIME_D;
        }
    for (auto& year : r.split_times)
        for (double& t : year) t = NO_TIME_D;
}

void generate_runner(int slot) {
    runner_record& r = runners[slot];
    std::memset(r.memo, 0, sizeof r.memo);
    // The same limit goes into the record and into last_provisional_limit.
    double limit = 98470.0 - provisional_limit_setting;
    r.provisional_limit = limit;
    last_provisional_limit = limit;
    r.graduation_year = 0;

    growth_types[slot] = draw_growth_type();
    int e = growth_method == 1 ? draw_pace_new_method(r) : draw_pace_old_method(r);
    r.pace_linear = e * 1e-4;

    r.limit_breaks = r.limit_facings = r.ability_changes = 0;
    r.training_target = draw_training_target();
    clear_times(r);
    draw_traits(r);
    clear_histories(r);
}
