// The 100 m step model: the worked example and each term on its own.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "core/state.h"
#include "race/events.h"
#include "race/road_race.h"
#include "support/headless_script.h"

namespace {

// A flat 200-step section, calm and mild, a healthy first-year inside a pack at 5 m/s: 20 s.
struct StepFixture {
    runner_record& r = runners[0];
    StepFixture() {
        headless_reset();
        memset(&r, 0, sizeof r);
        memset(course_elevation_steps, 0, sizeof course_elevation_steps);
        memset(course_section_lengths, 0, sizeof course_section_lengths);
        course_section_count = 2;
        course_section_lengths[0] = course_section_lengths[1] = 200;
        temperature_class = 0;
        wind_class = 0;
        r.grade = 1;
        r.race_running = 1;
        r.race_speed = 5.0;
        r.pace_quadratic = 1e-6;
        r.pace_linear = 0.16;
        r.condition = 100;
        r.pack_id = 1;
        for (int32_t* trait : {&r.wind_resistance, &r.heat_resistance, &r.cold_resistance,
                               &r.uphill_aptitude, &r.downhill_aptitude, &r.solo_running, &r.willpower,
                               &r.charisma})
            *trait = 50;
        for (int k = 0; k < SCHOOL_YEARS; ++k) r.october_ekiden.entry[k] = -1;
    }
    double step(int s, int w) {
        return runner_step_time(r, october_ekiden_event, s, w, altitude_at_step_start(s, w));
    }
};

}  // namespace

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

struct term_case {
    const char* name;
    std::function<void(StepFixture&)> setup;
    int s, w;
    double expected;
};

TEST(StepModel, EachTerm) {
    const double base = 20.0;
    const double share50[5] = {0, 50 * 0.00005, 50 * 0.00015 + 0.005, 50 * 0.0003 + 0.015, 50 * 0.0005 + 0.03};
    const double kick = -87.5 * 1e-6 * 20000;   // -87.5 a M for M = 20 km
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
             temperature_class = 4;
             for (int j = 0; j < 7; ++j) course_elevation_steps[0][j] = 1.0;
         },
         0, 7, base},
        {"freezing above 700 m",
         [](StepFixture&) {
             temperature_class = 4;
             for (int j = 0; j < 7; ++j) course_elevation_steps[0][j] = 1.0;
             course_elevation_steps[0][7] = 0.01;
         },
         0, 8, base * (1 + 50 * 0.0005)},
        {"cold carries across sections",
         [](StepFixture&) {
             temperature_class = 4;
             course_section_lengths[0] = 8;
             for (int j = 0; j < 8; ++j) course_elevation_steps[0][j] = 1.0;
         },
         1, 0, base * (1 + 50 * 0.0005)},
        {"condition, fatigue, injury",
         [](StepFixture& f) { f.r.condition = 90; f.r.fatigue = 10; f.r.injured = 1; }, 0, 10,
         base * (1 + (10 * 0.0003 + (10 * 0.0003 + 0.2)))},
        {"fourth-year, this section twice of three",
         [](StepFixture& f) {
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
    for (const term_case& c : cases) {
        StepFixture f;
        c.setup(f);
        EXPECT_NEAR(f.step(c.s, c.w), c.expected, 1e-9) << c.name;
    }
}

TEST(StepModel, RepaymentTakesOnlyItsShare) {
    StepFixture f;
    f.r.pack_id = 0;
    f.r.pack_debt = 100;
    f.step(0, 150);
    EXPECT_DOUBLE_EQ(f.r.pack_debt, 98.0);   // 100 / (200 - 150) per step
}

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

TEST(StepModel, RunnersOffTheRoadGetTheSentinel) {
    StepFixture f;
    memset(runners + 1, 0, sizeof(runner_record));
    runners[1].race_speed = 5;
    compute_step_times(october_ekiden_event, 0, 10);
    EXPECT_EQ(runners[1].step_time, NOT_RUNNING);
    EXPECT_NEAR(runners[0].step_time, 20.0, 1e-12);
}

TEST(StepModel, SectionBounds) {
    EXPECT_EQ(repayment_bound(100), 66);
    EXPECT_EQ(kick_bound(100), 96);
    EXPECT_EQ(kick_bound(200), 192);
    EXPECT_EQ(kick_bound(50), 48);
    EXPECT_EQ(half_bound(101), 50);
    EXPECT_EQ(late_bound(100), 87);
    EXPECT_EQ(pack_end_bound(100), 94);
}
