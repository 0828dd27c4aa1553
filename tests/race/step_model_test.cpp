// The 100 m step model: the worked example, each term on its own, and every road race in its
// own order of operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "core/state.h"
#include "race/events.h"
#include "race/qualifiers.h"
#include "race/road_race.h"
#include "support/headless_script.h"

namespace {

// A flat 200-step section, calm and mild, a healthy first-year inside a pack at 5 m/s: 20 s.
struct StepFixture {
    // Bound to runners[0], so compute_step_times fills the same record the fixture prepared.
    runner_record& r = runners[0];
    StepFixture() {
        headless_reset();
        memset(&r, 0, sizeof r);
        memset(course_elevation_steps, 0, sizeof course_elevation_steps);
        memset(course_section_lengths, 0, sizeof course_section_lengths);
        // Two 200-step sections; the cold case shrinks section 0 to 8 steps.
        course_section_count = 2;
        course_section_lengths[0] = course_section_lengths[1] = 200;
        temperature_class = 0;
        wind_class = 0;
        r.grade = 1;
        r.race_running = 1;
        r.race_speed = 5.0;
        // Used only by the kick: the linear terms cancel, leaving -87.5 * 1e-6 * 20000 = -1.75 s.
        r.pace_quadratic = 1e-6;
        r.pace_linear = 0.16;
        r.condition = 100;
        r.pack_id = 1;
        for (int32_t* trait : {&r.wind_resistance, &r.heat_resistance, &r.cold_resistance,
                               &r.uphill_aptitude, &r.downhill_aptitude, &r.solo_running, &r.willpower,
                               &r.charisma})
            *trait = 50;
        // No earlier October entry in any school year, so the experience term is zero.
        for (int k = 0; k < SCHOOL_YEARS; ++k) r.october_ekiden.entry[k] = -1;
    }
    // Passes the altitude at the step's start, which decides the cold term above 700 m.
    double step(int s, int w) {
        return runner_step_time(r, october_ekiden_event, s, w, altitude_at_step_start(s, w));
    }
};

}  // namespace

// 100 / 5.5 = 18.1818 s. Condition 90 and fatigue 20 add 0.003 + 0.006. The second-year's entry in
// another section last year subtracts 0.001, giving a factor of 1.008 and 18.3273 s. The step is
// flat, calm, in a pack and before the kick.
TEST(StepModel, WorkedExample) {
    StepFixture f;
    f.r.race_speed = 5.5;
    f.r.condition = 90;
    f.r.fatigue = 20;
    f.r.grade = 2;
    f.r.october_ekiden.entry[0] = 3;   // another section last year
    EXPECT_NEAR(f.step(0, 10), 18.3273, 0.00005);
    EXPECT_NEAR(f.step(0, 10), 100 / 5.5 * 1.008, 1e-12);
}

// One scenario: a setup applied to a fresh fixture, the step to time, and the expected seconds.
struct term_case {
    const char* name;
    std::function<void(StepFixture&)> setup;
    int s, w;
    double expected;
};

TEST(StepModel, EachTerm) {
    const double base = 20.0;
    // Wind or heat share per class for resistance 50, so k = 100 - 50. For class 2 that is 0.0075
    // + 0.005 = 0.0125, making 20.25 s.
    const double share50[5] = {0, 50 * 0.00005, 50 * 0.00015 + 0.005, 50 * 0.0003 + 0.015, 50 * 0.0005 + 0.03};
    const double kick = -87.5 * 1e-6 * 20000;   // -87.5 a M for M = 20 km
    // Each case changes one thing from the 20 s base. Repayment needs w > (int)(2 * 200 / 3) = 133
    // and the kick w > (int)(48 * 200 / 50) = 192, so steps 133 and 192 take neither. Uphill 2 %
    // slows by (0.044 - 0.005525) * 2 = 0.07695 of the speed.
    const term_case cases[] = {
        {"flat", [](StepFixture&) {}, 0, 10, base},
        {"up 2 %", [](StepFixture&) { course_elevation_steps[0][10] = 0.02; }, 0, 10,
         100 / ((1 - (0.044 - 50 * 0.00017 * 0.65) * 2) * 5.0)},
        {"down 2 %", [](StepFixture&) { course_elevation_steps[0][10] = -0.02; }, 0, 10,
         100 / ((1 + (50 * 0.00018 * 0.58 + 0.00965) * 2) * 5.0)},
        {"1e-7 is flat", [](StepFixture&) { course_elevation_steps[0][10] = 1e-7; }, 0, 10, base},
        {"-1e-7 is flat", [](StepFixture&) { course_elevation_steps[0][10] = -1e-7; }, 0, 10, base},
        {"wind 1", [](StepFixture&) { wind_class = 1; }, 0, 10, base * (1 + share50[1])},
        {"wind 2", [](StepFixture&) { wind_class = 2; }, 0, 10, base * (1 + share50[2])},
        {"wind 3", [](StepFixture&) { wind_class = 3; }, 0, 10, base * (1 + share50[3])},
        {"wind 4", [](StepFixture&) { wind_class = 4; }, 0, 10, base * (1 + share50[4])},
        {"heat 1", [](StepFixture&) { temperature_class = 1; }, 0, 10, base * (1 + share50[1])},
        {"heat 2", [](StepFixture&) { temperature_class = 2; }, 0, 10, base * (1 + share50[2])},
        {"heat 3", [](StepFixture&) { temperature_class = 3; }, 0, 10, base * (1 + share50[3])},
        {"freezing low: no heat, no cold", [](StepFixture&) { temperature_class = 4; }, 0, 10, base},
        {"freezing at exactly 700 m",
         [](StepFixture&) {
             // Seven steps of rise 1.0 put the start of step 7 at 100 * 7 = 700 m, which is not
             // above 700, so no cold.
             temperature_class = 4;
             for (int j = 0; j < 7; ++j) course_elevation_steps[0][j] = 1.0;
         },
         0, 7, base},
        {"freezing above 700 m",
         [](StepFixture&) {
             temperature_class = 4;
             for (int j = 0; j < 7; ++j) course_elevation_steps[0][j] = 1.0;
             // Step 7 adds 0.01, so step 8 starts at 701 m and pays 50 * 0.0005 = 0.025.
             course_elevation_steps[0][7] = 0.01;
         },
         0, 8, base * (1 + 50 * 0.0005)},
        {"cold carries across sections",
         [](StepFixture&) {
             temperature_class = 4;
             // Section 0 becomes 8 steps of rise 1.0, so section 1 starts at 800 m and its first
             // step pays the cold.
             course_section_lengths[0] = 8;
             for (int j = 0; j < 8; ++j) course_elevation_steps[0][j] = 1.0;
         },
         1, 0, base * (1 + 50 * 0.0005)},
        {"condition, fatigue, injury",
         [](StepFixture& f) { f.r.condition = 90; f.r.fatigue = 10; f.r.injured = 1; }, 0, 10,
         base * (1 + (10 * 0.0003 + (10 * 0.0003 + 0.2)))},
        {"fourth-year, this section twice of three",
         [](StepFixture& f) {
             // The loop covers school years 0 to grade - 2 = 2. Three entries give -0.003, and two
             // of them are section 0, adding -0.004, for -0.007 in all.
             f.r.grade = 4;
             f.r.october_ekiden.entry[0] = 0;
             f.r.october_ekiden.entry[1] = 0;
             f.r.october_ekiden.entry[2] = 5;
         },
         0, 10, base * (1 - 0.007)},
        {"alone from the third step", [](StepFixture& f) { f.r.pack_id = 0; }, 0, 2,
         base + 50 * 0.0003 * base},
        {"alone in step 1: no penalty", [](StepFixture& f) { f.r.pack_id = 0; }, 0, 1, base},
        {"debt repaid after 2L/3",
         [](StepFixture& f) { f.r.pack_id = 0; f.r.pack_debt = 100; }, 0, 150,
         base + 50 * 0.0003 * base + 2.0},
        {"debt not repaid at step 2L/3",
         [](StepFixture& f) { f.r.pack_id = 0; f.r.pack_debt = 100; }, 0, 133,
         base + 50 * 0.0003 * base},
        {"debt of 0.999 kept",
         [](StepFixture& f) { f.r.pack_id = 0; f.r.pack_debt = 0.999; }, 0, 150,
         base + 50 * 0.0003 * base},
        {"debt in a pack kept", [](StepFixture& f) { f.r.pack_debt = 100; }, 0, 150, base},
        {"no kick at step 192", [](StepFixture&) {}, 0, 192, base},
        {"kick from step 193", [](StepFixture&) {}, 0, 193, base + kick},
        {"last step: 5 s of debt and the kick",
         [](StepFixture& f) { f.r.pack_id = 0; f.r.pack_debt = 10; }, 0, 199,
         base + 50 * 0.0003 * base + 5.0 + kick},
    };
    // A fresh fixture per case resets the runner, the course and both weather classes left by the
    // previous case.
    for (const term_case& c : cases) {
        StepFixture f;
        c.setup(f);
        EXPECT_NEAR(f.step(c.s, c.w), c.expected, 1e-9) << c.name;
    }
}

// At step 150, 50 steps remain, so 100 / 50 = 2 is repaid. That is the +2.0 of the time and the
// drop to 98.
TEST(StepModel, RepaymentTakesOnlyItsShare) {
    StepFixture f;
    f.r.pack_id = 0;
    f.r.pack_debt = 100;
    f.step(0, 150);
    EXPECT_DOUBLE_EQ(f.r.pack_debt, 98.0);   // 100 / (200 - 150) per step
}

// A third-year's shares are stored at index grade - 1 = 2. The preset 9 shows a calm step writes
// zero instead of leaving the old value.
TEST(StepModel, WeatherSharesStoredAndZeroInCalm) {
    StepFixture f;
    f.r.grade = 3;
    f.r.wind_penalties[2][10] = f.r.heat_penalties[2][10] = f.r.cold_penalties[2][10] = 9;
    f.step(0, 10);
    EXPECT_EQ(f.r.wind_penalties[2][10], 0);
    EXPECT_EQ(f.r.heat_penalties[2][10], 0);
    EXPECT_EQ(f.r.cold_penalties[2][10], 0);
    wind_class = 3;
    temperature_class = 2;
    f.step(0, 10);
    EXPECT_DOUBLE_EQ(f.r.wind_penalties[2][10], 50 * 0.0003 + 0.015);
    EXPECT_DOUBLE_EQ(f.r.heat_penalties[2][10], 50 * 0.00015 + 0.005);
}

// Runner 1 has a speed but race_running left at 0, and is expected to get the NOT_RUNNING sentinel
// while runner 0 gets its 20 s.
TEST(StepModel, RunnersOffTheRoadGetTheSentinel) {
    StepFixture f;
    memset(runners + 1, 0, sizeof(runner_record));
    runners[1].race_speed = 5;
    compute_step_times(october_ekiden_event, 0, 10);
    EXPECT_EQ(runners[1].step_time, NOT_RUNNING);
    EXPECT_NEAR(runners[0].step_time, 20.0, 1e-12);
}

// The first two match the literal thresholds: (int)(2 * 100 / 3) = 66 and (int)(48 * 100 / 50) =
// 96.
TEST(StepModel, SectionBounds) {
    EXPECT_EQ(repayment_bound(100), 66);
    EXPECT_EQ(kick_bound(100), 96);
    EXPECT_EQ(kick_bound(200), 192);
    EXPECT_EQ(kick_bound(50), 48);
    EXPECT_EQ(half_bound(101), 50);
    EXPECT_EQ(late_bound(100), 87);
    EXPECT_EQ(pack_end_bound(100), 94);
}

// ---- each race's own order of operations ----------------------------------------------------

namespace {

// One step of one runner, each term written out in the order that race adds it.
struct literal_step {
    // The runner whose traits the terms read; its pack debt is copied into debt.
    const runner_record& r;
    int s, w, length;
    // rise is this step's gradient. altitude is 100 times the summed gradients before it, in
    // metres.
    double rise, altitude;
    const race_history* history;   // nullptr: the race has no experience term
    double debt;                   // in: the runner's pack debt; out: what is left of it

    // a d^2 + b d from the runner's coefficients. The kick compares its per-100 m rate at M/8 with
    // that at M.
    double pace(double d) const { return r.pace_quadratic * d * d + r.pace_linear * d; }
    double gradient() const {
        const double v = r.race_speed;
        // Rises within 1e-7 of zero count as flat. rise / 0.01 counts percent, and at aptitude 50
        // a climb costs 0.038475 of the speed per percent.
        if (rise > 0.0000001) return 100 / ((1 - (0.044 - r.uphill_aptitude * 0.00017 * 0.65) * (rise / 0.01)) * v);
        // At aptitude 50 a descent gains 0.00522 + 0.00965 = 0.01487 of the speed per percent.
        if (rise < -0.0000001) return 100 / ((1 + (r.downhill_aptitude * 0.00018 * 0.58 + 0.00965) * (-rise / 0.01)) * v);
        return 100 / v;
    }
    double wind() const {
        // Any other class, 0 included, gives no wind share.
        const int k = 100 - r.wind_resistance;
        switch (wind_class) {
        case 1: return k * 0.00005;
        case 2: return k * 0.00015 + 0.005;
        case 3: return k * 0.0003 + 0.015;
        case 4: return k * 0.0005 + 0.03;
        default: return 0;
        }
    }
    // Only classes 1 to 3 give heat; class 4 is handled by cold alone.
    double heat() const {
        const int k = 100 - r.heat_resistance;
        switch (temperature_class) {
        case 1: return k * 0.00005;
        case 2: return k * 0.00015 + 0.005;
        case 3: return k * 0.0003 + 0.015;
        default: return 0;
        }
    }
    // Cold needs class 4 and an altitude strictly above 700 m.
    double cold() const { return temperature_class == 4 && altitude > 700 ? (100 - r.cold_resistance) * 0.0005 : 0.0; }
    double injury() const { return r.injured == 1 ? 0.2 : 0.0; }

    // The road races: every term added left to right, experience from the first year up,
    // t := t * (1 + u + W), the kick added as one difference.
    double road() {
        double t = gradient();
        const double u = (100 - r.condition) * 0.0003 + r.fatigue * 0.0003 + injury() + wind() + heat() + cold();
        double W = 0;
        for (int i = 0; history && i <= r.grade - 2; ++i)
            if (history->entry[i] >= 0) {
                W -= 0.001;
                if (history->entry[i] == s) W -= 0.002;
            }
        t = t * (1 + u + W);
        if (w > 1) {
            if (r.pack_id == 0) t += (100 - r.solo_running) * 0.0003 * t;
            // Repayment needs the runner alone, past (int)(2L/3), with more than 0.999 of debt. It
            // takes an even share over the steps left, capped at 5 s, so debt is kept in a pack or
            // below the threshold.
            if (w > (int)(2.0 * length / 3.0) && r.pack_id == 0 && debt > 0.999) {
                const double repaid = std::min(debt / (length - w), 5.0);
                t += repaid;
                debt -= repaid;
            }
        }
        // With pace = aM^2 + bM, this is 100a(M/8 - M) = -87.5aM, from step (int)(48L/50) + 1.
        if (w > (int)(48.0 * length / 50.0)) {
            const double M = 100.0 * length;
            t += 100 * pace(M / 8) / (M / 8) - 100 * pace(M) / M;
        }
        return t;
    }

    // The October ekiden: the body's terms grouped, experience from the last year down,
    // t := t + (u + W) * t, the kick's two paces one after the other.
    double october() {
        double t = gradient();
        double u = (100 - r.condition) * 0.0003 + (r.fatigue * 0.0003 + injury());
        u = u + wind();
        u = u + heat();
        u = u + cold();
        double W = 0;
        for (int k = r.grade - 2; history && k >= 0; --k)
            if (history->entry[k] >= 0) {
                W -= 0.001;
                if (history->entry[k] == s) W -= 0.002;
            }
        t = t + (u + W) * t;
        if (w > 1) {
            if (r.pack_id == 0) t = t + (100 - r.solo_running) * 0.0003 * t;
            if ((int)(2.0 * length / 3.0) < w && r.pack_id == 0 && debt > 0.999) {
                const double c = std::min(5.0, debt / (length - w));
                t = t + c;
                debt = debt - c;
            }
        }
        if ((int)(48.0 * length / 50.0) < w) {
            const double M = 100.0 * length;
            auto v = [&](double d) { return d / pace(d); };
            t = t + 100 / v(M / 8) - 100 / v(M);
        }
        return t;
    }
};

// Sums the gradients of all earlier sections and of this section before w, times 100 m per step.
// Section 0's 100 steps of 0.08 give 800 m.
double literal_altitude(int s, int w) {
    double sum = 0;
    for (int k = 0; k < s; ++k)
        for (int j = 0; j < course_section_lengths[k]; ++j) sum += course_elevation_steps[k][j];
    for (int j = 0; j < w; ++j) sum += course_elevation_steps[s][j];
    return 100 * sum;
}

}  // namespace

// Every road race's step time against its terms written out, bit for bit: the October
// ekiden in its order, the other four in theirs (no experience in the qualifier and the
// student half). The cases also show that the two orders part in the last bits, so a race in
// the other's order fails here.
TEST(StepModel, EachRaceInItsOwnOrderBitForBit) {
    // Picks the event, whether it runs in the October order, and whether it has an experience
    // term.
    struct race_case {
        const char* name;
        const road_event& event;
        bool october;
        bool experience;
    };
    const race_case races[] = {
        {"New Year ekiden", new_year_ekiden_event, false, true},
        {"October ekiden", october_ekiden_event, true, true},
        {"November ekiden", november_ekiden_event, false, true},
        {"New Year qualifier", new_year_qualifier_event, false, false},
        {"student half", student_half_event, false, false},
    };
    struct runner_case {
        const char* name;
        int grade, condition, fatigue, injured;
        int entries[3];   // of the earlier school years; section 1 is the one run here
    };
    const runner_case field[] = {
        {"first-year", 1, 100, 0, 0, {-1, -1, -1}},
        {"fourth-year: this section, another, this section", 4, 83, 37, 0, {1, 0, 1}},
        {"fourth-year: another, this section twice, injured", 4, 91, 12, 1, {2, 1, 1}},
        {"third-year: none, then another, injured", 3, 77, 49, 1, {-1, 3, -1}},
    };
    // Section 0 climbs 800 m; section 1 (130 steps) is run: the cold high up, every gradient,
    // the repayment after step 86 and the kick after step 124.
    struct step_case {
        const char* name;
        int s, w;
        double rise;
    };
    // Section 1 repays after (int)(2 * 130 / 3) = 86 and kicks after (int)(48 * 130 / 50) = 124.
    // Section 1 lies above 800 m, so class 4 brings cold there.
    const step_case steps[] = {
        {"low, flat, first step", 0, 0, 0.0},       {"low, uphill, second step", 0, 1, 0.08},
        {"high, uphill", 1, 20, 0.031},             {"high, downhill", 1, 40, -0.027},
        {"high, flat", 1, 60, 0.00000005},          {"repaying, downhill", 1, 100, -0.013},
        {"first kick step, uphill", 1, 125, 0.017}, {"last step, flat", 1, 129, 0.0},
    };
    headless_reset();
    // Only runner 0 is set below; runner 1 stays zero and must get the sentinel.
    memset(runners, 0, sizeof runners);   // nobody else on the road
    // Per race, the number of cases where the two orders give different bits.
    int parted[5] = {};
    for (int e = 0; e < 5; ++e) {
        const race_case& race = races[e];
        for (const runner_case& rc : field)
            for (const step_case& sc : steps)
                for (int weather = 0; weather < 10; ++weather)
                    for (int alone = 0; alone < 2; ++alone) {
                        // Reset per case, because each run changes the runner's debt and stored
                        // shares.
                        memset(&runners[0], 0, sizeof(runner_record));
                        memset(course_elevation_steps, 0, sizeof course_elevation_steps);
                        memset(course_section_lengths, 0, sizeof course_section_lengths);
                        course_section_count = 2;
                        course_section_lengths[0] = 100;
                        course_section_lengths[1] = 130;
                        for (int w = 0; w < 100; ++w) course_elevation_steps[0][w] = 0.08;
                        // Gradients cycle from -0.012 to 0.012, so altitude varies across section
                        // 1; one step is then overridden with the case's rise.
                        for (int w = 0; w < 130; ++w) course_elevation_steps[1][w] = (w % 7 - 3) * 0.004;
                        course_elevation_steps[sc.s][sc.w] = sc.rise;
                        wind_class = weather % 5;
                        // Weather 0 to 9 pairs each wind class with two temperatures. For weather
                        // 5 to 9 the temperature is (w + 2) % 5, i.e. 2, 3, 4, 0, 1.
                        temperature_class = weather < 5 ? weather : (weather + 2) % 5;
                        runner_record& r = runners[0];
                        r.grade = rc.grade;
                        r.condition = rc.condition;
                        r.fatigue = rc.fatigue;
                        r.injured = rc.injured;
                        r.pace_quadratic = 1.137e-6;
                        r.pace_linear = 0.15871;
                        const double d = 100.0 * course_section_lengths[sc.s];
                        // Speed is d / pace(d) for the section's distance, so flat calm steps take
                        // 100 * pace(d) / d.
                        r.race_speed = d / (r.pace_quadratic * d * d + r.pace_linear * d);
                        r.wind_resistance = 37, r.heat_resistance = 61, r.cold_resistance = 13;
                        r.uphill_aptitude = 71, r.downhill_aptitude = 29, r.solo_running = 44;
                        r.pack_id = alone ? 0 : 3;
                        // 23.7 exceeds 0.999, so a lone runner repays past the bound.
                        r.pack_debt = 23.7;
                        race_history& h = r.*race.event.history;
                        for (int k = 0; k < 3; ++k) h.entry[k] = rc.entries[k];
                        // The current year's entry is this section; the experience loop stops at
                        // grade - 2 and does not count it.
                        h.entry[rc.grade - 1] = sc.s;
                        r.race_running = 1;

                        literal_step own{r, sc.s, sc.w, course_section_lengths[sc.s], sc.rise,
                                         literal_altitude(sc.s, sc.w), race.experience ? &h : nullptr, r.pack_debt};
                        // Each literal consumes its own debt, so the copy starts from the same
                        // 23.7; own.debt is checked afterwards.
                        literal_step other = own;
                        const double expected = race.october ? own.october() : own.road();
                        const double in_other_order = race.october ? other.road() : other.october();
                        parted[e] += expected != in_other_order;

                        // Runs the game's step for the whole field. Time, debt and shares at
                        // [grade - 1][w] must match bit for bit.
                        compute_step_times(race.event, sc.s, sc.w);
                        const std::string name = std::string(race.name) + ", " + rc.name + ", " + sc.name +
                                                 ", wind " + std::to_string(wind_class) + " temperature " +
                                                 std::to_string(temperature_class) + (alone ? ", alone" : ", in a pack");
                        EXPECT_EQ(r.step_time, expected) << name;
                        EXPECT_EQ(r.pack_debt, own.debt) << name;
                        EXPECT_EQ(r.wind_penalties[rc.grade - 1][sc.w], own.wind()) << name;
                        EXPECT_EQ(r.heat_penalties[rc.grade - 1][sc.w], own.heat()) << name;
                        EXPECT_EQ(r.cold_penalties[rc.grade - 1][sc.w], own.cold()) << name;
                        EXPECT_EQ(runners[1].step_time, NOT_RUNNING) << name;
                    }
        // If no case told the orders apart, the race could use the other order unnoticed.
        EXPECT_GT(parted[e], 0) << race.name << ": no case tells the two orders apart";
    }
}
