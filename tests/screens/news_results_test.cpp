// The race-result pages of the news screen over small fixtures: titles of repeats, doubles and
// the triple crown, record marks, the race day's weather, the New Year qualifier's two views and
// the New Year ekiden's half tables.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "core/weather_log.h"
#include "screens/news_screen.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// University u holds place u of an event's latest holding for the first places universities.
void place_universities(event_history university_record::*history, int places) {
    // Team times are 2 hours plus u minutes plus 0.9 s. The fraction is dropped on display, so U0
    // shows 2時間00分00秒 and U9 shows 2時間09分00秒.
    for (int u = 0; u < places; u++) {
        (universities[u].*history).rank[0] = u;
        (universities[u].*history).team_time[0] = 2 * 3600 + 60 * u + 0.9;
    }
}

// The section winner of section s is runner 40 s + 1 (university s, first year) in s + 1
// minutes and 1.5 seconds beyond 30 minutes.
void give_section_prizes(race_history runner_record::*race, int sections) {
    // For section 0 the time is 1800 + 60 + 1.5 = 1861.5 s, shown as 31分01秒.
    for (int s = 0; s < sections; s++) {
        runner_record& r = runners[40 * s + 1];
        (r.*race).entry[0] = s;
        (r.*race).place[0] = 0;
        (r.*race).time[0] = 1800 + 60 * (s + 1) + 1.5;
    }
}

void set_up_result_world() {
    set_up_season_world();
    // Place p earns 100 - p fame, so the winner shows +100, tenth +91 and twentieth +81.
    for (int p = 0; p < UNIVERSITY_COUNT; p++) fame_table[p] = 100 - p;
    new_course_record_flag = 0;
    // With every record flag cleared, no ※ mark should appear until a test sets one.
    for (int32_t& f : new_section_record_flags) f = 0;
    result_view_mode = 0;
    new_year_summary_page = 0;
}

void draw_news_on(int month, int day) {
    current_month = month;
    current_day = day;
    headless_reset();
    draw_news_screen();
}

// Matches a text record by its exact top-left corner and returns the record itself, so a test can
// check the font size as well as the string.
const core_record* text_at(int x, int y) {
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_TEXT && r[i].x1 == x && r[i].y1 == y) return &r[i];
    return nullptr;
}

// rank[0] is the latest holding. A repeat counts back only while the rank stays 0, so {0, 0, 3}
// makes 2連覇. A November win after an October win shows the double instead of its own repeat.
// Winning all three of the year shows the triple crown instead of the New Year repeat. Each title
// starts at its own x.
TEST(NewsResults, EkidenTitlesCountRepeatsAndCrownsFromTheHistories) {
    struct Case {
        int month;
        int october_ranks[3], november_ranks[3], new_year_ranks[3];
        int x;
        const char8_t* title;
    } cases[] = {
        {10, {0, -1, -1}, {}, {}, 300, u8"10月駅伝はU0"},
        {10, {0, 0, 0}, {}, {}, 200, u8"10月駅伝はU0 3連覇達成！！"},
        {10, {0, 0, 3}, {}, {}, 200, u8"10月駅伝はU0 2連覇達成！！"},
        {11, {0, 4, -1}, {0, 0, -1}, {}, 50, u8"11月駅伝もU0　10月駅伝との2冠達成！！"},
        {11, {2, -1, -1}, {0, 0, 1}, {}, 200, u8"11月駅伝はU0 2連覇達成！！"},
        {11, {2, -1, -1}, {0, 5, -1}, {}, 300, u8"11月駅伝はU0"},
        {1, {0, -1, -1}, {0, -1, -1}, {0, 0, -1}, 0, u8"正月駅伝もU0　今年度駅伝3冠達成！！！！"},
        {1, {0, -1, -1}, {1, -1, -1}, {0, 0, 0}, 200, u8"正月駅伝はU0 3連覇達成！！"},
        {1, {-1, -1, -1}, {0, -1, -1}, {0, 2, -1}, 300, u8"正月駅伝はU0"},
    };
    TempDir dir;
    for (const Case& c : cases) {
        set_up_result_world();
        place_universities(&university_record::october_history, 10);
        place_universities(&university_record::november_history, 15);
        place_universities(&university_record::new_year_history, 20);
        for (int k = 0; k < 3; k++) {
            universities[0].october_history.rank[k] = c.october_ranks[k];
            universities[0].november_history.rank[k] = c.november_ranks[k];
            universities[0].new_year_history.rank[k] = c.new_year_ranks[k];
        }
        // The page's own event keeps its winner.
        if (c.month == 10) universities[0].october_history.rank[0] = 0;
        if (c.month == 11) universities[0].november_history.rank[0] = 0;
        if (c.month == 1) universities[0].new_year_history.rank[0] = 0;
        // The middle third of the event's month draws that event's result page.
        draw_news_on(c.month, DAY_MIDDLE);
        const core_record* title = text_at(c.x, 60);
        ASSERT_NE(title, nullptr) << as_chars(c.title);
        EXPECT_STREQ(title->text_utf8, as_chars(c.title));
        EXPECT_EQ(title->font_size, 40);
    }
}

TEST(NewsResults, RecordMarksStandOnlyWhereTheirFlagsAre) {
    TempDir dir;
    set_up_result_world();
    place_universities(&university_record::october_history, 10);
    give_section_prizes(&runner_record::october_ekiden, 6);
    draw_news_on(10, DAY_MIDDLE);
    EXPECT_EQ(last_frame_text_at(2, 150), as_chars(u8" 1位　U0　 2時間00分00秒 +100名声"));
    EXPECT_EQ(last_frame_text_at(2, 150 + 24 * 9), as_chars(u8"10位　U9　 2時間09分00秒 +91名声"));
    EXPECT_EQ(last_frame_text_at(500, 150), as_chars(u8" 1区　R1(1)U0　31分01秒 +93名声"));
    EXPECT_TRUE(last_frame_has_text(u8"区間賞"));
    // With no flags set, neither the course nor any section row carries a ※ mark.
    EXPECT_FALSE(last_frame_has_text_containing(u8"※"));

    // The course-record mark goes only on the winner's row. Section flags 2 and 5 mark the third
    // and sixth sections and no others.
    new_course_record_flag = 1;
    new_section_record_flags[2] = 1;
    new_section_record_flags[5] = 1;
    draw_news_on(10, DAY_MIDDLE);
    EXPECT_EQ(last_frame_text_at(2, 150), as_chars(u8" 1位　U0　 2時間00分00秒 +100名声 ※大会新"));
    EXPECT_EQ(last_frame_text_at(2, 174), as_chars(u8" 2位　U1　 2時間01分00秒 +99名声"));
    for (int s = 0; s < 6; s++)
        EXPECT_EQ(last_frame_text_at(500, 150 + 24 * s).find(as_chars(u8"※区間新")) != std::string::npos,
                  s == 2 || s == 5) << s;
}

TEST(NewsResults, APlaceNoUniversityHoldsLeavesItsRowEmpty) {
    TempDir dir;
    set_up_result_world();
    place_universities(&university_record::november_qualifier_history, 8);
    // With rank 3 taken from U3, no university holds the fourth place, so that row stays empty
    // while the places after it keep their own rows.
    universities[3].november_qualifier_history.rank[0] = -1;
    draw_news_on(6, DAY_LATE);
    EXPECT_TRUE(last_frame_has_text(u8"11月駅伝予選突破7校決定！！"));
    EXPECT_EQ(last_frame_text_at(200, 150 + 24 * 2), as_chars(u8"通過  3位　U2"));
    EXPECT_EQ(last_frame_text_at(200, 150 + 24 * 3), "");
    EXPECT_EQ(last_frame_text_at(200, 150 + 24 * 7), as_chars(u8"次点  8位　U7"));
    EXPECT_EQ(last_frame_text_at(450, 150 + 24 * 7), as_chars(u8" 2時間07分00秒"));
}

TEST(NewsResults, TheRaceDaysWeatherComesFromTheLogAndAnUnreadableLogShowsNone) {
    TempDir dir;
    set_up_result_world();
    place_universities(&university_record::november_history, 15);
    current_year = 2;
    // Each log entry is five int32 fields beginning with year, month and day. Only the year-2
    // November 5 entry is the race day's; the two before it belong to other dates and must be
    // passed over.
    const std::string log = int32s({1, 11, 5, 1, 1}) + int32s({2, 10, 25, 0, 0}) + int32s({2, 11, 5, 3, 4});
    struct Case {
        std::string bytes;
        const char8_t *temperature, *wind;
    } cases[] = {
        {log, u8"開催日の天候　酷暑", u8"暴風"},
        {log.substr(0, log.size() - 1), u8"", u8""},   // the race day's record is torn
        {"", u8"", u8""},
    };
    for (const Case& c : cases) {
        dir.write(WEATHER_LOG_PATH, c.bytes);
        draw_news_on(11, DAY_MIDDLE);
        EXPECT_EQ(last_frame_text_at(0, 120), as_chars(c.temperature));
        EXPECT_EQ(last_frame_text_at(180, 120), as_chars(c.wind));
        EXPECT_TRUE(last_frame_has_text(u8"上位8チームには来年のシード権が与えられました。")) << "the page still draws";
    }
    // A log that is missing altogether also shows no weather.
    std::filesystem::remove(WEATHER_LOG_PATH);
    draw_news_on(11, DAY_MIDDLE);
    EXPECT_EQ(last_frame_text_at(0, 120), "");
}

TEST(NewsResults, TheQualifierPlayerViewShowsPlacesAmongAllStarters) {
    TempDir dir;
    set_up_result_world();
    place_universities(&university_record::new_year_qualifier_history, 30);
    current_year = 3;
    // Runners 0 to 11 of the player's university 0 and 12 of university 1 start; university
    // 1's runners are faster than every second one of university 0.
    for (int i = 0; i < 12; i++) {
        runner_record& own = runners[i];
        own.new_year_qualifier.entry[own.grade - 1] = 0;
        own.new_year_qualifier.time[own.grade - 1] = 3800 + 10 * i;
        runner_record& other = runners[40 + i];
        other.new_year_qualifier.entry[other.grade - 1] = 0;
        other.new_year_qualifier.time[other.grade - 1] = 3805 + 20 * i;
    }
    // Only runner 4's best half date falls in the current year 3, so only his row gets ※PB; runner
    // 5's year-2 date gets nothing.
    runners[4].best_half_date = {3, 10, 15};
    runners[5].best_half_date = {2, 10, 15};
    result_view_mode = 1;
    draw_news_on(10, DAY_LATE);
    EXPECT_EQ(last_frame_text_at(510, 50), as_chars(u8"あなたの大学　U0の選手の結果"));
    EXPECT_EQ(last_frame_text_at(510, 80), as_chars(u8"   1位"));
    EXPECT_EQ(last_frame_text_at(510, 104), as_chars(u8"   3位"));      // behind 3805 of university 1
    EXPECT_EQ(last_frame_text_at(580, 104), "R1(1)");
    EXPECT_EQ(last_frame_text_at(710, 104), as_chars(u8"63分30秒"));
    EXPECT_EQ(last_frame_text_at(790, 80 + 24 * 4), as_chars(u8"※PB"));
    EXPECT_EQ(last_frame_text_at(790, 80 + 24 * 5), "");
    EXPECT_EQ(last_frame_text_at(510, 80 + 24 * 11), as_chars(u8"  18位"));
    EXPECT_EQ(last_frame_text_at(510, 80 + 24 * 12), "");
    EXPECT_TRUE(last_frame_has_text(u8"↑↓で全体表示とあなたの大学の結果表示を切替"));

    // The overall view lists the ten passing universities on the left and continues with 11th
    // onward at x 510. Its twentieth right-hand row is 30th place, U29, at 2時間29分00秒.
    result_view_mode = 0;
    draw_news_on(10, DAY_LATE);
    EXPECT_EQ(last_frame_text_at(10, 150 + 24 * 9), as_chars(u8"通過 10位　U9"));
    EXPECT_EQ(last_frame_text_at(510, 150), as_chars(u8"11位　U10"));
    EXPECT_EQ(last_frame_text_at(720, 150 + 24 * 19), as_chars(u8" 2時間29分00秒"));
}

TEST(NewsResults, HalfTablesRankTheirFiveSectionsAloneWithNonStartersLast) {
    TempDir dir;
    set_up_result_world();
    place_universities(&university_record::new_year_history, 20);
    course_section_count = 10;
    for (int s = 0; s < 10; s++) course_section_lengths[s] = 3;
    // Every segment first gets NO_TIME_D, so universities that did not start hold no time.
    for (int u = 0; u < UNIVERSITY_COUNT; u++)
        for (int s = 0; s < 10; s++)
            for (int w = 0; w < MAX_STEPS; w++) universities[u].segment_times[s][w] = NO_TIME_D;
    // Each half of U0 to U19 sums 15 segments of 20 + u s. U0's first half is 300 s = 5分00秒, and
    // U18's second half is 570 s = 9分30秒.
    for (int u = 0; u < 20; u++)
        for (int s = 0; s < 10; s++)
            for (int w = 0; w < 3; w++) universities[u].segment_times[s][w] = 20.0 + u;
    // The last of the overall order runs the fastest second half; a non-starter's times are
    // faster still but do not count.
    for (int s = 5; s < 10; s++)
        for (int w = 0; w < 3; w++) universities[19].segment_times[s][w] = 10.0;
    // U30 holds no place in the New Year history, so its 1 s segments must not enter either half
    // table.
    for (int s = 0; s < 10; s++)
        for (int w = 0; w < 3; w++) universities[30].segment_times[s][w] = 1.0;
    new_year_summary_page = 1;
    draw_news_on(1, DAY_MIDDLE);
    EXPECT_EQ(last_frame_text_at(370, 130), as_chars(u8"前半区間(1～5区)成績"));
    EXPECT_EQ(last_frame_text_at(370, 150), as_chars(u8" 1位 U0  0時間05分00秒"));
    EXPECT_EQ(last_frame_text_at(700, 150), as_chars(u8" 1位 U19  0時間02分30秒"));
    EXPECT_EQ(last_frame_text_at(700, 174), as_chars(u8" 2位 U0  0時間05分00秒"));
    EXPECT_EQ(last_frame_text_at(700, 150 + 24 * 19), as_chars(u8"20位 U18  0時間09分30秒"));
    // The overall column keeps its order from the team times, so U19 stays 20th at 2 h 19 min
    // while it tops the second half.
    EXPECT_EQ(last_frame_text_at(2, 150 + 24 * 19), as_chars(u8"20位 U19  2時間19分00秒"));
    EXPECT_FALSE(last_frame_has_text(u8"区間賞"));
    EXPECT_TRUE(last_frame_has_text(u8"↑↓で区間賞も含めた概要表示と前半成績・後半成績の表示の切替"));

    // Page 0 returns to the summary, with the section prizes and the fame column that the half
    // tables leave out.
    new_year_summary_page = 0;
    draw_news_on(1, DAY_MIDDLE);
    EXPECT_TRUE(last_frame_has_text(u8"上位10チームには来年のシード権と10月駅伝の出場権が与えられました。"));
    EXPECT_TRUE(last_frame_has_text(u8"区間賞"));
    EXPECT_EQ(last_frame_text_at(2, 150 + 24 * 19), as_chars(u8"20位　U19　 2時間19分00秒 +81名声"));
}

}  // namespace
