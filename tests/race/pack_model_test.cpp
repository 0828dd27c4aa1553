// The pack model with scripted chance: pack forming against the head, leaders, debts,
// break-aways and drops, and the target push.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "race/events.h"
#include "race/road_race.h"
#include "support/headless_script.h"

namespace {

// Runner i of university i is on the road in section s with the given key (his university's
// clock at the end of the step = team time 100 + step time). Everyone else is off the road.
struct PackFixture {
    const road_event& e = new_year_ekiden_event;
    PackFixture() {
        headless_reset();
        memset(runners, 0, sizeof runners);
        memset(universities, 0, sizeof universities);
        course_section_count = 2;
        course_section_lengths[0] = course_section_lengths[1] = 100;
        for (runner_record& r : runners) r.step_time = NOT_RUNNING;
        for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
            universities[i].team_time = 100;
            universities[i].target_rank = 39;
        }
    }
    runner_record& on_road(int i, double key, int charisma = 50, int willpower = 50) {
        runner_record& r = runners[i];
        r.university = i;
        r.grade = 1;
        r.race_running = 1;
        r.step_time = key - 100;
        r.charisma = charisma;
        r.willpower = willpower;
        return r;
    }
    void step(int s, int w) {
        update_race_order(e, w);
        update_packs(e, s, w);
    }
};

}  // namespace

TEST(PackModel, GapExactlyAtTheLimitSplits) {
    PackFixture f;
    f.on_road(0, 120.0);
    f.on_road(1, 123.5);   // New Year ekiden, first section, first half: gap 3.5 s
    f.step(0, 10);
    EXPECT_EQ(runners[0].pack_id, 0);
    EXPECT_EQ(runners[1].pack_id, 0);
    EXPECT_EQ(pack_leaders[1], -1);
}

TEST(PackModel, MembersAreMeasuredFromTheHead) {
    PackFixture f;
    f.on_road(0, 120.0);
    f.on_road(1, 122.0);
    f.on_road(2, 123.4);   // within 3.5 s of the head
    f.on_road(3, 124.0);   // within 3.5 s of the second, not of the head: opens pack 4
    f.on_road(4, 125.0);
    f.step(0, 10);
    EXPECT_EQ(runners[0].pack_id, 1);
    EXPECT_EQ(runners[1].pack_id, 1);
    EXPECT_EQ(runners[2].pack_id, 1);
    EXPECT_EQ(runners[3].pack_id, 4);
    EXPECT_EQ(runners[4].pack_id, 4);
}

TEST(PackModel, EqualCharismaFirstInRaceOrderLeadsAndMembersFollowHim) {
    PackFixture f;
    f.on_road(2, 120.0, 40);
    f.on_road(0, 120.5, 70);
    f.on_road(1, 121.0, 70);   // ties with slot 0 but runs behind him
    // Slot 2 is faster than the leader and slot 1 slower: each draws once (R = 99999).
    headless_push_random(99999);   // slot 2 does not break away
    headless_push_random(99999);   // slot 1 does not drop
    f.step(0, 10);
    EXPECT_EQ(pack_leaders[1], 0);
    EXPECT_EQ(runners[0].pack_leader, 1);
    EXPECT_EQ(runners[1].pack_leader, 0);
    // Followers run the leader's time, 0.01 s apart in race order.
    EXPECT_NEAR(runners[2].step_time, 20.51, 1e-9);
    EXPECT_NEAR(runners[1].step_time, 20.52, 1e-9);
    EXPECT_NEAR(runners[0].step_time, 20.5, 1e-12);
    // Slot 1 was carried 0.5 s and owes it; slot 2 was held back and owes nothing.
    EXPECT_NEAR(runners[1].pack_debt, 0.5, 1e-12);
    EXPECT_EQ(runners[2].pack_debt, 0.0);
}

TEST(PackModel, BreakAwayLastsFiveSteps) {
    PackFixture f;
    f.on_road(0, 120.0, 90);
    runner_record& fast = f.on_road(1, 119.0, 10);   // faster than the leader
    headless_push_random(0);                          // 0 < willpower: he breaks away
    f.step(0, 10);
    EXPECT_EQ(fast.broke_away, 1);
    EXPECT_EQ(fast.broke_away_step, 10);
    EXPECT_EQ(fast.pack_id, 0);
    EXPECT_NEAR(fast.step_time, 19.0, 1e-12);   // keeps his own pace
    for (int w = 11; w <= 15; ++w) {
        fast.step_time = 20.1;   // behind the leader, within the gap
        f.step(0, w);
        EXPECT_EQ(fast.pack_id, 0) << w;
        EXPECT_EQ(fast.broke_away, 1) << w;
    }
    fast.step_time = 20.1;
    headless_push_random(99999);   // the slower member's drop chance fails
    f.step(0, 16);
    EXPECT_EQ(fast.broke_away, 0);
    EXPECT_EQ(fast.pack_id, runners[0].pack_id);
    EXPECT_NE(fast.pack_id, 0);
}

TEST(PackModel, DropsWhenTheChanceComesUp) {
    PackFixture f;
    f.on_road(0, 120.0, 90, 50);
    runner_record& slow = f.on_road(1, 121.0, 10, 50);
    headless_push_random(49);   // below 100 - 50
    f.step(1, 60);              // middle stage: R = 9999
    EXPECT_EQ(slow.dropped_back, 1);
    EXPECT_EQ(slow.pack_id, 0);
    EXPECT_NEAR(slow.step_time, 21.0, 1e-12);
}

TEST(PackModel, NoTargetPushInTheFirstSection) {
    for (int s : {0, 1}) {
        PackFixture f;
        f.on_road(0, 120.0);
        runner_record& behind = f.on_road(1, 130.0, 50, 60);   // alone, place 1, target 0
        universities[1].target_rank = 0;
        headless_push_random(40);
        f.step(s, 10);
        if (s == 0) {
            EXPECT_NEAR(behind.step_time, 30.0, 1e-12);
            EXPECT_EQ(behind.pack_debt, 0.0);
        } else {
            EXPECT_NEAR(behind.step_time, 30.0 - 0.4, 1e-12);
            EXPECT_NEAR(behind.pack_debt, 1.2 * 0.01 * 40, 1e-12);
        }
    }
}

TEST(PackModel, NoPacksAfterFortySevenFiftieths) {
    PackFixture f;
    f.on_road(0, 120.0);
    f.on_road(1, 120.1);
    f.step(0, 95);   // 47 * 100 / 50 = 94
    EXPECT_EQ(runners[0].pack_id, 0);
    EXPECT_EQ(runners[1].pack_id, 0);
}

TEST(PackModel, RaceOrderKeepsSlotOrderOnEqualKeys) {
    PackFixture f;
    f.on_road(5, 120.0);
    f.on_road(3, 120.0);
    f.on_road(4, 119.0);
    update_race_order(f.e, 0);
    EXPECT_EQ(race_order[0], 4);
    EXPECT_EQ(race_order[1], 3);
    EXPECT_EQ(race_order[2], 5);
    EXPECT_EQ(race_order[3], 0);   // off the road, in slot order
    EXPECT_EQ(race_order[4], 1);
}
