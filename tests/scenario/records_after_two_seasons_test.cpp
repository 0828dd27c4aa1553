// Two seasons played through the holiday skip, then what the management screens show of them:
// every page of the records screen (page 21 from the archives, with its page turns), the
// October ekiden's summary from last.dat, the graduates of both turnovers and a day of the
// weather log.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "race/archive_reader.h"
#include "screens/last_race_summary.h"
#include "screens/records_screen.h"
#include "screens/season_screens.h"
#include "screens/utility_screens.h"
#include "support/holiday_league.h"

namespace {

// The text drawn at (x, y) in the last frame, as the game passed it (CP932), or "".
std::string cp932_at(int x, int y) {
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_TEXT && r[i].x1 == x && r[i].y1 == y) return r[i].text_cp932;
    return "";
}

std::string hours_text(double seconds) {
    const int t = (int)seconds;
    char text[64];
    snprintf(text, sizeof text, "%d\x8e\x9e\x8a\xd4%02d\x95\xaa%02d\x95\x62", t / 3600, t % 3600 / 60, t % 60);
    return text;   // "%d時間%02d分%02d秒" in CP932
}

int winner_of(event_history university_record::*history, int holding) {
    for (int u = 0; u < UNIVERSITY_COUNT; ++u)
        if ((universities[u].*history).rank[holding] == 0) return u;
    return -1;
}

void draw_records_page(int page) {
    records_page = page;
    headless_reset();
    draw_records_screen();
}

}  // namespace

TEST(RecordsAfterTwoSeasons, ThePagesShowWhatTheSeasonsLeft) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(3), 1);
    ASSERT_EQ(play_holiday_turns(2 * 36 + 4), 2 * 36);
    ASSERT_EQ(current_year, 3);
    game_mode = MODE_SEASON;
    headless_set_draw_pixels(0);

    // Pages 0 to 20: each its title and a first row.
    const char8_t* titles[21] = {
        u8"歴代5000mトップ10", u8"歴代10000mトップ10", u8"歴代ハーフトップ10", u8"現役5000mbestトップ10",
        u8"現役10000mbestトップ10", u8"現役ハーフbestトップ10", u8"現役5000m直近トップ10",
        u8"現役10000m直近トップ10", u8"現役ハーフ直近トップ10", u8"現役登り5000m直近トップ10",
        u8"現役下り5000m直近トップ10", u8"10月駅伝チーム記録・区間記録、下段は一年生記録",
        u8"11月駅伝チーム記録・区間記録、下段は一年生記録", u8"正月駅伝チーム記録・区間記録、下段は一年生記録",
        u8"best上位10人平均5千", u8"best上位10人平均1万", u8"best上位10人平均ハーフ", u8"直近上位10人平均5千",
        u8"直近上位10人平均1万", u8"直近上位10人平均ハーフ", u8"10月駅伝優勝校"};
    for (int page = 0; page <= 20; ++page) {
        draw_records_page(page);
        EXPECT_TRUE(last_frame_has_text(titles[page])) << page;
        EXPECT_EQ(game_mode, MODE_SEASON) << page;
    }
    draw_records_page(0);
    EXPECT_EQ(cp932_at(350, 100).substr(0, strlen(all_time_top10_5000m.runner_name[0])),
              all_time_top10_5000m.runner_name[0]);
    EXPECT_NE(last_frame_text_at(250, 100), as_chars(u8"999分00秒"));
    draw_records_page(11);
    EXPECT_EQ(cp932_at(500, 100), course_record_october.university_name);
    draw_records_page(20);
    const int october_now = winner_of(&university_record::october_history, 0);
    ASSERT_GE(october_now, 0);
    EXPECT_EQ(cp932_at(234, 100), universities[october_now].name);

    // Page 21: season 1 on the first row, season 2 on the second, all three ekidens on each.
    draw_records_page(21);
    EXPECT_EQ(last_frame_text_at(180, 100), as_chars(u8"1年度"));
    EXPECT_EQ(last_frame_text_at(180, 130), as_chars(u8"2年度"));
    EXPECT_EQ(last_frame_text_at(180, 160), "");
    struct Column {
        event_history university_record::*history;
        int name_x, time_x;
    } columns[] = {{&university_record::october_history, 250, 356},
                   {&university_record::november_history, 530, 636},
                   {&university_record::new_year_history, 794, 900}};
    for (const Column& c : columns)
        for (int season = 1; season <= 2; ++season) {
            const int holding = 2 - season, y = 100 + 30 * (season - 1);
            const int u = winner_of(c.history, holding);
            ASSERT_GE(u, 0);
            EXPECT_EQ(cp932_at(c.name_x, y), universities[u].name) << c.name_x << " season " << season;
            EXPECT_EQ(cp932_at(c.time_x, y), hours_text((universities[u].*c.history).team_time[holding]));
        }
    EXPECT_EQ(archive_year, 3);   // the copies hold the last record scanned: the New Year ekiden of year 3

    records_page = 21;
    all_winners_page = 0;
    Script turns;
    turns.key(KEY_UP).key(KEY_DOWN).click(812, 5);
    run_with(turns, [] { run_records_screen(); });
    EXPECT_EQ(all_winners_page, 1);
    EXPECT_TRUE(last_frame_has_text(u8"2頁目(↑↓でページ変更)"));
    EXPECT_EQ(last_frame_text_at(180, 100), "");

    // The October ekiden of year 2 from last.dat: its winner first overall, six sections.
    ASSERT_EQ(load_last_race_archive(RACE_OCTOBER_EKIDEN), 1);
    EXPECT_EQ(archive_year, 2);
    ASSERT_TRUE(university_took_part(october_now, RACE_OCTOBER_EKIDEN));
    headless_reset();
    draw_last_race_summary(october_now, RACE_OCTOBER_EKIDEN);
    EXPECT_TRUE(last_frame_text_at(200, 80).starts_with(as_chars(u8"総合 1位"))) << last_frame_text_at(200, 80);
    EXPECT_FALSE(last_frame_text_at(300, 140 + 30 * 5).empty());
    EXPECT_EQ(last_frame_text_at(200, 140 + 30 * 6), "");

    // Both turnovers' graduates, and a day of the weather log.
    graduates_university = 0;
    graduates_row = 0;
    for (int year : {2, 3}) {
        graduates_year = year;
        Script leave;
        leave.click(900, 5);
        run_with(leave, [] { run_graduates_screen(); });
        EXPECT_TRUE(last_frame_text_at(300, 30).ends_with(std::to_string(year) + as_chars(u8"年卒)"))) << year;
        EXPECT_FALSE(last_frame_text_at(112, 128 + 24 * 9).empty()) << year;
    }
    Script weather;
    weather.click(130, 70).number(2).number(10).number(5).wait(800).key(KEY_RETURN);
    run_with(weather, [] { run_weather_viewer(); });
    EXPECT_EQ(last_frame_text_at(0, 30), as_chars(u8"2年10月5日"));
    EXPECT_EQ(game_mode, MODE_SEASON);
    headless_set_draw_pixels(1);
}
