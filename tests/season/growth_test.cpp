/*
 * Checks a turn of runner growth in grow_runner, and its floor function growth_floor, against
 * figures worked by hand. Each case resets the runner world, sets up runner 0 and feeds the random
 * draws in the order grow_runner takes them. It then compares K (pace_quadratic × 1e9), J
 * (pace_linear × 1e4), the limit counters and the provisional limit. Messages are read from the
 * last headless frame, and a case without one must flip no frame. Scripts hold an Enter press for
 * the messages, or hold nothing, so the platform ends while a message waits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/record_ranges.h"
#include "season/growth.h"
#include "support/runner_fixture.h"

namespace {

TEST(GrowthFloor, MatchesTheWorkedFigures) {
    // The first argument is J; F(1600) = 918 is the floor the running cases subtract.
    EXPECT_EQ(growth_floor(1550, 98470.0), 1385);
    EXPECT_EQ(growth_floor(1600, 98470.0), 918);
    EXPECT_EQ(growth_floor(1601, 98470.0), 910);
    EXPECT_EQ(growth_floor(1640, 98470.0), 663);
    EXPECT_EQ(growth_floor(1680, 98470.0), 515);
    // The constant goes in last, so a lower limit lowers the floor one for one.
    EXPECT_EQ(growth_floor(1640, 98470.0 - 500), 163);
}

// One running-training case: method 1 is the new method and 0 the old. k and j are K and J before
// growth, breaks counts earlier limit breaks, and players makes U0 the player's university. The
// want_ fields are the results after one grow_runner call.
struct running_case {
    const char* name;
    int method, grade, base_speed, power, k, j, target, breaks;
    bool players;
    std::vector<int> draws;
    int want_k, want_j, want_facings, want_breaks;
    double want_limit;
    const char* message;   // expected text at (10, 300), or nullptr for no message
};

// Worked by hand through a turn's growth (limit 98470, no facilities, growth power 100 %).
const running_case RUNNING_CASES[] = {
    {"no growth", 1, 1, 1640, 100, 1663, 1600, 1500, 0, false, {60}, 1663, 1600, 0, 0, 98470, nullptr},
    // X = 37 + 140, gain 35; K 1628 - F(1600) = 710, J 1590, + F(1590) = 998.
    {"growth", 1, 1, 1640, 100, 1663, 1600, 1500, 0, false, {59, 37, 9}, 1708, 1590, 0, 0, 98470, nullptr},
    {"toward a higher target", 1, 1, 1640, 100, 1663, 1600, 1650, 0, false, {0, 37, 9, 99}, 1554, 1610, 0, 0, 98470, nullptr},
    {"equal target moves down", 1, 1, 1640, 100, 1663, 1600, 1600, 0, false, {0, 37, 0}, 1635, 1599, 0, 0, 98470, nullptr},
    // X = 85 + 200 gives a gain of 57; a fourth-year's is 66.
    {"gain 57", 1, 1, 1680, 200, 1663, 1600, 1500, 0, false, {0, 85, 9}, 1686, 1590, 0, 0, 98470, nullptr},
    {"fourth-year gain 66", 1, 4, 1680, 200, 1663, 1600, 1500, 0, false, {0, 85, 9}, 1677, 1590, 0, 0, 98470, nullptr},
    // K 905 below F(1600) = 918: put 4 above the floor, so 4 + F(1590).
    {"facing, no break", 1, 1, 1640, 100, 940, 1600, 1500, 0, false, {0, 37, 4, 9, 33}, 1002, 1590, 1, 0, 98470, nullptr},
    {"first break", 1, 1, 1640, 100, 940, 1600, 1500, 0, true, {0, 37, 4, 9, 32, 10}, 1002, 1590, 1, 1, 98435,
     "Runner(1)が走力の限界を突破(1回目)しました！！(Hit Enter Key)"},
    {"fourth break", 1, 1, 1640, 100, 940, 1600, 1500, 3, true, {0, 37, 4, 9, 9, 75}, 1002, 1590, 1, 4, 98370,
     "Runner(1)が走力の限界を突破(4回目)しました！！(Hit Enter Key)"},
    {"no fourth break at 10", 1, 1, 1640, 100, 940, 1600, 1500, 3, true, {0, 37, 4, 9, 10}, 1002, 1590, 1, 3, 98470, nullptr},
    // Old method: c = 100, b = 5, gain 5 + 10; the headroom is rescaled to the new J.
    {"old method", 0, 1, 1640, 100, 2200, 1600, 1500, 0, false, {0, 5, 9}, 2286, 1590, 0, 0, 98470, nullptr},
    {"old method facing", 0, 1, 1640, 100, 650, 1600, 1500, 0, false, {0, 5, 3, 9, 99}, 1000, 1590, 1, 0, 98470, nullptr},
};

// Each case runs inside run_with, so a limit-break message can wait for the scripted Enter.
TEST(GrowRunner, RunningTrainingCases) {
    for (const running_case& c : RUNNING_CASES) {
        SCOPED_TRACE(c.name);
        Script s;
        hit_enter(s);
        run_with(s, [&] {
            reset_runner_world();
            growth_method = c.method;
            runner_record& r = runners[0];
            std::strcpy(r.name, "Runner");
            r.grade = c.grade;
            r.base_speed = c.base_speed;
            // K and J are stored scaled, K × 1e-9 and J × 1e-4, and are read back rounded to the
            // nearest integer.
            r.pace_quadratic = c.k * 1e-9;
            r.pace_linear = c.j * 1e-4;
            r.training_target = c.target;
            r.provisional_limit = 98470.0;
            r.limit_breaks = c.breaks;
            universities[0].training_power = c.power;
            // Only cases with players set expect a message.
            if (c.players) player_university = 0;
            for (int d : c.draws) headless_push_random(d);
            grow_runner(0);
        });
        const runner_record& r = runners[0];
        EXPECT_EQ((int)(r.pace_quadratic * 1e9 + 0.5), c.want_k);
        EXPECT_EQ((int)(r.pace_linear * 1e4 + 0.5), c.want_j);
        EXPECT_EQ(r.limit_facings, c.want_facings);
        EXPECT_EQ(r.limit_breaks, c.want_breaks);
        EXPECT_DOUBLE_EQ(r.provisional_limit, c.want_limit);
        // A first draw under 60 counts one ability change; 60 in the first case gives no growth.
        EXPECT_EQ(r.ability_changes, c.draws[0] < 60 ? 1 : 0);
        if (c.message) {
            EXPECT_EQ(last_frame_text_at(10, 300), c.message);
        } else {
            // No message means no frame was shown at all.
            EXPECT_EQ(headless_flip_count(), 0);
        }
    }
}

// Growth stops K, the limit and the counters at the bounds a save holds them to, whatever the
// training power a university's file gives (new method, J 1600, no facilities).
TEST(GrowRunner, PaceLimitAndCountersStopAtTheBoundsOfASave) {
    // A bound case starts every counter at one value and checks that K, the limit and the counters
    // stay within the bounds a save keeps.
    struct bound_case {
        const char* name;
        int power, k, target;
        double limit;
        int32_t counters;
        std::vector<int> draws;
        int want_k;
        double want_limit;
        int32_t want_counters;
    };
    const bound_case cases[] = {
        // X = -100000 + 40: a gain of -19992 takes K to 25,972.
        {"K at its top, a training power below 0", -100000, 5900, 1500, 98470, 0, {0, 0, 9},
         PACE_K_MAX, 98470, 1},
        // Under a limit of 0 the floor is near -97,500: K stands 96,616 above it, then on J 1650.
        {"K at its bottom, a limit of 0", 100, -900, 1650, 0, 0, {0, 37, 49}, PACE_K_MIN, 0, 1},
        // A gain of 200,008 hits the floor; the fourth break or later takes 100 off 60.
        {"a limit break near 0, counters at their bound", TRAINING_POWER_BOUND, 940, 1500, 60, MAX_COUNT,
         {0, 0, 4, 9, 9, 75}, PACE_K_MIN, 0, MAX_COUNT},
    };
    for (const bound_case& c : cases) {
        SCOPED_TRACE(c.name);
        run_with(Script(), [&] {
            reset_runner_world();
            runner_record& r = runners[0];
            r.grade = 1;
            r.base_speed = 1640;
            r.pace_quadratic = c.k * 1e-9;
            r.pace_linear = 1600 * 1e-4;
            r.training_target = c.target;
            r.provisional_limit = c.limit;
            // limit_breaks, limit_facings and ability_changes all start at counters; starting at
            // MAX_COUNT, none may pass it.
            r.limit_breaks = r.limit_facings = r.ability_changes = c.counters;
            universities[0].training_power = c.power;
            for (int d : c.draws) headless_push_random(d);
            grow_runner(0);
        });
        const runner_record& r = runners[0];
        // The comparison is exact: the bound is stored as its K value times 1e-9.
        EXPECT_EQ(r.pace_quadratic, c.want_k * 1e-9);
        EXPECT_EQ(r.provisional_limit, c.want_limit);
        EXPECT_EQ(r.ability_changes, c.want_counters);
        if (c.counters == MAX_COUNT) {
            EXPECT_EQ(r.limit_facings, MAX_COUNT);
            EXPECT_EQ(r.limit_breaks, MAX_COUNT);
        }
    }
}

// Facilities 7 and 8, held by U0, add 10 each. Facility 9 is held by U1 and adds nothing. The
// coach rating counts because U0 is the player's university.
TEST(GrowRunner, TrainingPowerCountsFacilitiesAndTheCoachRatingOfThePlayer) {
    // spread = 100 power + 20 rating + 40 talent + 20 facilities = 180; X = 180, gain 36.
    run_with(Script(), [] {
        reset_runner_world();
        player_university = 0;
        coach_rating = 20;
        facilities[7].owned[0] = 1;
        facilities[7].training_effect = 10;
        facilities[8].owned[0] = 1;
        facilities[8].training_effect = 10;
        facilities[9].owned[1] = 1;   // another university's holding counts nothing
        facilities[9].training_effect = 500;
        runner_record& r = runners[0];
        r.grade = 1;
        r.base_speed = 1640;
        r.pace_quadratic = 1663 * 1e-9;
        r.pace_linear = 1600 * 1e-4;
        r.training_target = 1500;
        r.provisional_limit = 98470.0;
        universities[0].training_power = 100;
        push_randoms({0, 0, 9});
        grow_runner(0);
    });
    // 1663 - 36 = 1627, less F(1600) = 918, plus F(1590) = 998, gives K 1707.
    EXPECT_EQ((int)(runners[0].pace_quadratic * 1e9 + 0.5), 1663 - 36 - 918 + 998);
}

TEST(GrowRunner, LimitBreakMessageIsSilentDuringSetupAndHoliday) {
    for (int which = 0; which < 2; which++) {
        run_with(Script(), [&] {
            reset_runner_world();
            player_university = 0;
            (which == 0 ? setup_in_progress : holiday_active) = 1;
            runner_record& r = runners[0];
            r.grade = 1;
            r.base_speed = 1640;
            r.pace_quadratic = 940 * 1e-9;
            r.pace_linear = 1600 * 1e-4;
            r.training_target = 1500;
            r.provisional_limit = 98470.0;
            universities[0].training_power = 100;
            push_randoms({0, 37, 4, 9, 0, 0});
            grow_runner(0);
        });
        // Neither run shows the message, but the break still applies: one break is counted and the
        // limit drops by 25 from 98470.
        EXPECT_EQ(headless_flip_count(), 0);
        EXPECT_EQ(runners[0].limit_breaks, 1);
        EXPECT_DOUBLE_EQ(runners[0].provisional_limit, 98470.0 - 25);
    }
}

TEST(GrowRunner, WindowClosingDuringTheMessageSkipsTheBreak) {
    run_with(Script(), [] {   // no keys: the platform ends while the message waits
        reset_runner_world();
        player_university = 0;
        runner_record& r = runners[0];
        r.grade = 1;
        r.base_speed = 1640;
        r.pace_quadratic = 940 * 1e-9;
        r.pace_linear = 1600 * 1e-4;
        r.training_target = 1650;
        r.solo_running = 50;
        r.provisional_limit = 98470.0;
        universities[0].training_power = 100;
        push_randoms({0, 37, 4, 9, 0, 0, 0});
        grow_runner(0);
    });
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(runners[0].limit_facings, 1);        // written before the message
    EXPECT_EQ(runners[0].limit_breaks, 0);         // not applied
    EXPECT_DOUBLE_EQ(runners[0].provisional_limit, 98470.0);
    EXPECT_EQ(runners[0].solo_running, 50);        // the solo step is skipped too
}

// effect sets special_training_effect, training is the special-training code that picks the field
// below, value is that field's start, and target is the training target.
struct special_case {
    const char* name;
    int effect, training, value, target;
    std::vector<int> draws;
    int want_value, want_solo;
    bool message;
};

const special_case SPECIAL_CASES[] = {
    {"no success", 0, 1, 50, 1500, {33}, 50, 10, false},
    {"effect 0 adds 2", 0, 1, 98, 1500, {32, 0, 5}, 99, 10, false},
    {"effect 0 adds 6", 0, 2, 50, 1500, {0, 2, 5}, 56, 10, false},
    {"effect 1 below 80", 1, 4, 79, 1500, {0, 2, 5}, 85, 10, false},
    {"effect 1 at 80", 1, 4, 80, 1500, {0, 1, 5}, 81, 10, false},
    {"effect 2 below 60", 2, 5, 59, 1500, {0, 1, 5}, 63, 10, false},
    {"effect 2 at 60", 2, 5, 60, 1500, {0, 0, 5}, 60, 10, false},
    {"breakthrough capped at 99", 1, 9, 90, 1500, {0, 1, 0}, 99, 10, true},
    // Special training of solo running and the road target's gain in one call.
    {"two solo gains", 0, 3, 10, 1650, {0, 1, 5, 9}, 15, 15, false},
    {"road gain only", 0, 6, 10, 1650, {40, 9}, 10, 11, false},
};

TEST(GrowRunner, SpecialTrainingCases) {
    for (const special_case& c : SPECIAL_CASES) {
        SCOPED_TRACE(c.name);
        Script s;
        hit_enter(s);
        // Fields by special-training code: 0 has none, and 1 to 10 are the trained abilities, with
        // 3 being solo running.
        int32_t runner_record::*fields[11] = {
            nullptr, &runner_record::uphill_aptitude, &runner_record::downhill_aptitude,
            &runner_record::solo_running, &runner_record::willpower, &runner_record::charisma,
            &runner_record::wind_resistance, &runner_record::heat_resistance,
            &runner_record::cold_resistance, &runner_record::stability, &runner_record::recovery};
        run_with(s, [&] {
            reset_runner_world();
            player_university = 0;
            special_training_effect = c.effect;
            special_training[0] = c.training;
            runner_record& r = runners[0];
            std::strcpy(r.name, "Runner");
            r.grade = 2;
            r.training_target = c.target;
            r.solo_running = 10;
            // Only the trained field gets the case's start value; solo running starts at 10.
            r.*fields[c.training] = c.value;
            for (int d : c.draws) headless_push_random(d);
            grow_runner(0);
        });
        EXPECT_EQ(runners[0].*fields[c.training], c.want_value);
        // Code 3 trains solo running itself, so its result is checked through want_value.
        if (c.training != 3) {
            EXPECT_EQ(runners[0].solo_running, c.want_solo);
        }
        // Special training counts no ability change in any of these cases.
        EXPECT_EQ(runners[0].ability_changes, 0);
        if (c.message) {
            EXPECT_EQ(last_frame_text_at(100, 300), "Runner(2)が特訓で開眼しました！！(Hit Enter Key)");
        } else {
            EXPECT_EQ(headless_flip_count(), 0);
        }
    }
}

// Training 10 raises recovery from 10 straight to 99 with draws 0, 0, 0. The message shows during
// setup but stays silent on holiday.
TEST(GrowRunner, BreakthroughMessageShowsDuringSetupButNotOnHoliday) {
    for (int holiday = 0; holiday < 2; holiday++) {
        Script s;
        hit_enter(s);
        run_with(s, [&] {
            reset_runner_world();
            player_university = 0;
            setup_in_progress = 1;
            holiday_active = holiday;
            special_training[0] = 10;
            runners[0].grade = 1;
            runners[0].recovery = 10;
            push_randoms({0, 0, 0});
            grow_runner(0);
        });
        EXPECT_EQ(runners[0].recovery, 99);
        EXPECT_EQ(headless_flip_count(), holiday ? 0 : 1);
    }
}

}  // namespace
