/*
 * Simulates road races in 100 m steps, with run_road_section driving every step through a fixed
 * order. First each running runner's step time is built from pace, gradient, weather, condition,
 * experience and pack debt. Then comes a race order by clock plus that time, and packs formed from
 * gaps in that order and led by their most charismatic member; pack members are then set to run
 * their leader's time. Finally store_step commits the times to splits, histories and team clocks.
 * Runner fields such as step_time, pack_id and pack_debt, plus the shared race_order and
 * runner_sort_keys, carry state between these stages. start_road_race runs once per race and
 * start_road_section before each section, because both reset what the steps accumulate.
 */
#include "race/road_race.h"

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "plat.h"
#include "season/holiday.h"

// ---- section bounds ---------------------------------------------------------------------

int repayment_bound(int length) { return (int)(2.0 * length / 3.0); }
int kick_bound(int length) { return (int)(48.0 * length / 50.0); }
int half_bound(int length) { return (int)(0.5 * length); }
int late_bound(int length) { return (int)(7.0 * length * 0.125); }
int pack_end_bound(int length) { return (int)(47.0 * length / 50.0); }

// The stage is opening while w is below the half bound, middle up to and including the late bound,
// and late after that. 211 steps give 0-104, 105-184 and 185-210.
static int stage_of_step(int length, int w) {
    if (w < half_bound(length)) return STAGE_OPENING;
    if (w <= late_bound(length)) return STAGE_MIDDLE;
    return STAGE_LATE;
}

// 100 times the summed elevation values of every step before (s, w), counted from the course
// start. gradient_time reads the same per-step value, so a value of 0.01 adds 1 here.
double altitude_at_step_start(int s, int w) {
    double sum = 0;
    for (int earlier = 0; earlier < s; ++earlier)
        for (int j = 0; j < course_section_lengths[earlier]; ++j)
            sum += course_elevation_steps[earlier][j];
    for (int j = 0; j < w; ++j) sum += course_elevation_steps[s][j];
    return 100.0 * sum;
}

// The time in seconds that the runner's pace curve gives for a distance in metres.
static double pace_time(const runner_record& r, double metres) {
    return r.pace_quadratic * metres * metres + r.pace_linear * metres;
}

// ---- race and section start --------------------------------------------------------------

static int64_t last_progress_draw_ms;
// Cleared at each race start so the first progress frame is drawn at once.
static int progress_drawn;

void start_road_race(const road_event& event) {
    for (university_record& u : universities) {
        // A race without team scoring leaves every university untouched, because the break exits
        // the loop on its first pass.
        if (event.team_scoring == TEAMS_NONE) break;
        // Taking-part teams start at 0 and the others get the no-time sentinel. All segment times
        // also get the sentinel, which only store_step or sum_leading_runners overwrite.
        u.team_time = u.*event.taking_part == 1 ? 0.0 : NO_TIME_D;
        for (auto& section : u.segment_times)
            for (double& t : section) t = NO_TIME_D;
    }
    for (runner_record& r : runners) {
        r.broke_away = 0;
        r.dropped_back = 0;
        r.pack_leader = 0;
    }
    progress_drawn = 0;
}

void start_road_section(const road_event& event, int s) {
    const double distance = 100.0 * course_section_lengths[s];
    for (runner_record& r : runners) {
        double t = pace_time(r, distance);
        // race_speed is the runner's average speed over the whole section, from his pace curve. A
        // time that is not positive gives speed 0.
        r.race_speed = t > 0 ? distance / t : 0.0;
        r.section_elapsed = 0;
        r.pack_id = 0;
        r.broke_away = 0;
        r.dropped_back = 0;
        r.pack_debt = 0;
        // Only runners whose history entry for this race names this section run it.
        r.race_running = history_entry(r, r.*event.history) == s ? 1 : 0;
        // The current year's race time is zeroed so store_step can add to it from the first step.
        if (r.race_running == 1) (r.*event.history).time[r.grade - 1] = 0;
    }
}

// ---- step model -------------------------------------------------------------------------

static double gradient_time(const runner_record& r, double rise, double speed) {
    // Uphill slows and downhill speeds up by a factor per 1% of grade, tempered by aptitude; a
    // rise within 1e-7 of 0 counts as flat. At 5 m/s with aptitude 0, a 1% climb takes
    // 100/(0.956×5) ≈ 20.9 s against 20 s on the flat, and a 1% descent 100/(1.00965×5) ≈ 19.8 s.
    if (rise > 0.0000001)
        return 100 / ((1 - (0.044 - r.uphill_aptitude * 0.00017 * 0.65) * (rise / 0.01)) * speed);
    if (rise < -0.0000001)
        return 100 / ((1 + (r.downhill_aptitude * 0.00018 * 0.58 + 0.00965) * (-rise / 0.01)) * speed);
    return 100 / speed;
}

// Wind and heat share one scale by class; the heat scale stops at class 3.
static double weather_share(int weather_class, int resistance, int top_class) {
    // A class above top_class contributes nothing. Resistance 100 removes only the per-resistance
    // part, so class 3 with resistance 50 gives 50×0.0003 + 0.015 = 0.03, a 3% slowdown.
    if (weather_class > top_class) return 0;
    switch (weather_class) {
    case 1: return (100 - resistance) * 0.00005;
    case 2: return (100 - resistance) * 0.00015 + 0.005;
    case 3: return (100 - resistance) * 0.0003 + 0.015;
    case 4: return (100 - resistance) * 0.0005 + 0.03;
    default: return 0;
    }
}

slow_down_terms slow_down_terms_of(const runner_record& r, double altitude) {
    slow_down_terms t;
    // Each term is a fractional slowdown of the step time. Condition 100 and fatigue 0 add
    // nothing, and an injury adds 20%.
    t.condition = (100 - r.condition) * 0.0003;
    t.fatigue = r.fatigue * 0.0003;
    t.injury = r.injured == 1 ? 0.2 : 0.0;
    t.wind = weather_share(wind_class, r.wind_resistance, 4);
    t.heat = weather_share(temperature_class, r.heat_resistance, 3);
    // Heat stops at class 3, so temperature class 4 brings the cold term instead, and only above
    // altitude 700.
    t.cold = temperature_class == 4 && altitude > 700 ? (100 - r.cold_resistance) * 0.0005 : 0.0;
    return t;
}

// The two sums differ only in how the additions are grouped, which can change the last bits of a
// double.
double slow_down_left_to_right(const slow_down_terms& t) {
    return t.condition + t.fatigue + t.injury + t.wind + t.heat + t.cold;
}

double slow_down_fatigue_grouped(const slow_down_terms& t) {
    double u = t.condition + (t.fatigue + t.injury);
    u = u + t.wind;
    u = u + t.heat;
    u = u + t.cold;
    return u;
}

double slow_down_in_order(const slow_down_terms& t, slow_down_order order) {
    return order == SLOW_DOWN_FATIGUE_GROUPED ? slow_down_fatigue_grouped(t) : slow_down_left_to_right(t);
}

// Earlier school years are read only within the runner's history.
static int earlier_years(const runner_record& r) {
    // A first-year has no earlier years, and the count never exceeds SCHOOL_YEARS - 1.
    const int n = r.grade - 1;
    return n < 0 ? 0 : n < SCHOOL_YEARS ? n : SCHOOL_YEARS - 1;
}

// The October ekiden walks the earlier years from the last one down, the other races from the
// first one up.
template <int ORDER>
static double experience_term(const runner_record& r, const race_history& h, int s) {
    // Each earlier year with a history entry takes 0.001 off the slowdown, and a year on this same
    // section takes 0.002 more. A third-year who ran section s as a first-year and another section
    // as a second-year gets -0.004, running 0.4% faster. The walk direction changes only the order
    // of the sums.
    const int years = earlier_years(r);
    double w = 0;
    for (int i = 0; i < years; ++i) {
        const int k = ORDER == STEP_ORDER_OCTOBER ? years - 1 - i : i;
        if (h.entry[k] < 0) continue;
        w -= 0.001;
        if (h.entry[k] == s) w -= 0.002;
    }
    return w;
}

// What every runner of one step shares.
struct step_context {
    int s, w, length;
    double rise;
    double altitude;
    bool repaying;   // past the repayment bound
    bool kicking;    // past the kick bound
    // Which of the runner's race histories the step reads for experience.
    race_history runner_record::*history;
};

static step_context step_context_of(const road_event& event, int s, int w, double altitude) {
    step_context c;
    c.s = s;
    c.w = w;
    c.length = course_section_lengths[s];
    c.rise = course_elevation_steps[s][w];
    c.altitude = altitude;
    // Both flags need the step to be strictly past its bound: in a 211-step section, repaying
    // starts at step 141 and kicking at step 203.
    c.repaying = repayment_bound(c.length) < w;
    c.kicking = kick_bound(c.length) < w;
    c.history = event.history;
    return c;
}

// The order of the operations decides the last bits of every time, so each order is its own
// instantiation and a step picks one for all its runners.
template <int ORDER, bool EXPERIENCE>
static inline double step_time_in_order(runner_record& r, const step_context& c) {
    // The school-year index into the per-year arrays.
    const int year = r.grade - 1;
    double t = gradient_time(r, c.rise, r.race_speed);

    const slow_down_terms terms = slow_down_terms_of(r, c.altitude);
    // The weather penalties are stored per year and step before they are applied.
    r.wind_penalties[year][c.w] = terms.wind;
    r.heat_penalties[year][c.w] = terms.heat;
    r.cold_penalties[year][c.w] = terms.cold;
    const double w = EXPERIENCE ? experience_term<ORDER>(r, r.*c.history, c.s) : 0.0;
    // Both forms equal t×(1 + terms + experience) in exact arithmetic; only the grouping tells the
    // two orders apart.
    if (ORDER == STEP_ORDER_OCTOBER) t = t + (slow_down_fatigue_grouped(terms) + w) * t;
    else t = t * (1 + slow_down_left_to_right(terms) + w);

    // The first two steps skip both the solo cost and debt repayment.
    if (c.w > 1) {
        // A runner in no pack pays for running alone: solo_running 50 costs 1.5%.
        if (r.pack_id == 0) t = t + (100 - r.solo_running) * 0.0003 * t;
        // A lone runner past the repayment bound spreads his pack debt over the steps left, at
        // most 5 s a step. 30 s of debt at step 150 of 211 adds 30/61 ≈ 0.49 s.
        if (c.repaying && r.pack_id == 0 && r.pack_debt > 0.999) {
            double debt = r.pack_debt / (c.length - c.w);
            if (debt > 5) debt = 5;
            t = t + debt;
            r.pack_debt = r.pack_debt - debt;
        }
    }
    if (c.kicking) {
        // The pace per 100 m over an eighth of the section against that over all of it.
        const double m = 100.0 * c.length;
        const double eighth = m / 8;
        if (ORDER == STEP_ORDER_OCTOBER)
            t = t + 100 / (eighth / pace_time(r, eighth)) - 100 / (m / pace_time(r, m));
        else
            t = t + (100 * pace_time(r, eighth) / eighth - 100 * pace_time(r, m) / m);
    }
    return t;
}

template <int ORDER, bool EXPERIENCE>
static void step_all_runners(const step_context& c) {
    for (runner_record& r : runners)
        r.step_time = r.race_running == 1 ? step_time_in_order<ORDER, EXPERIENCE>(r, c) : NOT_RUNNING;
}

// One runner's step and a whole step's, in one order of operations.
struct step_functions {
    double (*one_runner)(runner_record&, const step_context&);
    void (*all_runners)(const step_context&);
};

// One pair of function pointers per instantiation, built at compile time.
template <int ORDER, bool EXPERIENCE>
constexpr step_functions step_functions_in_order = {step_time_in_order<ORDER, EXPERIENCE>,
                                                    step_all_runners<ORDER, EXPERIENCE>};

// The one place that picks a race's order of operations.
static const step_functions& step_functions_of(const road_event& event) {
    // Indexed [October order][experience]; any step_order other than October takes the road order.
    static constexpr step_functions by_order[2][2] = {
        {step_functions_in_order<STEP_ORDER_ROAD, false>, step_functions_in_order<STEP_ORDER_ROAD, true>},
        {step_functions_in_order<STEP_ORDER_OCTOBER, false>, step_functions_in_order<STEP_ORDER_OCTOBER, true>},
    };
    const int order = event.step_order == STEP_ORDER_OCTOBER ? 1 : 0;
    return by_order[order][event.uses_experience != 0 ? 1 : 0];
}

// Here the caller supplies the altitude; compute_step_times works it out itself.
double runner_step_time(runner_record& r, const road_event& event, int s, int w, double altitude) {
    return step_functions_of(event).one_runner(r, step_context_of(event, s, w, altitude));
}

void compute_step_times(const road_event& event, int s, int w) {
    // The altitude is the same for every runner of the step.
    const double altitude = temperature_class == 4 ? altitude_at_step_start(s, w) : 0.0;
    step_functions_of(event).all_runners(step_context_of(event, s, w, altitude));
}

// ---- race order and packs -----------------------------------------------------------------

// The clock a runner's place on the road is read from: his team's, or his own when all start
// together.
static double clock_before_step(const road_event& event, const runner_record& r) {
    // The team clock is the team's whole time so far, so a runner continues his team's race.
    return event.own_clock_order ? r.section_elapsed : universities[r.university].team_time;
}

static double order_time(const road_event& event, const runner_record& r) {
    // The runner's clock after this step; runners off the road read the sentinel.
    return r.race_running == 1 ? clock_before_step(event, r) + r.step_time : NOT_RUNNING;
}

// The runners on the road sort among themselves; everyone else keeps slot order behind them,
// which is where the full stable sort puts their common sentinel key.
void update_race_order(const road_event& event, int) {
    // The second parameter is unused. The fast path sorts only the running runners and appends the
    // rest in slot order. That matches the full stable sort as long as every running key is below
    // the sentinel.
    int running = 0;
    bool all_ahead = true;
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        if (runners[slot].race_running != 1) continue;
        race_order[running] = slot;
        runner_sort_keys[running] = order_time(event, runners[slot]);
        // A key not below the sentinel sends the whole array through the full sort. NaN is
        // included, since its comparison fails.
        if (!(runner_sort_keys[running] < NOT_RUNNING)) all_ahead = false;
        ++running;
    }
    if (!all_ahead) {
        for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
            race_order[slot] = slot;
            runner_sort_keys[slot] = order_time(event, runners[slot]);
        }
        rank_ascending(race_order, runner_sort_keys, RUNNER_COUNT);
        return;
    }
    rank_ascending(race_order, runner_sort_keys, running);
    int next = running;
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        if (runners[slot].race_running == 1) continue;
        race_order[next] = slot;
        runner_sort_keys[next++] = NOT_RUNNING;
    }
}

// Positions of race_order on the road: every walk stops at the first runner not running.
static int road_count() {
    // Counts the running runners at the front of race_order, stopping at the first one not
    // running.
    int n = 0;
    while (n < RUNNER_COUNT && runners[race_order[n]].race_running == 1) ++n;
    return n;
}

static void expire_flags(int on_road, int w) {
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        // A flag lasts five steps after it was set: a break at step 10 is cleared at step 16.
        if (r.broke_away == 1 && r.broke_away_step + 5 < w) r.broke_away = 0;
        if (r.dropped_back == 1 && r.dropped_back_step + 5 < w) r.dropped_back = 0;
    }
}

// Every member is compared with the head's order time; a head nobody joins stays alone.
static void form_packs(int on_road, double gap) {
    // The first eligible runner always heads a pack, because head_key starts at 0. A head whose
    // key is below 0.001 cannot be joined.
    double head_key = 0;
    int head_slot = -1, pack = 0;
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        if (r.broke_away == 1 || r.dropped_back == 1) continue;
        const double key = runner_sort_keys[i];
        // Members are measured from the head, not from the runner just ahead. With gap 1.0 and a
        // head at 100.0, a runner at 100.8 joins but one at 101.2 starts a new pack.
        if (head_key >= 0.001 && key < head_key + gap) {
            r.pack_id = pack;
            runners[head_slot].pack_id = pack;
            continue;
        }
        head_key = key;
        head_slot = race_order[i];
        // A pack's number is its head's 1-based position, so numbers are unique and rise along the
        // race order. A head nobody joins keeps the pack_id 0 that update_packs set.
        pack = i + 1;
    }
}

// Pack numbers grow along the race order, so one walk in race order visits the packs by
// number and each pack's members in race order.
static int best_charisma[RUNNER_COUNT + 1];

static void choose_leaders(int on_road) {
    for (runner_record& r : runners) r.pack_leader = 0;
    for (int p = 1; p <= RUNNER_COUNT; ++p) {
        pack_leaders[p] = -1;
        best_charisma[p] = 0;
    }
    for (int i = 0; i < on_road; ++i) {
        const runner_record& r = runners[race_order[i]];
        // Charisma must be strictly greater, so the earliest runner in race order wins a tie, and
        // charisma 0 never leads.
        if (r.pack_id > 0 && r.charisma > best_charisma[r.pack_id]) {
            best_charisma[r.pack_id] = r.charisma;
            pack_leaders[r.pack_id] = race_order[i];
        }
    }
    for (int p = 1; p <= RUNNER_COUNT; ++p)
        if (pack_leaders[p] >= 0) runners[pack_leaders[p]].pack_leader = 1;
}

static const runner_record* leader_of(const runner_record& r) {
    // A leader is his own leader. Null means no pack, or no leader chosen for it.
    if (r.pack_id <= 0 || pack_leaders[r.pack_id] < 0) return nullptr;
    return &runners[pack_leaders[r.pack_id]];
}

static void book_debts(int on_road) {
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        const runner_record* leader = leader_of(r);
        if (!leader) continue;
        // A member slower than his leader this step owes the whole difference. A faster one pays
        // off only 80% of his gain, and debt never goes below 0: debt 2 with a 1 s gain leaves
        // 1.2.
        const double d = r.step_time - leader->step_time;
        if (d > 0) {
            r.pack_debt += d;
        } else {
            r.pack_debt = r.pack_debt + 0.8 * d;
            if (r.pack_debt < 0) r.pack_debt = 0;
        }
    }
}

static void break_away(runner_record& r, int w) {
    r.pack_id = 0;
    r.broke_away = 1;
    r.broke_away_step = w;
}

static void break_away_and_drop(int on_road, int range, int w) {
    // Breaks are decided first. A runner who broke away has pack_id 0, so the drop pass skips him.
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        const runner_record* leader = leader_of(r);
        if (leader && r.step_time < leader->step_time && plat_random(range) < r.willpower)
            break_away(r, w);
    }
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        const runner_record* leader = leader_of(r);
        // High willpower favours breaking away and resists dropping back, each drawn against the
        // stage's range.
        if (leader && r.step_time > leader->step_time && plat_random(range) < 100 - r.willpower) {
            r.pack_id = 0;
            r.dropped_back = 1;
            r.dropped_back_step = w;
        }
    }
}

static int behind_target(const runner_record& r, int position) {
    // Positions are 0-based places in race order, so target_rank 2 counts position 3 and later as
    // behind.
    return universities[r.university].target_rank < position;
}

static void push_members_toward_target(int on_road, int w) {
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        const runner_record* leader = leader_of(r);
        // Called only from the second section on. A member faster than his leader and behind his
        // team's target breaks away on a draw from plat_random(99) below his willpower.
        if (leader && r.step_time < leader->step_time && behind_target(r, i) &&
            plat_random(99) < r.willpower)
            break_away(r, w);
    }
}

static double member_offset[RUNNER_COUNT + 1];

// Members run in their leader's time, 0.01 s apart in race order.
static void place_members(const road_event& event, int on_road) {
    // Offsets restart each step, so the first member runs 0.01 s behind the leader.
    for (int p = 1; p <= RUNNER_COUNT; ++p) member_offset[p] = 0.01;
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        const runner_record* leader = leader_of(r);
        if (!leader || r.pack_leader == 1 || r.broke_away == 1 || r.dropped_back == 1) continue;
        const double leader_key = clock_before_step(event, *leader) + leader->step_time;
        // The member's step time is set so his clock lands at the leader's plus the offset. A
        // leader at 500.00 puts members at 500.01 and 500.02, in race order.
        r.step_time = leader_key + member_offset[r.pack_id] - clock_before_step(event, r);
        member_offset[r.pack_id] += 0.01;
    }
}

static void push_lone_runners(int on_road) {
    for (int i = 0; i < on_road; ++i) {
        runner_record& r = runners[race_order[i]];
        if (r.pack_id != 0 || !behind_target(r, i)) continue;
        // A lone runner behind target gains up to willpower×0.01 s and books 1.2 times the gain as
        // debt. A draw of 30 gives -0.3 s and +0.36 s of debt, repaid only after the repayment
        // bound.
        const int drawn = plat_random(r.willpower);
        r.step_time -= 0.01 * drawn;
        r.pack_debt += 1.2 * 0.01 * drawn;
    }
}

// Reads the race_order and runner_sort_keys built by update_race_order in the same step. Pack ids
// are rebuilt from scratch every step.
void update_packs(const road_event& event, int s, int w) {
    const int length = course_section_lengths[s];
    const int on_road = road_count();
    // Packs stop forming after the pack end bound, and from then on the break and drop draws use
    // range 0.
    const bool packs_form = w <= pack_end_bound(length);
    const int stage = stage_of_step(length, w);
    expire_flags(on_road, w);
    for (runner_record& r : runners) r.pack_id = 0;
    if (packs_form) {
        const double* gaps = s == 0 ? event.pack_gap_first_section : event.pack_gap_other_sections;
        form_packs(on_road, gaps[stage]);
    }
    choose_leaders(on_road);
    book_debts(on_road);
    const int range = packs_form ? event.chance_range[stage] : 0;
    break_away_and_drop(on_road, range, w);
    // Target pushes need both the event flag and a section after the first. Lone-runner pushes
    // also stop at the half bound.
    const bool pushing = event.uses_target_push && s > 0;
    if (pushing) push_members_toward_target(on_road, w);
    place_members(event, on_road);
    if (pushing && w < half_bound(length)) push_lone_runners(on_road);
}

void store_step(const road_event& event, int s, int w) {
    for (runner_record& r : runners) {
        if (r.race_running != 1) {
            // A runner off the road gets the sentinel as his elapsed time.
            r.section_elapsed = NOT_RUNNING;
            continue;
        }
        const int year = r.grade - 1;
        r.split_times[year][w] = r.step_time;
        r.section_elapsed += r.step_time;
        (r.*event.history).time[year] += r.step_time;
        // Relay scoring adds every running runner's step to his team. Leading-runner scoring sums
        // its teams separately, in sum_leading_runners.
        if (event.team_scoring == TEAMS_RELAY) {
            university_record& u = universities[r.university];
            u.segment_times[s][w] = r.step_time;
            u.team_time += r.step_time;
        }
        r.step_pack_ids[year][w] = r.pack_id;
        r.step_broke_away[year][w] = r.broke_away;
        r.step_dropped_back[year][w] = r.dropped_back;
    }
}

// Each taking-part team adds the step times of its leading runners of this step's race order;
// the step's segment time stands only once the full count has run it.
static int team_runners_counted[UNIVERSITY_COUNT];
static double team_step_sums[UNIVERSITY_COUNT];

// Walks race_order, which was sorted on step times before packs changed them, so a team's counted
// runners are its first team_counted on the road in that order. team_time grows even when fewer
// run, but only a full count writes the segment time; otherwise the segment keeps the sentinel set
// at race start.
void sum_leading_runners(const road_event& event, int s, int w) {
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        team_runners_counted[i] = 0;
        team_step_sums[i] = 0;
    }
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        const runner_record& r = runners[race_order[i]];
        if (r.race_running != 1) continue;
        university_record& u = universities[r.university];
        if (u.*event.taking_part != 1 || team_runners_counted[r.university] >= event.team_counted) continue;
        u.team_time += r.step_time;
        team_step_sums[r.university] += r.step_time;
        if (++team_runners_counted[r.university] == event.team_counted)
            u.segment_times[s][w] = team_step_sums[r.university];
    }
}

// ---- progress screen ------------------------------------------------------------------------


static void check_holiday_escape() {
    if (holiday_active != 1) return;
    // While the window is inactive in window mode, typed characters are thrown away and Escape is
    // not read.
    if (plat_is_window_active() == 0 && plat_is_window_mode() == 1) {
        plat_flush_typed_chars();
        return;
    }
    if (plat_key_down(KEY_ESCAPE) != 1) return;
    // Escape ends the holiday early, but the race itself goes on.
    show_holiday_interrupted();
    holiday_active = 0;
}

// Redrawn at most 60 times a second of wall time, so the flip does not pace the simulation.
static void draw_progress(int s, int w) {
    const int64_t now = plat_now_ms();
    // 17 ms between frames is about 60 a second. The first frame of each race always draws.
    if (progress_drawn && now - last_progress_draw_ms < 17) return;
    plat_clear_screen();
    plat_draw_formatted(300, 200, grey(), font_normal, "%d区の走路を準備中です…  %d", s + 1, w);
    if (holiday_active == 1) {
        plat_draw_formatted(300, 400, grey(), font_normal, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                            holiday_until_year, holiday_until_month);
        plat_draw_formatted(300, 440, grey(), font_normal, "現在%d年%d月", current_year, current_month);
    }
    plat_flip_screen();
    // Measured after the flip: a flip that waits for its frame does not count as time passed.
    last_progress_draw_ms = plat_now_ms();
    progress_drawn = 1;
}

int run_road_section(const road_event& event, int s) {
    // The order within a step matters. Step times feed the race order, packs read that order
    // before rewriting members' times, and store_step commits only the final times.
    for (int w = 0; w < course_section_lengths[s]; ++w) {
        compute_step_times(event, s, w);
        update_race_order(event, w);
        update_packs(event, s, w);
        store_step(event, s, w);
        if (event.team_scoring == TEAMS_LEADING_RUNNERS) sum_leading_runners(event, s, w);
        check_holiday_escape();
        draw_progress(s, w);
        // A quit message stops the race mid-section and returns 0, with the steps run so far
        // already stored.
        if (plat_process_messages() == -1) {
            game_mode = MODE_QUIT;
            return 0;
        }
    }
    return 1;
}
