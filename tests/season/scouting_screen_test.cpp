/*
 * Tests the last-chance scouting page: the odds it gives for each list position, the texts it
 * draws at fixed coordinates, and the negotiation flow driven by scripted input. The fixture
 * builds 400 first-years, ten to each university, with the list order equal to the slot order.
 * Each test queues keys, clicks and random draws in a Script, and run applies them before calling
 * run_last_chance_scouting. That call returns true when scouting ends by proceeding, and false
 * when the script runs out while a page or question is still open. Results are read back from
 * scout_attempts, scout_negotiated, scout_negotiations_used, university funds, runner universities
 * and the text of the last frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "season/scouting_screen.h"
#include "season/spring_turnover.h"
#include "support/runner_fixture.h"

namespace {

// 400 first-years in slots 0..399, slot s the s-th fastest, ten to a university: slots 0..9 at
// university 39, ..., slots 390..399 at the player's university 0. Attraction 100 everywhere.
struct ScoutingPage : ::testing::Test {
    // Entrance times of 800 + s make slot 0 the fastest; 800 seconds shows as 13 minutes 20
    // seconds. Slots from 400 on are second-years, so they stay off the page.
    void SetUp() override {
        headless_reset();
        reset_runner_world();
        player_university = 0;
        scouting_page = 0;
        scouting_sort_key = 0;
        for (int s = 0; s < RUNNER_COUNT; s++) {
            runner_record& r = runners[s];
            r.grade = s < 400 ? 1 : 2;
            r.university = s < 400 ? 39 - s / 10 : s % 40;
            r.entrance_5000 = 800 + s;
            r.speed_grade = 3;
            r.stamina_grade = 2;
            std::snprintf(r.name, sizeof r.name, "R%04d", s);
            // The identity order makes list position s the same as slot s.
            freshman_order[s] = s;
        }
        for (int u = 0; u < UNIVERSITY_COUNT; u++) {
            university_attraction[u] = 100;
            std::snprintf(universities[u].name, sizeof universities[u].name, "U%02d", u);
        }
        universities[0].funds = 100;
        // Runs last so that the records start empty after the layout is built.
        clear_scouting_records();
    }
    bool run(Script& s) {
        s.apply();
        // The script must be applied before the call, because the page reads its input from the
        // queue.
        return run_last_chance_scouting();
    }
};

int first_years_at(int university) {
    int n = 0;
    // The bool adds as 0 or 1.
    for (const runner_record& r : runners) n += r.grade == 1 && r.university == university;
    return n;
}

TEST_F(ScoutingPage, OddsFollowTheListPosition) {
    draw_last_chance_scouting();
    struct odds_case { int position; int64_t rival; int64_t percent; };
    const odds_case cases[] = {
        {0, 1000, 9}, {1, 900, 10}, {40, 900, 10}, {41, 800, 11},
        {360, 100, 50}, {361, 0, 100}, {389, 0, 100},
        {395, 0, 100},   // the player's own student
    };
    for (const odds_case& c : cases) {
        SCOPED_TRACE(c.position);
        scouting_odds odds = odds_at_position(c.position);
        EXPECT_EQ(odds.player_weight, 100);
        EXPECT_EQ(odds.rival_weight, c.rival);
        // percent = player * 100 / (player + rival), truncated: 100 * 100 / 1100 gives 9 at
        // position 0, and 100 * 100 / 900 gives 11 at position 41. With a rival weight of 0 the
        // result is 100.
        EXPECT_EQ(odds_percent(odds), c.percent);
    }
    // Rows are 25 pixels apart from y = 150, and the odds column is at x = 440.
    EXPECT_EQ(last_frame_text_at(440, 150), "9％");
    EXPECT_EQ(last_frame_text_at(440, 175), "10％");
}

TEST_F(ScoutingPage, OddsBelowOnePercentAndWithoutAnyWeight) {
    university_attraction[39] = 1000000;
    draw_last_chance_scouting();
    // A rival weight of a million pushes the share under one percent, which is shown as a label
    // instead of 0.
    EXPECT_EQ(last_frame_text_at(440, 150), "1％未");
    // Attractions of zero or below weigh nothing; with no weight at all the win is certain.
    university_attraction[0] = 0;
    university_attraction[39] = -50;
    EXPECT_EQ(odds_at_position(0).rival_weight, 0);
    EXPECT_EQ(odds_percent(odds_at_position(0)), 100);
    university_attraction[39] = 100;
    // With the player's weight at 0 and a rival weighing 100, the odds are 0.
    EXPECT_EQ(odds_percent(odds_at_position(0)), 0);
}

TEST_F(ScoutingPage, PageShowsTheListAndItsFixedTexts) {
    draw_last_chance_scouting();
    EXPECT_TRUE(last_frame_has_text("スカウトを雇っていないので最大3回だけ交渉ができます。"));
    EXPECT_EQ(last_frame_text_at(0, 80), "資金残高 100");
    // The page number is padded to two places. Twenty rows per page make 20 pages for 400
    // students.
    EXPECT_EQ(last_frame_text_at(2, 125), " 1頁目/20頁");
    EXPECT_EQ(last_frame_text_at(2, 150), "R0000");
    EXPECT_EQ(last_frame_text_at(115, 150), "13分20秒");
    EXPECT_EQ(last_frame_text_at(200, 150), "C");
    EXPECT_EQ(last_frame_text_at(600, 150), "U39");
    const core_record* button = last_frame_text("交渉する");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->x1, 500);
    EXPECT_EQ(button->colour, plat_rgb(0, 200, 0));

    // Owning the scout facility switches the notice to the scout_negotiations_total limit.
    facilities[SCOUT_FACILITY_ROW].owned[0] = 1;
    scout_negotiations_total = 5;
    scouting_page = 19;
    draw_last_chance_scouting();
    EXPECT_TRUE(last_frame_has_text("スカウトを雇っているので最大5回まで交渉ができます。"));
    EXPECT_EQ(last_frame_text_at(2, 125), "20頁目/20頁");
    EXPECT_EQ(last_frame_text_at(2, 150), "R0380");
    EXPECT_EQ(last_frame_text_at(600, 400), "");   // the player's own student shows no university
}

TEST_F(ScoutingPage, UpWrapsToTheLastPageAndSortHeadsReorder) {
    runners[250].speed_grade = 0;
    Script s;
    // KEY_UP on page 0 wraps to the last page, and the click at (200, 120) is the speed column
    // head, which sets sort key 1.
    s.key(KEY_UP).click(200, 120);
    run(s);
    EXPECT_EQ(scouting_page, 19);
    EXPECT_EQ(scouting_sort_key, 1);
    scouting_page = 0;
    draw_last_chance_scouting();
    EXPECT_EQ(last_frame_text_at(2, 150), "R0250");   // the only S in speed comes first
    // The sort is stable: students with equal speed grades keep their list order.
    EXPECT_EQ(last_frame_text_at(2, 175), "R0000");   // the rest keep their order
}

TEST_F(ScoutingPage, NegotiationPageShowsNameAttemptAndOdds) {
    Script s;
    s.click(505, 155);
    EXPECT_FALSE(run(s));   // the window closes on the negotiation page
    EXPECT_EQ(last_frame_text_at(0, 100), "交渉しようとしている人物は　R0000");
    EXPECT_EQ(last_frame_text_at(0, 150), "交渉回数　1回目");
    EXPECT_EQ(last_frame_text_at(0, 200), "交渉成功確率　9％");
    // Opening the negotiation page costs nothing; the fee is charged only when the try is
    // confirmed.
    EXPECT_EQ(universities[0].funds, 100);
}

TEST_F(ScoutingPage, WinningSwapsThePlayersFastestFreeStudentAndKeepsTenEach) {
    Script s;
    // (505, 155) is the button in row 0, and (305, 305) confirms the try. After the result, (900,
    // 5) proceeds and (405, 205) answers yes.
    s.click(505, 155).click(305, 305).random(1000);   // a draw of S or more wins
    hit_enter(s);
    s.click(900, 5).click(405, 205);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(runners[0].university, 0);
    // Slot 390 is the fastest of the player's slots 390..399, so it goes to the student's former
    // university 39 and each university keeps ten first-years.
    EXPECT_EQ(runners[390].university, 39);   // the player's fastest new student goes
    EXPECT_EQ(scout_negotiated[0], 1);
    EXPECT_EQ(scout_attempts[0], 1);
    EXPECT_EQ(scout_negotiations_used, 1);
    // Each try costs 5: 100 becomes 95.
    EXPECT_EQ(universities[0].funds, 95);
    for (int u = 0; u < UNIVERSITY_COUNT; u++) EXPECT_EQ(first_years_at(u), 10) << u;
}

TEST_F(ScoutingPage, FailureSpendsTheTryWithoutASwap) {
    Script s;
    s.click(505, 155).click(305, 305).random(999);   // below S = 1000
    hit_enter(s);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(runners[0].university, 39);
    EXPECT_EQ(scout_negotiated[0], 0);
    EXPECT_EQ(scout_attempts[0], 1);
    EXPECT_EQ(universities[0].funds, 95);
    // A failed try still counts as an attempt and is still charged.
    EXPECT_TRUE(last_frame_has_text("交渉する"));   // back on the page
}

TEST_F(ScoutingPage, FundsOfExactlyTheCostAllowOneTry) {
    universities[0].funds = NEGOTIATION_COST;
    // Page 18 row 1 is position 361, the first certain win.
    scouting_page = 18;   // positions 360..379: 361 on is a certain win
    Script s;
    s.click(505, 180).click(305, 305);
    hit_enter(s);
    s.click(505, 205);   // a second student: refused, no money left
    EXPECT_FALSE(run(s));
    EXPECT_EQ(last_frame_text_at(300, 300), "資金不足です(Hit Enter Key)");
    EXPECT_EQ(universities[0].funds, 0);
    EXPECT_EQ(scout_negotiated[361], 1);
    EXPECT_EQ(runners[361].university, 0);
    // Slot 361 came from university 39 - 36 = 3, so the swap sends slot 390 there.
    EXPECT_EQ(runners[390].university, 3);
    // The refused second try leaves no attempt on slot 362.
    EXPECT_EQ(scout_attempts[362], 0);
}

TEST_F(ScoutingPage, NoMoneyEndsAtOnceOnProceed) {
    // Below the cost of one try, so proceeding skips the confirmation question and run returns
    // true.
    universities[0].funds = 4;
    Script s;
    s.key(KEY_RETURN);
    EXPECT_TRUE(run(s));
}

TEST_F(ScoutingPage, ProceedWithTriesLeftAsksAndNoReturnsToThePage) {
    Script s;
    s.click(900, 5);
    EXPECT_FALSE(run(s));   // the window closes on the question
    EXPECT_EQ(last_frame_text_at(100, 100),
              "まだ交渉回数が残っていますが本当にスカウトを終了してよろしいですか？");
    headless_reset();
    Script again;
    // (405, 405) answers no, which goes back to the page.
    again.click(900, 5).click(405, 405);
    EXPECT_FALSE(run(again));
    EXPECT_TRUE(last_frame_has_text("進む(ENTER)＞＞"));
}

TEST_F(ScoutingPage, NoTriesLeftIsRefused) {
    Script s;
    s.click(505, 155).click(305, 305).random(0);
    hit_enter(s);
    s.click(505, 155).click(305, 305).random(0);
    hit_enter(s);
    s.click(505, 155).click(305, 305).random(0);
    hit_enter(s);
    s.click(505, 155);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(scout_attempts[0], 3);
    EXPECT_EQ(last_frame_text_at(300, 300), "これ以上は交渉できません。(Hit Enter Key)");
    // Three failed tries cost 15. The fourth click is refused without a charge and without an
    // attempt.
    EXPECT_EQ(universities[0].funds, 85);
}

TEST_F(ScoutingPage, AWonStudentShowsWonAndIgnoresClicks) {
    scout_negotiated[0] = 1;
    runners[0].university = 0;
    runners[390].university = 39;
    Script s;
    s.click(505, 155);
    EXPECT_FALSE(run(s));
    const core_record* won = last_frame_text("獲得済");
    ASSERT_TRUE(won);
    // The label sits in the won student's row, and the university column shows the player's
    // university.
    EXPECT_EQ(won->y1, 150);
    EXPECT_EQ(won->colour, plat_rgb(255, 0, 0));
    EXPECT_EQ(last_frame_text_at(600, 150), "U00");
    EXPECT_EQ(universities[0].funds, 100);
    // Clicking a won student's button charges nothing and records no attempt.
    EXPECT_EQ(scout_attempts[0], 0);
}

TEST_F(ScoutingPage, OwnStudentIsACertainWinThatOnlyMarksHim) {
    scouting_page = 19;   // positions 380..399; 390 is the player's
    Script s;
    s.click(505, 405).click(305, 305).random(0);
    hit_enter(s);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(scout_negotiated[390], 1);
    EXPECT_EQ(runners[390].university, 0);
    EXPECT_EQ(universities[0].funds, 95);
    // A try on the player's own student is still charged but moves nobody, so the counts stay at
    // ten each.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) EXPECT_EQ(first_years_at(u), 10) << u;
}

}  // namespace
