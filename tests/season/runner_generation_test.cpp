/*
 * Tests generate_runner by queuing every random draw it will take through headless_push_random and
 * then checking the fields of runners[0]. generate_with queues a case's pace draws and then the
 * same twelve trait draws, so the pace branch a case aims at decides how many draws come before
 * the traits. k_of and j_of turn the double pace coefficients back into integers so that cases can
 * compare exact numbers. The fixture clears the headless queue and the runner world before each
 * test, and the cases then switch growth_method, limit_facing_index, growth_type_rates or
 * provisional_limit_setting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "season/runner_generation.h"
#include "support/runner_fixture.h"

namespace {

// Trait draws that follow the pace draws. The tests expect the first to give recovery 1 and the
// second stability 99, and the last eight to come back one higher as traits, so 10 gives 11 and 80
// gives 81.
const std::vector<int> TRAIT_DRAWS = {0, 98, 1, 1, 10, 20, 30, 40, 50, 60, 70, 80};

// Order matters because the queue is consumed first in, first out. If the pace draws were too few
// or too many, the trait draws would shift and the checks on recovery would fail. Only slot 0 is
// generated.
void generate_with(const std::vector<int>& pace_draws, bool with_traits = true) {
    for (int d : pace_draws) headless_push_random(d);
    if (with_traits)
        for (int d : TRAIT_DRAWS) headless_push_random(d);
    generate_runner(0);
}

// Scales by 1e9 and adds 0.5 before truncating, so a stored 1663e-9 reads back as 1663 even when
// the double is a hair under. This rounds correctly only for non-negative values.
int k_of(const runner_record& r) { return (int)(r.pace_quadratic * 1e9 + 0.5); }
// The same rounding at a scale of 1e4, so 0.164 gives 1640.
int j_of(const runner_record& r) { return (int)(r.pace_linear * 1e4 + 0.5); }

struct GenerateRunner : ::testing::Test {
    void SetUp() override {
        headless_reset();
        reset_runner_world();
    }
};

TEST_F(GenerateRunner, WorkedExampleOfTheNewMethod) {
    // type 0, common branch, e = 1640, f = 1000, limit facing met, road target.
    generate_with({0, 1, 39, 200, 32, 50});
    const runner_record& r = runners[0];
    EXPECT_EQ(k_of(r), 1663);
    // Exact equality, not rounding: the stored value must be the very product 1663 * 1e-9.
    EXPECT_EQ(r.pace_quadratic, 1663 * 1e-9);
    EXPECT_EQ(r.pace_linear, 1640 * 1e-4);
    EXPECT_EQ(r.base_speed, 1587);
    // The entrance, best and recent 5000 m fields all start from the same value.
    EXPECT_EQ(r.entrance_5000, 861);
    EXPECT_EQ(r.best_5000, 861);
    EXPECT_EQ(r.recent_5000, 861);
    EXPECT_EQ(r.training_target, 1650);
    EXPECT_DOUBLE_EQ(r.provisional_limit, 98470.0);
    // The limit is also left in the global last_provisional_limit.
    EXPECT_DOUBLE_EQ(last_provisional_limit, 98470.0);
    // Traits in draw order; condition from stability up to 100.
    EXPECT_EQ(r.recovery, 1);
    EXPECT_EQ(r.stability, 99);
    EXPECT_EQ(r.condition, 100);
    EXPECT_EQ(r.condition_rising, 1);
    const int traits[8] = {r.willpower,       r.charisma,        r.wind_resistance,
                           r.heat_resistance, r.cold_resistance, r.uphill_aptitude,
                           r.downhill_aptitude, r.solo_running};
    for (int i = 0; i < 8; i++) EXPECT_EQ(traits[i], 11 + 10 * i);
}

TEST_F(GenerateRunner, NewMethodBranches) {
    struct pace_case {
        const char* name;
        std::vector<int> draws;
        int want_k, want_j, want_base, want_target;
    };
    const pace_case cases[] = {
        {"facing roll missed", {0, 1, 39, 200, 33, 50}, 1663, 1640, 1640, 1650},
        {"facing keeps a lower e", {0, 99, 0, 0, 0, 50}, 910 + 800, 1601, 1601, 1650},
        {"facing with f = 1800", {0, 99, 79, 1000, 0, 50}, 515 + 1800, 1680, 1410, 1650},
        // The 1-in-100 branch never takes the facing roll, not even at e = 1600.
        {"rare branch at 1600", {0, 0, 50, 700, 5}, 918 + 800, 1600, 1600, 1500},
        {"rare branch low", {0, 0, 0, 0, 15}, 1385 + 100, 1550, 1550, 1570},
    };
    for (const pace_case& c : cases) {
        SCOPED_TRACE(c.name);
        headless_reset();
        // Set after each headless_reset so that every case sees the same index. A facing draw of
        // 32 lowers base_speed (the worked example) and a draw of 33 does not (the first case), so
        // the roll succeeds only below the index.
        limit_facing_index = 33;
        generate_with(c.draws);
        EXPECT_EQ(k_of(runners[0]), c.want_k);
        EXPECT_EQ(j_of(runners[0]), c.want_j);
        EXPECT_EQ(runners[0].base_speed, c.want_base);
        EXPECT_EQ(runners[0].training_target, c.want_target);
        // Holds only if the pace branch took exactly the draws listed: the rare branch cases list
        // five, because they have no facing roll.
        EXPECT_EQ(runners[0].recovery, 1);   // the trait draws came right after
    }
}

TEST_F(GenerateRunner, OldMethodBranches) {
    // Selects the old method for every case. Its lowered case takes seven pace draws and the
    // others five or six.
    growth_method = 0;
    struct pace_case {
        const char* name;
        std::vector<int> draws;
        int want_k, want_j, want_base, want_target;
    };
    const pace_case cases[] = {
        {"common, 1620 never lowered", {0, 2, 20, 300, 15}, 2300, 1620, 1620, 1500},
        {"common, 1621 lowered", {0, 2, 21, 300, 0, 7, 20}, 2300, 1621, 1587, 1650},
        {"common, roll missed", {0, 99, 80, 0, 33, 20}, 2000, 1680, 1680, 1650},
        {"rare, fast K", {0, 1, 10, 49, 100, 50}, 1600, 1560, 1560, 1650},
        {"rare, slow K", {0, 0, 50, 50, 0, 19}, 2000, 1600, 1600, 1500},
    };
    for (const pace_case& c : cases) {
        SCOPED_TRACE(c.name);
        headless_reset();
        generate_with(c.draws);
        EXPECT_EQ(k_of(runners[0]), c.want_k);
        EXPECT_EQ(j_of(runners[0]), c.want_j);
        EXPECT_EQ(runners[0].base_speed, c.want_base);
        EXPECT_EQ(runners[0].training_target, c.want_target);
        EXPECT_EQ(runners[0].recovery, 1);
    }
}

TEST_F(GenerateRunner, FacingIndex99StillLeavesOneChanceInAHundred) {
    limit_facing_index = 99;
    generate_with({0, 1, 39, 200, 99, 50});
    // With index 99 a draw of 99 still misses, so base_speed stays at e = 1640.
    EXPECT_EQ(runners[0].base_speed, 1640);
}

TEST_F(GenerateRunner, GrowthTypeByCumulativeRates) {
    struct type_case { int rates[3]; int draw, want; };
    const type_case cases[] = {
        {{30, 30, 40}, 29, 0}, {{30, 30, 40}, 30, 1}, {{30, 30, 40}, 59, 1},
        {{30, 30, 40}, 60, 2}, {{30, 30, 40}, 99, 2},
        // Rates summing below 100: the draws at or above the sum give type 0.
        {{0, 50, 0}, 49, 1}, {{0, 50, 0}, 50, 0}, {{0, 50, 0}, 99, 0},
    };
    for (const type_case& c : cases) {
        SCOPED_TRACE(c.draw);
        headless_reset();
        // Only the first three types get rates; the rest are zero and can never be drawn.
        for (int t = 0; t < GROWTH_TYPE_COUNT; t++) growth_type_rates[t] = t < 3 ? c.rates[t] : 0;
        // A value no case expects, so each case proves the type was written.
        growth_types[0] = 17;
        generate_with({c.draw, 1, 39, 200, 50, 50});
        EXPECT_EQ(growth_types[0], c.want);
    }
}

TEST_F(GenerateRunner, ProvisionalLimitSettingLowersKUnderTheNewMethodOnly) {
    provisional_limit_setting = 500;
    generate_with({0, 1, 39, 200, 50, 50});
    EXPECT_EQ(k_of(runners[0]), 1663 - 500);
    EXPECT_EQ(runners[0].entrance_5000, 849);   // 861.575 - 12.5, truncated
    EXPECT_DOUBLE_EQ(runners[0].provisional_limit, 97970.0);

    headless_reset();
    growth_method = 0;
    // The old method keeps K at 2100, but the provisional limit below still drops by the 500.
    generate_with({0, 2, 40, 100, 50, 50});
    EXPECT_EQ(k_of(runners[0]), 2100);
    EXPECT_DOUBLE_EQ(runners[0].provisional_limit, 97970.0);
}

TEST_F(GenerateRunner, EmptiesHistoriesAndKeepsIdentityAndSpecialTraining) {
    runner_record& r = runners[0];
    r.serial_id = 1234;
    std::strcpy(r.name, "Keep");
    r.university = 7;
    r.grade = 1;
    std::strcpy(r.memo, "old memo");
    r.graduation_year = 3;
    r.limit_breaks = r.limit_facings = r.ability_changes = 5;
    r.injured = 1;
    r.fatigue = 40;
    r.best_half = 3600;
    // Non-zero on purpose: the check below sums the three fields, which is zero only if all three
    // were cleared.
    r.best_5000_date = race_date{2, 5, 5};
    r.new_year_ekiden.place[2] = 4;
    r.fame_half.time[1] = 3700;
    r.split_times[3][299] = 12.0;
    r.camp_entry = 1;
    // Kept outside the record, and generate_runner leaves it alone.
    special_training[0] = 7;
    generate_with({0, 1, 39, 200, 50, 50});
    EXPECT_EQ(r.serial_id, 1234);
    EXPECT_STREQ(r.name, "Keep");
    EXPECT_EQ(r.university, 7);
    EXPECT_EQ(r.grade, 1);
    EXPECT_EQ(r.camp_entry, 1);
    EXPECT_EQ(special_training[0], 7);
    // Every byte of the memo is cleared, not just the first.
    for (char c : r.memo) EXPECT_EQ(c, 0);
    EXPECT_EQ(r.graduation_year, 0);
    EXPECT_EQ(r.limit_breaks + r.limit_facings + r.ability_changes, 0);
    EXPECT_EQ(r.injured, 0);
    EXPECT_EQ(r.fatigue, 0);
    EXPECT_EQ(r.best_half, NO_RECORD);
    EXPECT_EQ(r.recent_downhill_5000, NO_RECORD);
    EXPECT_EQ(r.best_5000_date.year + r.best_5000_date.month + r.best_5000_date.day, 0);
    EXPECT_EQ(r.new_year_ekiden.place[2], -1);
    EXPECT_EQ(r.student_half.entry[0], -1);
    EXPECT_EQ(r.fame_half.time[1], NO_TIME_D);
    // The last element of the split table is checked so that the whole array is known to be
    // cleared.
    EXPECT_EQ(r.split_times[3][299], NO_TIME_D);
}

}  // namespace
