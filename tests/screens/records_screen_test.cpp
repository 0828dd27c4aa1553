// The records screen: what each page shows of the record tables and the live tables, its page
// list, the section top 10, and page 21 over small archive files (one season a row).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "race/archive_reader.h"
#include "race/record_tables.h"
#include "screens/records_screen.h"
#include "screens/season_screens.h"
#include "support/archive_fixture.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// Clears the record tables and sets every best and recent time of every runner to NO_RECORD, so a
// page shows only what a test sets. The date is year 2 month 6, on the records screen, on the
// first all-winners page.
struct RecordsFixture {
    TempDir dir;
    RecordsFixture() {
        set_up_season_world();
        reset_record_tables();
        for (runner_record& r : runners)
            for (int32_t* t : {&r.best_5000, &r.best_10000, &r.best_half, &r.recent_5000, &r.recent_10000,
                               &r.recent_half, &r.recent_uphill_5000, &r.recent_downhill_5000})
                *t = NO_RECORD;
        current_year = 2;
        current_month = 6;
        game_mode = MODE_SEASON;
        season_screen = SCREEN_RECORDS;
        all_winners_page = 0;
        headless_reset();
    }
};

void draw_page(int page) {
    records_page = page;
    headless_reset();
    draw_records_screen();
}

std::string at(int x, int y) { return last_frame_text_at(x, y); }

// The colour of the last text drawn at (x, y): the page's own label is drawn again in grey.
unsigned last_colour_at(int x, int y) {
    // This all-ones value is returned when no text was drawn at (x, y). Later records overwrite
    // earlier ones.
    unsigned colour = 0xFFFFFFFFu;
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_TEXT && r[i].x1 == x && r[i].y1 == y) colour = r[i].colour;
    return colour;
}

}  // namespace

TEST(RecordsScreen, PagesShowTheirTables) {
    RecordsFixture f;
    // 845 s is drawn as 14分05秒. Rows no test fills show 999分00秒.
    all_time_top10_5000m.time[0] = 845;
    snprintf(all_time_top10_5000m.runner_name[0], 13, "Ace");
    snprintf(all_time_top10_5000m.university_name[0], 13, "U7");
    all_time_top10_5000m.grade[0] = 3;
    all_time_top10_5000m.year[0] = 2;
    all_time_top10_5000m.month[0] = 5;
    all_time_top10_5000m.day[0] = 25;
    // On page 3, 790 s puts R5 first, and the tie at 800 s keeps slot 3 before slot 7. Live bests
    // carry the date 0年0月0日.
    runners[7].best_5000 = runners[3].best_5000 = 800;   // equal times: slot order
    runners[5].best_5000 = 790;
    // Page 15 averages each university's ten best 10000 m times. U2 has ten runners at 1800 s,
    // giving 30分00秒. U5 has only nine, and the missing tenth counts as 59940 s: (15300 + 59940) /
    // 10 = 7524 s = 125分24秒.
    for (int s = 80; s < 90; ++s) runners[s].best_10000 = 1800;        // ten runners of U2
    for (int s = 200; s < 209; ++s) runners[s].best_10000 = 1700;      // nine of U5
    // 3*3600 + 5*60 + 7 = 11107 s, shown as 3時間05分07秒.
    course_record_october.time = 3 * 3600 + 5 * 60 + 7;
    snprintf(course_record_october.university_name, 13, "U4");
    universities[4].november_history.rank[0] = 0;
    // 14402.9 s is shown as 4時間00分02秒, so the fraction is dropped. The next row, labelled 2回前, has
    // no winner.
    universities[4].november_history.team_time[0] = 4 * 3600 + 2.9;
    struct Case {
        int page;
        const char8_t* title;
        int x, y;
        const char8_t* text;    // at (x, y); u8"" for none
    } cases[] = {
        {0, u8"歴代5000mトップ10", 250, 100, u8"14分05秒"},
        {0, u8"歴代5000mトップ10", 350, 100, u8"Ace(3)"},
        {0, u8"歴代5000mトップ10", 650, 100, u8"2年5月25日記録"},
        {0, u8"歴代5000mトップ10", 250, 130, u8"999分00秒"},
        {0, u8"1年生記録5000m", 350, 530, u8"(1)"},
        {3, u8"現役5000mbestトップ10", 350, 100, u8"R5(1)"},
        {3, u8"現役5000mbestトップ10", 350, 130, u8"R3(1)"},
        {3, u8"現役5000mbestトップ10", 350, 160, u8"R7(1)"},
        {3, u8"現役5000mbestトップ10", 650, 100, u8"0年0月0日記録"},
        {11, u8"10月駅伝チーム記録・区間記録、下段は一年生記録", 200, 100, u8"チーム記録 3時間05分07秒"},
        {11, u8"10月駅伝チーム記録・区間記録、下段は一年生記録", 200, 290, u8" 6区"},
        {11, u8"10月駅伝チーム記録・区間記録、下段は一年生記録", 200, 320, u8""},
        {11, u8"10月駅伝チーム記録・区間記録、下段は一年生記録", 250, 440, u8"6000分01秒"},
        {13, u8"正月駅伝チーム記録・区間記録、下段は一年生記録", 200, 410, u8"10区"},
        {15, u8"best上位10人平均1万", 250, 100, u8"U2"},
        {15, u8"best上位10人平均1万", 380, 100, u8"30分00秒"},
        {15, u8"best上位10人平均1万", 250, 130, u8"U5"},
        {15, u8"best上位10人平均1万", 380, 130, u8"125分24秒"},   // (9 x 1700 + 59940) / 10
        {15, u8"best上位10人平均1万", 650, 100, u8"U20"},
        {20, u8"11月駅伝優勝校", 514, 100, u8"U4"},
        {20, u8"11月駅伝優勝校", 620, 100, u8"4時間00分02秒"},
        {20, u8"11月駅伝優勝校", 180, 130, u8" 2回前"},
        {20, u8"11月駅伝優勝校", 514, 130, u8""},
    };
    for (const Case& c : cases) {
        draw_page(c.page);
        EXPECT_TRUE(last_frame_has_text(c.title)) << c.page;
        EXPECT_EQ(at(c.x, c.y), as_chars(c.text)) << c.page << " at " << c.x << "," << c.y;
    }
    // On each of these pages the left-hand labels at y 60 + 20 i are green, except the current
    // page's label, which is grey.
    for (int page : {0, 7, 20}) {
        draw_page(page);
        for (int i = 0; i < RECORD_PAGE_COUNT; ++i)
            EXPECT_EQ(last_colour_at(0, 60 + 20 * i), i == page ? GREY : GREEN) << page << " label " << i;
        EXPECT_EQ(text_colour(u8"記録画面"), GREY);
    }
}

TEST(RecordsScreen, LabelsChooseThePageAndTheTabsLeave) {
    RecordsFixture f;
    records_page = 0;
    Script s;
    // The label at y 140 is page 4. The tab at (810, 5) then leaves for the news screen, and the
    // last frame is still page 4's.
    s.click(10, 60 + 20 * 4).click(810, 5);   // 現役best1万, then ニュース
    run_with(s, [] { run_records_screen(); });
    EXPECT_EQ(records_page, 4);
    EXPECT_EQ(season_screen, SCREEN_NEWS);
    EXPECT_TRUE(last_frame_has_text(u8"現役10000mbestトップ10"));
}

TEST(RecordsScreen, ASectionRowOpensItsTop10UntilBack) {
    RecordsFixture f;
    // Index [2][1] is section 3's second place, drawn on the row at y 170. 62*60 + 4 is shown as
    // 62分04秒, and the empty third place shows 999分00秒.
    section_top10_november.time[2][1] = 62 * 60 + 4;
    snprintf(section_top10_november.runner_name[2][1], 13, "Second");
    snprintf(section_top10_november.university_name[2][1], 13, "U9");
    section_top10_november.grade[2][1] = 2;
    section_top10_november.year[2][1] = 1;
    {   // the page itself: a right click on 戻る does nothing
        Script s;
        s.right_click(10, 20).click(10, 20);
        run_with(s, [] { draw_section_top10_page(RACE_NOVEMBER_EKIDEN, 2); });
        // The clock having passed 500 ms shows that the page kept running after the right click
        // and returned only on the left click.
        EXPECT_GE(headless_now_ms(), 500);   // back only on the left click
        EXPECT_TRUE(last_frame_has_text(u8"11月駅伝　3区歴代10傑"));
        EXPECT_EQ(at(250, 170), "62分04秒");
        EXPECT_EQ(at(350, 170), "Second(2) U9");
        EXPECT_EQ(at(700, 170), as_chars(u8"1年に記録"));
        EXPECT_EQ(at(250, 200), as_chars(u8"999分00秒"));
        EXPECT_EQ(text_colour(u8"戻る"), GREEN);
    }
    {   // from the screen: the label clicked while the sub-page stands is not taken
        // On page 12 the click at y 200 opens section 3's top 10. The label click at y 120 lands
        // while that sub-page stands, so records_page stays 12. 戻る then closes the sub-page, and
        // ニュース leaves.
        records_page = 12;
        Script s;
        s.click(260, 140 + 30 * 2).click(10, 60 + 20 * 3).click(10, 20).click(810, 5);
        run_with(s, [] { run_records_screen(); });
        EXPECT_EQ(records_page, 12);
        EXPECT_EQ(season_screen, SCREEN_NEWS);
    }
    headless_reset();
    // For kind 5, only 戻る is drawn.
    draw_section_top10_page(5, 0);   // not an ekiden
    EXPECT_EQ(last_frame_texts(), std::vector<std::string>{as_chars(u8"戻る")});
}

// ---- page 21 ---------------------------------------------------------------------------------

namespace {

// Scratch university table that archive_race refills for each record it writes.
university_record unis[UNIVERSITY_COUNT];

// One ekiden record of the year, won by university winner in the time given.
void archive_race(archive_id kind, int64_t k, int year, int winner, double time, int section_count = 6) {
    // Every university is named W<u> and has rank 1, except the winner, which has rank 0. All
    // three ekiden histories get the same time, and the record is written at index k of that
    // kind's all file.
    memset(unis, 0, sizeof unis);
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        snprintf(unis[u].name, sizeof unis[u].name, "W%d", u);
        unis[u].october_history.rank[0] = unis[u].november_history.rank[0] = unis[u].new_year_history.rank[0] = u == winner ? 0 : 1;
        unis[u].october_history.team_time[0] = unis[u].november_history.team_time[0] =
            unis[u].new_year_history.team_time[0] = time;
    }
    write_fixture_record(archive_kinds[kind], ARCHIVE_ALL, k,
                         {.year = year, .section_count = section_count, .universities = unis});
}

// The three ekidens' all.dat as a new game leaves them: empty.
void empty_ekiden_archives() {
    // Each of the three all.dat files is created empty, after its directories. Opening with "wb"
    // truncates any file a previous test left.
    for (archive_id kind : {ARCHIVE_OCTOBER_EKIDEN, ARCHIVE_NOVEMBER_EKIDEN, ARCHIVE_NEW_YEAR_EKIDEN}) {
        char path[260];
        archive_path(path, sizeof path, archive_kinds[kind], ARCHIVE_ALL);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        fclose(fopen(path, "wb"));
    }
}

}  // namespace

TEST(RecordsScreen, EveryWinnerStandsOnTheRowOfItsSeason) {
    RecordsFixture f;
    compact_archive = 1;
    empty_ekiden_archives();
    // 2*3600 + 61 = 7261 s, shown on season 1's row as 2時間01分01秒.
    archive_race(ARCHIVE_OCTOBER_EKIDEN, 0, 1, 3, 2 * 3600 + 60 + 1);
    archive_race(ARCHIVE_OCTOBER_EKIDEN, 1, 2, 4, 2 * 3600);
    archive_race(ARCHIVE_NOVEMBER_EKIDEN, 0, 1, 5, 5 * 3600);
    // Two November records for season 1: W5 stays on the row and W9 is not shown.
    archive_race(ARCHIVE_NOVEMBER_EKIDEN, 1, 1, 9, 5 * 3600);   // the same season again: the first stands
    archive_race(ARCHIVE_NEW_YEAR_EKIDEN, 0, 2, 6, 11 * 3600, 10);   // closes season 1
    // season 2's November ekiden not run yet, nor its New Year ekiden
    current_year = 2;
    current_month = 11;
    current_day = DAY_EARLY;
    draw_page(21);
    EXPECT_EQ(at(460, 30), as_chars(u8"1頁目(↑↓でページ変更)"));
    EXPECT_EQ(at(180, 100), as_chars(u8"1年度"));
    EXPECT_EQ(at(250, 100), "W3");
    EXPECT_EQ(at(356, 100), as_chars(u8"2時間01分01秒"));
    EXPECT_EQ(at(530, 100), "W5");
    EXPECT_EQ(at(794, 100), "W6");
    EXPECT_EQ(at(900, 100), as_chars(u8"11時間00分00秒"));
    EXPECT_EQ(at(180, 130), as_chars(u8"2年度"));
    EXPECT_EQ(at(250, 130), "W4");
    EXPECT_EQ(at(530, 130), "");
    EXPECT_EQ(at(794, 130), "");
    EXPECT_EQ(at(180, 160), "");
    // The archive copies hold the last record of the scan (the New Year ekiden's).
    EXPECT_EQ(archive_year, 2);
    EXPECT_EQ(archive_section_count, 10);
    EXPECT_EQ(game_mode, MODE_SEASON);
}

// Resumed from the save of September 25th of year 2 after its October ekiden had been archived:
// that race has not been run in this game yet.
TEST(RecordsScreen, AllWinnersLeaveOutARaceNotYetRun) {
    // On September 25th of year 2, season 2's archived October record is left out, so the second
    // row stays empty.
    RecordsFixture f;
    compact_archive = 1;
    empty_ekiden_archives();
    archive_race(ARCHIVE_OCTOBER_EKIDEN, 0, 1, 3, 2 * 3600);
    archive_race(ARCHIVE_OCTOBER_EKIDEN, 1, 2, 4, 2 * 3600);
    archive_race(ARCHIVE_NEW_YEAR_EKIDEN, 0, 2, 6, 11 * 3600, 10);
    current_year = 2;
    current_month = 9;
    current_day = DAY_LATE;
    draw_page(21);
    EXPECT_EQ(at(250, 100), "W3");
    EXPECT_EQ(at(794, 100), "W6");
    EXPECT_EQ(at(180, 130), "");
    EXPECT_EQ(at(250, 130), "");
}

TEST(RecordsScreen, AllWinnersPagesTurnWithUpAndDown) {
    RecordsFixture f;
    compact_archive = 1;
    empty_ekiden_archives();
    archive_race(ARCHIVE_OCTOBER_EKIDEN, 0, 1, 3, 7000);
    records_page = 21;
    Script s;
    // This key sequence ends on page 1, whose first row is empty. Two Ups then return to page 0.
    s.key(KEY_UP).key(KEY_DOWN).click(810, 5);
    run_with(s, [] { run_records_screen(); });
    EXPECT_EQ(all_winners_page, 1);
    EXPECT_TRUE(last_frame_has_text(u8"2頁目(↑↓でページ変更)"));
    EXPECT_EQ(at(180, 100), "");
    Script up;
    up.key(KEY_UP).key(KEY_UP).click(810, 5);
    run_with(up, [] { run_records_screen(); });
    EXPECT_EQ(all_winners_page, 0);
    EXPECT_EQ(at(250, 100), "W3");
}

TEST(RecordsScreen, AllWinnersWaitForTheFirstNewYearAndEndTheGameWithoutAnArchive) {
    struct Case {
        int year, month, day;
        bool rows;
    } dates[] = {{2, 1, 5, false}, {2, 1, 15, true}, {1, 12, 25, false}, {3, 4, 5, true}};
    for (const Case& d : dates) {
        RecordsFixture f;
        compact_archive = 1;
        empty_ekiden_archives();
        archive_race(ARCHIVE_OCTOBER_EKIDEN, 0, 1, 3, 7000);
        current_year = d.year;
        current_month = d.month;
        current_day = d.day;
        draw_page(21);
        EXPECT_TRUE(last_frame_has_text(u8"正月駅伝優勝校"));
        EXPECT_EQ(at(250, 100), d.rows ? "W3" : "") << d.year << "/" << d.month << "/" << d.day;
    }
    RecordsFixture f;
    compact_archive = 1;
    empty_ekiden_archives();
    // Removing one of the three files makes the drawing fail. The failure message names the path
    // and ends the game with MODE_QUIT.
    std::filesystem::remove("data/kako/ekiden11/all.dat");
    draw_page(21);
    EXPECT_TRUE(last_frame_has_text(u8"data/kako/ekiden11/all.datの読み込みに失敗"));
    EXPECT_EQ(game_mode, MODE_QUIT);
}
