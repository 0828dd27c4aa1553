// The meets: closed-form times, ranking, fame dates, personal bests and the result screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/state.h"
#include "plat.h"
#include "race/meets.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"
#include "support/race_world.h"

namespace {

// Turns a char8_t literal into a std::string through as_chars, so screen text can be compared with
// EXPECT_EQ.
std::string u8s(const char8_t* s) { return as_chars(s); }

// Each test builds its own fixture. It resets the headless platform, seeds the random source with
// 7, loads the game fonts and builds a race world. It then sets every best and recent time to
// NO_RECORD, so any time a meet gives is a runner's first best, and writes three fame files to the
// temporary directory held in dir.
struct MeetFixture {
    TempDir dir;
    MeetFixture() {
        headless_reset();
        headless_seed_random(7);
        use_game_fonts();
        make_race_world(5);
        for (runner_record& r : runners) {
            r.best_5000 = r.best_10000 = r.best_half = NO_RECORD;
            r.recent_5000 = r.recent_10000 = r.recent_half = NO_RECORD;
            r.recent_uphill_5000 = r.recent_downhill_5000 = NO_RECORD;
            r.injured = 0;
        }
        player_university = 0;
        holiday_active = 1;   // compute only, no screen
        current_month = 7;
        current_day = 5;
        result_view_mode = 0;
        // Each fame file lists nine values, one per line. The fame-date tests expect only the
        // first eight, 100 down to 30, to be handed out, and fame_table[0] to take the first
        // value.
        dir.write("data/meisei/meisei5000.txt", "100\n90\n80\n70\n60\n50\n40\n30\n20\n");
        dir.write("data/meisei/meisei10000.txt", "100\n90\n80\n70\n60\n50\n40\n30\n20\n");
        dir.write("data/meisei/meiseihalf.txt", "100\n90\n80\n70\n60\n50\n40\n30\n20\n");
    }
    // Sets the meet's own entry field through a pointer to member, so one helper serves every
    // meet. It covers slots first to first + count - 1.
    void enter(const meet_event& meet, int first, int count) {
        for (int slot = first; slot < first + count; ++slot) runners[slot].*meet.entry = 1;
    }
    // A runner who runs exactly his pace model: no condition, fatigue or weather term.
    runner_record& plain(int slot) {
        // Returned by reference so the caller can set aptitudes or copy the record before entering
        // it.
        runner_record& r = runners[slot];
        r.condition = 100;
        r.fatigue = 0;
        r.injured = 0;
        return r;
    }
};

// The total fame over all universities. Tests read a meet's fame award as the difference of two
// sums.
int fame_sum() {
    int sum = 0;
    for (const university_record& u : universities) sum += u.fame;
    return sum;
}

}  // namespace

// Slots 100 to 119 enter, so the twenty ranked places are 0 to 19 and every other slot follows
// them.
TEST(Meets, TieGoesToTheLowerSlotAndNonEntrantsFollowInSlotOrder) {
    MeetFixture f;
    f.enter(track_10000_meet, 100, 20);
    runners[110] = runners[117];          // equal times; 110 comes first by slot
    runners[110].university = 30;
    runners[110].meet_10000_entry = 1;
    run_track_meet_10000();
    ASSERT_EQ(event_done, 1);
    EXPECT_EQ(runners[110].meet_time, runners[117].meet_time);
    EXPECT_EQ(runners[110].meet_place + 1, runners[117].meet_place);
    // The first twenty of runner_order are in non-decreasing time.
    for (int i = 1; i < 20; ++i)
        EXPECT_LE(runners[runner_order[i - 1]].meet_time, runners[runner_order[i]].meet_time);
    // Everybody else in slot order behind the twenty.
    EXPECT_EQ(runners[0].meet_place, 20);
    // Slots 0 to 99 take places 20 to 119, one behind the other, so 99 lands on 119. From slot 120
    // on, place equals slot because the twenty entrants fill the places below.
    EXPECT_EQ(runners[99].meet_place, 119);
    EXPECT_EQ(runners[120].meet_place, 120);
    EXPECT_EQ(runners[1599].meet_place, 1599);
    // An entrant leaves the meet with fatigue above zero.
    EXPECT_EQ(runners[100].fatigue > 0, true);
}

TEST(Meets, InjuredRunnerIsSlowerByTheInjuryShare) {
    MeetFixture f;
    f.plain(3);
    runners[4] = runners[3];
    runners[4].injured = 1;
    f.enter(track_5000_meet, 3, 2);
    run_track_meet_5000();
    // r is the base time, distance over race_speed. The injury adds 0.2 of it, so the injured copy
    // places second, at place index 1.
    const double r = 5000 / runners[3].race_speed;
    EXPECT_NEAR(runners[3].meet_time, r, 1e-9);
    EXPECT_NEAR(runners[4].meet_time - runners[3].meet_time, 0.2 * r, 1e-9);
    EXPECT_EQ(runners[4].meet_place, 1);
}

// Each time is R x u + R with R = D / race_speed, u summed in the order its meet adds the
// slow-downs, which the last bit of the time shows: the track meets condition + fatigue + injury
// + wind + heat in turn, the half meet condition + (fatigue + injury), then wind and heat.
TEST(Meets, InjuredTimesAddTheSlowDownInTheMeetsOrder) {
    // The wind and heat shares come from the runner's resistances: 100 minus the resistance, times
    // a coefficient, plus a constant.
    const double wind = (100 - SLOWED_WIND_RESISTANCE) * 0.00015 + 0.005;
    const double heat = (100 - SLOWED_HEAT_RESISTANCE) * 0.0003 + 0.015;
    for (const slowed_runner& row : SLOWED_RUNNERS) {
        const int c = row.condition, f = row.fatigue;
        // In track order the terms are added left to right. The half meet adds fatigue and injury
        // together first, and floating-point addition makes the two sums differ in the last bit.
        const double track_u = (100 - c) * 0.0003 + f * 0.0003 + 0.2 + wind + heat;
        const double half_u = (100 - c) * 0.0003 + (f * 0.0003 + 0.2) + wind + heat;
        {
            MeetFixture fixture;
            slow_down_runner(runners[3], row);
            fixture.enter(track_5000_meet, 3, 1);
            run_track_meet_5000();
            const double r = 5000 / runners[3].race_speed;
            // Exact equality with no tolerance, so a change in the order of additions fails here.
            EXPECT_EQ(runners[3].meet_time, r * track_u + r) << "5000 m, condition " << c << ", fatigue " << f;
        }
        {
            // A fresh fixture per meet, so fatigue and entries from the 5000 m run do not carry
            // into the half.
            MeetFixture fixture;
            // The half meet is run on day 25, the day its fame-date case uses.
            current_day = 25;
            slow_down_runner(runners[3], row);
            fixture.enter(half_meet, 3, 1);
            run_half_meet();
            const double r = 21097.5 / runners[3].race_speed;
            EXPECT_EQ(runners[3].meet_time, r * half_u + r) << "half, condition " << c << ", fatigue " << f;
        }
    }
}

TEST(Meets, FreezingAddsNothingAndHeatAndWindDo) {
    MeetFixture f;
    f.plain(3);
    f.enter(track_5000_meet, 3, 1);
    temperature_class = TEMP_FREEZING;
    // Even with a cold resistance of 1, freezing leaves the time at the base time.
    runners[3].cold_resistance = 1;
    run_track_meet_5000();
    const double calm = runners[3].meet_time;
    EXPECT_NEAR(calm, 5000 / runners[3].race_speed, 1e-9);
    // Each run sets event_done to 1, so it is cleared before the second run.
    event_done = 0;
    temperature_class = TEMP_VERY_HOT;
    wind_class = WIND_STORM;
    runners[3].heat_resistance = 40;
    runners[3].wind_resistance = 60;
    runners[3].fatigue = 0;   // the first meet's fatigue
    run_track_meet_5000();
    // Heat resistance 40 gives 60 * 0.0003 + 0.015 = 0.033, and storm wind against resistance 60
    // gives 40 * 0.0005 + 0.03 = 0.05. The share is 0.083.
    const double share = (60 * 0.0003 + 0.015) + (40 * 0.0005 + 0.03);
    EXPECT_NEAR(runners[3].meet_time, calm * (1 + share), 1e-6);
}

TEST(Meets, SlopeFactorsOfTheUphillAndDownhillMeets) {
    struct Case {
        const meet_event* meet;
        void (*run)();
        int aptitude;
        double factor;
    };
    // The factor is the meet time over the flat 5000 m time. A higher aptitude lowers it on both
    // slopes: uphill 1.359 at aptitude 0 and 1.247 at 99, downhill 0.945 and 0.893.
    const Case cases[] = {
        {&uphill_meet, run_uphill_meet, 0, 1.359},
        {&uphill_meet, run_uphill_meet, 99, 1.247},
        {&downhill_meet, run_downhill_meet, 0, 0.945},
        {&downhill_meet, run_downhill_meet, 99, 0.893},
    };
    for (const Case& c : cases) {
        MeetFixture f;
        runner_record& r = f.plain(8);
        r.uphill_aptitude = r.downhill_aptitude = c.aptitude;
        f.enter(*c.meet, 8, 1);
        c.run();
        EXPECT_NEAR(r.meet_time / (5000 / r.race_speed), c.factor, 0.001) << c.aptitude;
        // No personal bests on a slope: the recent time only.
        EXPECT_EQ(c.meet == &uphill_meet ? r.recent_uphill_5000 : r.recent_downhill_5000, (int)r.meet_time);
        EXPECT_EQ(r.best_5000, NO_RECORD);
        EXPECT_EQ(personal_best_list[0], -1);
        // A slope meet leaves a rested runner at fatigue 15.
        EXPECT_EQ(r.fatigue, 15);
    }
}

TEST(Meets, HistoryAndFameOnlyOnTheFameDates) {
    struct Case {
        const meet_event* meet;
        void (*run)();
        int month, day;
        int fame_date;
    };
    // Only 5/5 for 5000 m, 5/15 for 10000 m and 5/25 for the half are fame dates here. The other
    // days run the same meets without history or fame.
    const Case cases[] = {
        {&track_5000_meet, run_track_meet_5000, 5, 5, 1},
        {&track_5000_meet, run_track_meet_5000, 7, 5, 0},
        {&track_5000_meet, run_track_meet_5000, 9, 5, 0},
        {&track_10000_meet, run_track_meet_10000, 5, 15, 1},
        {&track_10000_meet, run_track_meet_10000, 10, 25, 0},
        {&half_meet, run_half_meet, 5, 25, 1},
        {&half_meet, run_half_meet, 11, 15, 0},
    };
    for (const Case& c : cases) {
        MeetFixture f;
        current_month = c.month;
        current_day = c.day;
        // Every history place is cleared to -1, so any place written by the meet shows.
        for (runner_record& r : runners) {
            meet_history& h = r.*c.meet->fame_history;
            for (int k = 0; k < SCHOOL_YEARS; ++k) h.place[k] = -1;
        }
        // 777 stands apart from every value in the fame file. Only a fame date overwrites it, with
        // the file's first value, 100.
        fame_table[0] = 777;
        // 200 entrants, so all eight fame places are held.
        f.enter(*c.meet, 0, 200);
        const int before = fame_sum();
        c.run();
        ASSERT_EQ(event_done, 1);
        const runner_record& first = runners[runner_order[0]];
        const meet_history& h = first.*c.meet->fame_history;
        if (c.fame_date) {
            EXPECT_EQ(h.place[first.grade - 1], 0);
            EXPECT_EQ(h.time[first.grade - 1], first.meet_time);
            EXPECT_EQ(fame_sum() - before, 100 + 90 + 80 + 70 + 60 + 50 + 40 + 30);
            EXPECT_EQ(fame_table[0], 100);
        } else {
            EXPECT_EQ(h.place[first.grade - 1], -1);
            EXPECT_EQ(fame_sum(), before);
            EXPECT_EQ(fame_table[0], 777);
        }
    }
}

TEST(Meets, FewerThanEightEntrantsOnlyTheEntrantsGainFame) {
    MeetFixture f;
    current_month = 5;
    current_day = 5;
    // With three entrants only the first three values, 100 + 90 + 80, are handed out.
    f.enter(track_5000_meet, 40, 3);   // universities 0, 1, 2
    const int before = fame_sum();
    run_track_meet_5000();
    EXPECT_EQ(fame_sum() - before, 100 + 90 + 80);
}

TEST(Meets, MissingFameFileChangesNothing) {
    MeetFixture f;
    current_month = 5;
    current_day = 15;
    // Without the file the meet quits the game: no time, fatigue, recent time or all-time record
    // changes, and an error text is drawn.
    std::filesystem::remove("data/meisei/meisei10000.txt");
    f.enter(track_10000_meet, 0, 50);
    // A marker time; it survives only if the meet writes no time.
    runners[3].meet_time = 1234;
    const int fatigue = runners[3].fatigue;
    run_track_meet_10000();
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(event_done, 0);
    EXPECT_EQ(runners[3].meet_time, 1234);
    EXPECT_EQ(runners[3].fatigue, fatigue);
    EXPECT_EQ(runners[3].recent_10000, NO_RECORD);
    EXPECT_EQ(all_time_top10_10000m.time[0], NO_RECORD);
    EXPECT_TRUE(last_frame_has_text(u8"meisei10000.txtの読み込みに失敗"));
}

TEST(Meets, PersonalBestsStabilityAndRecords) {
    MeetFixture f;
    player_university = 2;
    current_year = 3;
    current_month = 7;
    current_day = 25;
    f.enter(half_meet, 42, 3);
    // 42: stability near the cap; 43: his best equals this time after truncation; 44: a best
    // of another university's runner.
    runners[42].stability = 97;
    runner_record copy = runners[43];
    // t43 is the truncated time meet_running_time gives for a copy of 43. Setting it as his best
    // makes his meet time equal his best, not beat it.
    const int t43 = (int)meet_running_time(copy, half_meet);
    runners[43].best_half = t43;
    runners[43].best_half_date = race_date{1, 5, 25};
    runners[43].stability = 50;
    runners[44].university = 5;
    run_half_meet();
    ASSERT_EQ(event_done, 1);

    // 42's new best raises his stability from 97 to 99 and dates the best to year 3, day 25.
    EXPECT_EQ(runners[42].stability, 99);
    EXPECT_EQ(runners[42].best_half, (int)runners[42].meet_time);
    EXPECT_EQ(runners[42].best_half_date.year, 3);
    EXPECT_EQ(runners[42].best_half_date.day, 25);

    // An equal time updates 43's recent time and date only. His best keeps its year 1 date and his
    // stability stays 50.
    EXPECT_EQ(runners[43].recent_half, t43);
    EXPECT_EQ(runners[43].recent_half_date.month, 7);
    EXPECT_EQ(runners[43].best_half, t43);
    EXPECT_EQ(runners[43].best_half_date.year, 1);
    EXPECT_EQ(runners[43].stability, 50);

    // 44 of university 5 still gets his best, but personal_best_list holds only runner 42 of the
    // player's university 2, ended by -1.
    EXPECT_EQ(runners[44].best_half, (int)runners[44].meet_time);
    EXPECT_EQ(personal_best_list[0], 42);   // the player's runners only
    EXPECT_EQ(personal_best_list[1], -1);

    const int best = (int)runners[runner_order[0]].meet_time;
    EXPECT_EQ(all_time_top10_half.time[0], best);
    // Three entrants fill the first three all-time places; the fourth stays NO_RECORD.
    EXPECT_EQ(all_time_top10_half.time[3], NO_RECORD);
    EXPECT_EQ(all_time_top10_half.month[0], 7);
    EXPECT_EQ(universities[2].best_half.time, (int)runners[42].meet_time);
    EXPECT_EQ(universities[3].best_half.time, t43);   // a university best is not a personal best
}

// The result screen of a fame meet in both views.
TEST(MeetResultScreen, TopEightAndThePlayersRunners) {
    MeetFixture f;
    current_month = 5;
    current_day = 5;
    holiday_active = 0;
    player_university = 1;
    // 400 entrants; the Return key in the script closes the result screen.
    f.enter(track_5000_meet, 0, 400);
    Script s;
    s.key(KEY_RETURN);
    run_with(s, [] { run_track_meet_5000(); });
    ASSERT_EQ(event_done, 1);
    EXPECT_NE(game_mode, MODE_QUIT);
    EXPECT_EQ(last_frame_text_at(0, 30), u8s(u8"名声獲得5千ｍ"));
    EXPECT_EQ(last_frame_text_at(150, 30), u8s(u8"適温"));
    EXPECT_EQ(last_frame_text_at(890, 0), u8s(u8"イベント終了＞＞"));
    EXPECT_EQ(last_frame_text_at(10, 80), u8s(u8" 1位"));
    // Rows are 40 pixels apart, so place 8 is at 80 + 7 * 40 = 360.
    EXPECT_EQ(last_frame_text_at(10, 360), u8s(u8" 8位"));
    const runner_record& first = runners[runner_order[0]];
    char line[80];
    snprintf(line, sizeof line, "%s(%d) Univ%02d", first.name, first.grade, first.university);
    EXPECT_EQ(last_frame_text_at(100, 80), line);
    // The time is shown as whole minutes and the truncated remainder in seconds.
    snprintf(line, sizeof line, "%02d分%02d秒", (int)(first.meet_time / 60),
             (int)(first.meet_time - 60 * (int)(first.meet_time / 60)));
    EXPECT_EQ(last_frame_text_at(500, 80), line);
    snprintf(line, sizeof line, "Univ%02dに+100名声", first.university);
    EXPECT_EQ(last_frame_text_at(700, 80), line);
    const core_record* top = last_frame_text(u8" 1位");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->font, font_large);

    // Down switches to the player's runners: ten entrants of university 1 in field order.
    Script down;
    // Down, then Return, shows the player's list and leaves result_view_mode at 1.
    down.key(KEY_DOWN).key(KEY_RETURN);
    run_with(down, [] { run_track_meet_5000(); });
    EXPECT_EQ(result_view_mode, 1);
    EXPECT_EQ(last_frame_text_at(100, 50), u8s(u8"あなたの大学　Univ01の選手の結果"));
    int rows = 0;
    // Walks runner_order in place order and keeps university 1's entrants. Each row is 24 pixels
    // below the last and shows the 1-based place, k + 1, padded to four characters.
    for (int k = 0; k < RUNNER_COUNT; ++k) {
        const runner_record& r = runners[runner_order[k]];
        if (r.university != 1 || r.meet_5000_entry != 1) continue;
        snprintf(line, sizeof line, "%4d位", k + 1);
        EXPECT_EQ(last_frame_text_at(100, 80 + 24 * rows), line);
        snprintf(line, sizeof line, "%s(%d)", r.name, r.grade);
        EXPECT_EQ(last_frame_text_at(170, 80 + 24 * rows), line);
        const bool pb = last_frame_text_at(380, 80 + 24 * rows) == u8s(u8"※PB");
        EXPECT_TRUE(pb);   // every entrant's first time is a best
        ++rows;
    }
    EXPECT_EQ(rows, 10);
    // No row is drawn past the last of the player's entrants.
    EXPECT_EQ(last_frame_text_at(100, 80 + 24 * rows), "");

    // Up switches back; the view survives to the next screen.
    Script up;
    // Up restores the top-eight view, mode 0.
    up.key(KEY_UP).key(KEY_RETURN);
    run_with(up, [] { run_track_meet_5000(); });
    EXPECT_EQ(result_view_mode, 0);
    EXPECT_EQ(last_frame_text_at(10, 80), u8s(u8" 1位"));
}

TEST(MeetResultScreen, HolidayComputesAndShowsNothing) {
    MeetFixture f;
    holiday_active = 1;
    f.enter(track_10000_meet, 0, 40);
    // Clears the records left by the fixture, so a count of 0 shows the meet drew nothing.
    headless_reset();
    run_track_meet_10000();
    EXPECT_EQ(event_done, 1);
    EXPECT_EQ(headless_frame_record_count(), 0);
}
