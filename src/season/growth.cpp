#include "season/growth.h"

#include <algorithm>

#include "core/palette.h"
#include "core/record_ranges.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"

int growth_floor(int x, double limit) {
    int square = x * x;
    return (int)(square * 0.0333 - x * 114.25 + limit);
}

static int training_effect_sum(int university) {
    int sum = 0;
    for (const facility_record& f : facilities)
        if (f.owned[university] == 1) sum += f.training_effect;
    return sum;
}

static int fourth_year_gain(int gain, int grade) {
    return grade == 4 ? (int)(gain * 66.0 / 57.0) : gain;
}

// J oscillates around the target: equal to it still moves down.
static int step_toward_target(int j, int target) {
    if (j < target) return j + 1 + plat_random(49);
    return j - 1 - plat_random(49);
}

// K relative to the floor; a K below the floor is first put back to 0..10 above it.
static int above_floor(int k, int floor, bool* hit) {
    if (k < floor) {
        k = floor + plat_random(10);
        *hit = true;
    }
    return k - floor;
}

struct growth_inputs {
    int k, j;       // pace model as integers (K x 1e-9, J x 1e-4)
    int power;      // training power, with the coach rating for the player's university
    int facility;   // training effect of the owned facilities
    int percent;    // growth-type power of this school year
};

static void grow_new_method(const runner_record& r, growth_inputs& g, bool* hit) {
    int offset = 1680 - r.base_speed;
    int spread = g.power + offset + g.facility;
    int x = plat_random(spread) + spread;
    int gain = (int)((int)(x * 0.2) * g.percent / 100.0);
    g.k -= fourth_year_gain(gain, r.grade);
    g.k = above_floor(g.k, growth_floor(g.j, r.provisional_limit), hit);
    g.j = step_toward_target(g.j, r.training_target);
    g.k += growth_floor(g.j, r.provisional_limit);
}

static void grow_old_method(const runner_record& r, growth_inputs& g, bool* hit) {
    int c = g.power + g.facility;
    int b = plat_random((int)(c * 0.1));
    int gain = (int)((b - (int)(c * -0.1)) * g.percent / 100.0);
    g.k -= fourth_year_gain(gain, r.grade);
    int old_floor = growth_floor(r.base_speed, r.provisional_limit);
    g.k = above_floor(g.k, old_floor, hit);
    g.j = step_toward_target(g.j, r.training_target);
    int new_floor = growth_floor(g.j, r.provisional_limit);
    // The headroom above the floor is rescaled to the new J. A floor at exactly 2850 would
    // divide by zero; the headroom is then kept as it is.
    if (old_floor != 2850)
        g.k = saturating_add(saturating_int((double)g.k / (2850 - old_floor) * (2850 - new_floor)), new_floor);
    else
        g.k += new_floor;
}

static bool limit_break_roll(const runner_record& r) {
    if (r.limit_breaks < 3) return plat_random(99) < 33;
    return plat_random(99) < 10;
}

static bool tells_player(const runner_record& r) {
    return r.university == player_university && holiday_active == 0;
}

// Answers false when the platform ended during the message (game_mode is then 1).
static bool show_limit_break(const runner_record& r) {
    if (!tells_player(r) || setup_in_progress != 0) return true;
    plat_clear_screen();
    plat_draw_formatted(10, 300, grey(), font_normal,
                        "%s(%d)が走力の限界を突破(%d回目)しました！！(Hit Enter Key)", r.name,
                        r.grade, r.limit_breaks + 1);
    plat_flip_screen();
    return wait_hit_enter_key() == 1;
}

// Answers false when the step must stop (the platform ended during a message).
static bool running_training(int slot) {
    runner_record& r = runners[slot];
    int u = r.university;
    int facility = training_effect_sum(u);
    if (plat_random(999) >= 60) return true;

    growth_inputs g;
    g.k = (int)(r.pace_quadratic * 1e9);
    g.j = (int)(r.pace_linear * 1e4);
    g.power = universities[u].training_power + (u == player_university ? coach_rating : 0);
    g.facility = facility;
    g.percent = growth_type_powers[growth_types[slot]][r.grade - 1];

    bool hit = false;
    if (growth_method == 1)
        grow_new_method(r, g, &hit);
    else
        grow_old_method(r, g, &hit);
    // K, the limit and the counters stop at the ends of what a save holds (record_ranges.h);
    // J cannot leave its range, as it only moves toward the target.
    r.ability_changes = counted_once_more(r.ability_changes);
    r.pace_quadratic = std::clamp(g.k, PACE_K_MIN, PACE_K_MAX) * 1e-9;
    r.pace_linear = g.j * 1e-4;

    if (!hit) return true;
    r.limit_facings = counted_once_more(r.limit_facings);
    if (!limit_break_roll(r)) return true;
    if (!show_limit_break(r)) return false;
    r.provisional_limit = std::max(r.provisional_limit - (25 + plat_random(75)), PROVISIONAL_LIMIT_MIN);
    r.limit_breaks = counted_once_more(r.limit_breaks);
    return true;
}

static int32_t* trained_trait(runner_record& r, int training) {
    switch (training) {
    case 1: return &r.uphill_aptitude;
    case 2: return &r.downhill_aptitude;
    case 3: return &r.solo_running;
    case 4: return &r.willpower;
    case 5: return &r.charisma;
    case 6: return &r.wind_resistance;
    case 7: return &r.heat_resistance;
    case 8: return &r.cold_resistance;
    case 9: return &r.stability;
    default: return &r.recovery;
    }
}

// Above the setting's cap a success adds only 0 or 1.
static int special_increment(int value) {
    int cap = special_training_effect == 1 ? 80 : special_training_effect == 2 ? 60 : 100;
    if (value >= cap) return plat_random(1);
    return 2 + 2 * plat_random(2);
}

static bool special_training_step(int slot, int training) {
    runner_record& r = runners[slot];
    if (plat_random(99) >= 33) return true;
    int32_t* trait = trained_trait(r, training);
    int increment = special_increment(*trait);
    if (plat_random(999) < 1) {
        increment = 99;
        if (tells_player(r)) {
            plat_clear_screen();
            plat_draw_formatted(100, 300, grey(), font_normal,
                                "%s(%d)が特訓で開眼しました！！(Hit Enter Key)", r.name, r.grade);
            plat_flip_screen();
            if (!wait_hit_enter_key()) return false;
        }
    }
    *trait = *trait + increment > 99 ? 99 : *trait + increment;
    return true;
}

static void solo_running_step(runner_record& r) {
    if (r.training_target == 1650 && plat_random(99) < 10) r.solo_running += 1;
    if (r.solo_running > 99) r.solo_running = 99;
}

void grow_runner(int slot) {
    runner_record& r = runners[slot];
    if (r.grade < 1 || r.grade > 4) return;   // an empty row has no school year to train in
    int training = special_training[slot];
    bool go_on = (training >= 1 && training <= 10) ? special_training_step(slot, training)
                                                   : running_training(slot);
    if (go_on) solo_running_step(r);
}
