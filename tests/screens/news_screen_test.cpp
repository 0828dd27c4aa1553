// The news screen: the schedule of every kind of date, the rankings it shows (sorted once per
// change of what they rank), its Up/Down view switches and its advance.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "screens/news_screen.h"
#include "screens/season_screens.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// Each call sets the three date globals and resets the headless recorder before drawing, so the
// frame queried afterwards holds only this one draw of the news screen.
void draw_news_on(int year, int month, int day) {
    current_year = year;
    current_month = month;
    current_day = day;
    headless_reset();
    draw_news_screen();
}

// Looks through the last frame's records for a line with exactly these endpoints; records of other
// kinds are skipped, and the coordinates must match exactly.
bool frame_has_line(int x1, int y1, int x2, int y2) {
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_LINE && r[i].x1 == x1 && r[i].y1 == y1 && r[i].x2 == x2 && r[i].y2 == y2)
            return true;
    return false;
}

// Each case is one date, and its three schedule lines must appear at x 2 from y 708 in steps of
// 20, with u8"" where the date has fewer lines. Every dated frame also has the separator from (0,
// 705) to (1024, 705) and the grey ニュース tab.
TEST(NewsScreen, TheScheduleOfTheDateFillsItsLinesFromTheTop) {
    struct Case {
        int year, month, day;
        const char8_t* lines[3];
    } cases[] = {
        {1, 4, 5, {u8"このゲームは基本ENTERキーで進められます。", u8"緑色の文字はクリックすると何かしら反応します。", u8""}},
        {2, 4, 5, {u8"今日の予定は特にありません。", u8"", u8""}},
        {1, 5, 5,
         {u8"今日は名声5000m大会が開かれます。", u8"この大会や記録会、学生ハーフでは、1名参加につき費用が1掛かります。",
          u8"10月駅伝、11月駅伝予選会、11月駅伝、正月駅伝予選会、正月駅伝では参加費用は掛かりません。"}},
        {1, 8, 15, {u8"今日は5000m登りレースが行われます。", u8"正月駅伝の山登りをする選手の選考にも使われるようです。", u8""}},
        {1, 10, 25, {u8"今日は10000m記録会が行われます。", u8"", u8""}},
        {1, 12, 15, {u8"今日の予定は特にありません。", u8"", u8""}},
        {2, 3, 5,
         {u8"今日は学生ハーフマラソン大会が開催されます。", u8"4年生も出場可能ですが、名声は3年生以下しか得られません。",
          u8"来季の駅伝シーズンを占う重要な大会です。"}},
        {2, 3, 25, {u8"今日で4年生は卒業です。", u8"4年間お疲れ様でした。", u8""}},
    };
    TempDir dir;
    set_up_season_world();
    for (const Case& c : cases) {
        draw_news_on(c.year, c.month, c.day);
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(last_frame_text_at(2, 708 + 20 * i), as_chars(c.lines[i])) << c.month << "/" << c.day;
        EXPECT_TRUE(frame_has_line(0, 705, 1024, 705));
        EXPECT_EQ(text_colour(u8"ニュース"), GREY);
    }
}

// Day 7 is not among the day values the schedule cases use (5, 15, 25). The date header is still
// drawn, but neither the separator at y 705 nor any schedule line is.
TEST(NewsScreen, ADayCodeOutsideTheCalendarShowsTheFrameAlone) {
    TempDir dir;
    set_up_season_world();
    draw_news_on(1, 10, 7);
    EXPECT_TRUE(last_frame_has_text(u8"1年10月下旬"));
    EXPECT_FALSE(frame_has_line(0, 705, 1024, 705));
    EXPECT_EQ(last_frame_text_at(2, 708), "");
}

// Everyone starts at 900 s so the untouched runners tie. 830 s gives 13分50秒, the tie at 860 s
// (14分20秒) puts slot 3 before slot 81, and slot 0 heads the 900 s runners. Slot 25's 100 s never
// shows because it is not a first-year.
TEST(NewsScreen, FreshmenRankByEntranceTimeWithTiesInSlotOrder) {
    TempDir dir;
    set_up_season_world();
    for (runner_record& r : runners) r.entrance_5000 = 900;
    runners[45].entrance_5000 = 830;           // first-years: slots 0-9 of each university
    runners[3].entrance_5000 = 860;
    runners[81].entrance_5000 = 860;
    runners[25].entrance_5000 = 100;           // a third-year: not a freshman
    draw_news_on(2, 4, 5);
    EXPECT_TRUE(last_frame_has_text(u8"新入生5000ｍランキング"));
    const char* expected[4][3] = {{" 1位", "13分50秒", "R45"}, {" 2位", "14分20秒", "R3"},
                                  {" 3位", "14分20秒", "R81"}, {" 4位", "15分00秒", "R0"}};
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(last_frame_text_at(200, 100 + 24 * k), expected[k][0]);
        EXPECT_EQ(last_frame_text_at(250, 100 + 24 * k), expected[k][1]);
        EXPECT_EQ(last_frame_text_at(350, 100 + 24 * k), expected[k][2]);
    }
    // The university column at x 500 shows R45's university on the top row.
    EXPECT_EQ(last_frame_text_at(500, 100), "U1");
    EXPECT_TRUE(last_frame_has_text(u8"今年も楽しみな新入生が入ってきました。"));
}

// The willpower ranking runs strongest first. Slot 35's 99 would lead it but is dropped because
// that runner is a fourth-year. Slots 12 and 52 tie at 90 in slot order, then R0 heads the 50s.
// The wind ranking runs weakest first: slot 35's 1 is dropped again, so slot 17's 3 leads. The
// number in parentheses is the grade.
TEST(NewsScreen, TraitRankingsLeaveFourthYearsOutInEitherDirection) {
    TempDir dir;
    set_up_season_world();
    for (runner_record& r : runners) r.willpower = r.wind_resistance = 50;
    runners[35].willpower = 99;                // a fourth-year (slots 30-39)
    runners[12].willpower = 90;
    runners[52].willpower = 90;
    runners[35].wind_resistance = 1;           // the fourth-year again
    runners[17].wind_resistance = 3;
    draw_news_on(1, 1, 25);                    // willpower, strongest first
    EXPECT_EQ(last_frame_text_at(400, 150), as_chars(u8" 1位 R12(2) U0"));
    EXPECT_EQ(last_frame_text_at(400, 174), as_chars(u8" 2位 R52(2) U1"));
    EXPECT_EQ(last_frame_text_at(400, 198), as_chars(u8" 3位 R0(1) U0"));
    EXPECT_EQ(last_frame_text_at(2, 120),
              as_chars(u8"集団走の場面ではプラスに働きますが、目標を下回った位置での単独走ではマイナスに働きます。"));
    draw_news_on(1, 2, 15);                    // wind, weakest first
    EXPECT_EQ(last_frame_text_at(400, 150), as_chars(u8" 1位 R17(2) U0"));
    EXPECT_EQ(last_frame_text_at(400, 174), as_chars(u8" 2位 R0(1) U0"));
    // The wind ranking has no explanation line at (2, 120).
    EXPECT_EQ(last_frame_text_at(2, 120), "");
}

// runner_order is what the sort writes. Filling it with -7 and finding -7 still there after a
// redraw on unchanged data shows that no sort ran. Slot 6 at 800 s then beats 830 s, which forces
// a new sort that puts slot 6 first.
TEST(NewsScreen, ARankingIsSortedOncePerChangeOfWhatItRanks) {
    TempDir dir;
    set_up_season_world();
    for (runner_record& r : runners) r.entrance_5000 = 900;
    runners[45].entrance_5000 = 830;
    draw_news_on(2, 4, 5);
    for (int i = 0; i < RUNNER_COUNT; i++) runner_order[i] = -7;   // the scratch a sort writes
    draw_news_on(2, 4, 5);
    EXPECT_EQ(runner_order[0], -7) << "the same data: no sort";
    EXPECT_EQ(last_frame_text_at(350, 100), "R45");
    runners[6].entrance_5000 = 800;
    draw_news_on(2, 4, 5);
    EXPECT_EQ(runner_order[0], 6);
    EXPECT_EQ(last_frame_text_at(350, 100), "R6");
    EXPECT_EQ(last_frame_text_at(350, 124), "R45");
}

// On 10/25 Up and Down each flip result_view_mode, so Down from 0 also gives 1. On 1/15 either key
// takes new_year_summary_page from 1 to 0. On 10/15 and 1/25 neither key changes anything. Every
// case ends by clicking 進む, which leaves MODE_ADVANCE_TURN.
TEST(NewsScreen, UpAndDownSwitchTheViewsOnlyOnTheirTwoDates) {
    struct Case {
        int month, day, key;
        int32_t* view;
        int before, after;
    } cases[] = {
        {10, 25, KEY_UP, &result_view_mode, 0, 1},    {10, 25, KEY_DOWN, &result_view_mode, 1, 0},
        {10, 25, KEY_DOWN, &result_view_mode, 0, 1},  {1, 15, KEY_UP, &new_year_summary_page, 1, 0},
        {1, 15, KEY_DOWN, &new_year_summary_page, 1, 0}, {10, 15, KEY_UP, &result_view_mode, 0, 0},
        {1, 25, KEY_DOWN, &new_year_summary_page, 0, 0},
    };
    TempDir dir;
    for (const Case& c : cases) {
        // The world is rebuilt for each case because each run ends in the advance.
        set_up_season_world();
        game_mode = MODE_SEASON;
        current_month = c.month;
        current_day = c.day;
        *c.view = c.before;
        Script s;
        s.key(c.key);
        s.click(900, 8);                       // 進む
        run_with(s, [] { run_news_screen(); });
        EXPECT_EQ(*c.view, c.after) << c.month << "/" << c.day;
        EXPECT_EQ(game_mode, MODE_ADVANCE_TURN);
    }
    // The cases leave these two view globals changed, so they are set back to 0 for the tests that
    // follow.
    result_view_mode = 0;
    new_year_summary_page = 0;
}

}  // namespace
