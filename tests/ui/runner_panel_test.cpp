// The runner panel of the player screen and the graduates browser.
#include <gtest/gtest.h>

#include <cstring>

#include "core/state.h"
#include "support/headless_script.h"
#include "support/season_world.h"
#include "ui/runner_panel.h"

namespace {

// The colour the fatigue line is expected to take at the threshold value 50; the other colours
// compared below are named in the included headers.
constexpr unsigned YELLOW = 0xFFFF00u;

// Resets the headless platform first, so the last_frame_* and text_colour queries see only this
// one frame with the panel of runners[slot] in the given variant.
void draw_panel(int slot, runner_panel_variant variant) {
    headless_reset();
    plat_clear_screen();
    draw_runner_panel(runners[slot], variant);
    plat_flip_screen();
}

// Runner 5 of university 0, the player's, with no race run and no personal time.
runner_record& set_up_panel_runner() {
    // The shared season world is built first, then runner 5's fields are overwritten, so every
    // test starts from the same runner whatever the world put there.
    set_up_season_world();
    runner_record& r = runners[5];
    r.grade = 1;
    // Every best time and the recent uphill time hold the not-set marker, so the panel shows them
    // as stored and not as real times.
    r.best_5000 = r.best_10000 = r.best_half = NO_RECORD;
    r.recent_uphill_5000 = NO_RECORD;
    r.best_5000_date = {0, 0, 0};
    // The first fame entry holds the not-run markers that the first test reads back as " 0位" and a
    // time row.
    r.fame_5000.place[0] = -1;
    r.fame_5000.time[0] = NO_TIME_D;
    // The cursor pair points the panels at runner 5 and university 0, the player's university in
    // this world.
    selected_runner = 5;
    university_cursor = 0;
    return r;
}

// The not-set markers are printed through the normal formatting rather than hidden: NO_TIME_D
// comes out as 6000分01秒 in both time blocks, and the not-set best 5000 m comes out as 999分00秒 with
// the zero date.
TEST(RunnerPanel, ARaceNotRunAndATimeNotSetShowTheirStoredValues) {
    set_up_panel_runner();
    draw_panel(5, PANEL_PLAYER);
    // The first-year rows lie at the bottom of each block.
    EXPECT_EQ(last_frame_text_at(300 + 32, 346), " 0区");
    EXPECT_EQ(last_frame_text_at(300 + 72, 346), " 0位");
    // The same formatted marker appears in the race-time block and, at 646, in the lower block.
    EXPECT_EQ(last_frame_text_at(300 + 114, 346), as_chars(u8"6000分01秒"));
    EXPECT_EQ(last_frame_text_at(300 + 130, 646), as_chars(u8"6000分01秒"));
    EXPECT_EQ(last_frame_text_at(650, 108), as_chars(u8"best5千999分00秒(0年0月0日)"));
    EXPECT_EQ(last_frame_text_at(300, 274), as_chars(u8"4年"));
}

// The yellow boundary is inclusive: 50 is yellow and 49 grey. Each state is drawn afresh, because
// draw_panel resets before it draws.
TEST(RunnerPanel, FatigueAtTheInjuryThresholdIsYellow) {
    runner_record& r = set_up_panel_runner();
    r.fatigue = 50;
    draw_panel(5, PANEL_PLAYER);
    EXPECT_EQ(text_colour(u8"疲労 50"), YELLOW);
    r.fatigue = 49;
    draw_panel(5, PANEL_PLAYER);
    EXPECT_EQ(text_colour(u8"疲労 49"), GREY);
    // The injury flag adds its own red line, whatever the fatigue is.
    r.injured = 1;
    draw_panel(5, PANEL_PLAYER);
    EXPECT_EQ(text_colour(u8"怪我あり"), RED);
}

// Green marks the training row as clickable. A special training for slot 5 replaces the target
// text and removes the all-runners button. Once player_university is 1 the same runner shows grey,
// and the special training is hidden even though special_training[5] is still set.
TEST(RunnerPanel, TrainingIsClickableOnlyForThePlayersOwnRunners) {
    runner_record& r = set_up_panel_runner();
    r.training_target = TARGET_TRACK_10000;
    draw_panel(5, PANEL_PLAYER);
    EXPECT_EQ(text_colour(u8"練習目標 トラック1万m"), GREEN);
    EXPECT_EQ(text_colour(u8"全選手この練習にする"), GREEN);
    special_training[5] = TRAINING_WIND;
    draw_panel(5, PANEL_PLAYER);
    EXPECT_EQ(text_colour(u8"練習目標 特訓：外で決死の台風中継"), GREEN);
    EXPECT_FALSE(last_frame_has_text(u8"全選手この練習にする"));
    player_university = 1;                      // another university's runner
    draw_panel(5, PANEL_PLAYER);
    EXPECT_EQ(text_colour(u8"練習目標 トラック1万m"), GREY);
    EXPECT_FALSE(last_frame_has_text_containing(u8"特訓"));
    EXPECT_FALSE(last_frame_has_text(u8"全選手この練習にする"));
}

// Each pair sits on a letter boundary: uphill 97 gives S and downhill 96 gives A, so S starts at
// 97. Solo 19 gives E and willpower 20 gives D, so D starts at 20. Grades 0 and 5 map to S and E.
TEST(RunnerPanel, TraitLettersChangeAtTheirBounds) {
    runner_record& r = set_up_panel_runner();
    r.uphill_aptitude = 97;
    r.downhill_aptitude = 96;
    r.solo_running = 19;
    r.willpower = 20;
    r.speed_grade = 0;
    r.stamina_grade = 5;
    draw_panel(5, PANEL_PLAYER);
    EXPECT_EQ(last_frame_text_at(710, 20), as_chars(u8"スピードS スタミナE 登りS 下りA"));
    EXPECT_EQ(last_frame_text_at(710, 40), as_chars(u8"単E 気D カリE 風E 暑E 寒E 安C 回C"));
}

// In the graduate variant the header carries the graduation year and the university as U3.
// potential_half 3725 s prints as 62分05秒 (62 × 60 + 5). Fatigue 80 is set yet no fatigue or injury
// line is drawn.
TEST(RunnerPanel, TheGraduateVariantShowsTheGraduationYearAndTheLowerBlock) {
    runner_record& r = set_up_panel_runner();
    r.graduation_year = 4;
    r.university = 3;
    r.potential_half = 3725;
    r.limit_breaks = 2;
    r.fatigue = 80;
    draw_panel(5, PANEL_GRADUATE);
    EXPECT_EQ(last_frame_text_at(300, 30), as_chars(u8"R5(4年卒)"));
    EXPECT_EQ(last_frame_text_at(550, 30), "U3");
    EXPECT_EQ(text_colour(u8"メモ："), GREY);
    EXPECT_EQ(last_frame_text_at(0, 710), as_chars(u8"潜在値ハーフ 62分05秒"));
    EXPECT_EQ(last_frame_text_at(0, 750), as_chars(u8"限界突破回数 2回"));
    EXPECT_FALSE(last_frame_has_text_containing(u8"疲労"));
    EXPECT_FALSE(last_frame_has_text_containing(u8"怪我"));
    EXPECT_EQ(last_frame_text_at(820, 60), "") << "the limit breaks stand in the lower block";
}

// Name and memo are filled with no NUL. The panel still prints only 16 name bytes and 81 memo
// bytes. The out-of-range university 77 prints nothing at the university's place.
TEST(RunnerPanel, ADamagedRowPrintsNoMoreThanItsFields) {
    runner_record& r = set_up_panel_runner();
    memset(r.name, 'N', sizeof r.name);
    memset(r.memo, 'M', sizeof r.memo);
    r.university = 77;
    draw_panel(5, PANEL_GRADUATE);
    EXPECT_EQ(last_frame_text_at(300, 30), std::string(16, 'N') + as_chars(u8"(0年卒)"));
    EXPECT_EQ(last_frame_text_at(348, 204), std::string(81, 'M'));
    EXPECT_EQ(last_frame_text_at(550, 30), "");
}

}  // namespace
