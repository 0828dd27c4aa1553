// The archive browsers over archives written as the races write them: moving the point along the
// course, the three views of each event, pages, the two-point entry, the one-university list
// and holdings that cannot be read.
#include <gtest/gtest.h>

#include "archive/archive_browser.h"
#include "support/archived_race.h"

namespace {

// The browser over a holding, with a key that only starts it, then the script from 500 ms; it
// ends when the script has run out.
void browse(const archive_browser& b, const std::function<void(Script&)>& script, int year = 0) {
    Script s;
    s.at(100).key(KEY_F).at(500);
    script(s);
    game_mode = MODE_SEASON;
    run_with(s, [&] { browse_archive(b, year); });
}

void reset_view_state() {
    archive_view_section = archive_view_point = archive_view_mode = 0;
    archive_team_page = archive_runner_page = archive_split_page = archive_filtered_page = 0;
    archive_split_start = 0;
    archive_split_end = 1;
    qualifier_filter_all = student_half_filter_all = 1;
}

// The October ekiden of year 3 in data/kako/ekiden10: ten teams, six sections of 30 steps, team u
// running every 100 m in 20 + u seconds.
void archive_october(int teams = 10) {
    make_live_race(october_ekiden_event, teams);
    write_archived(october_ekiden_event, 3);
    reset_view_state();
    game_mode = MODE_SEASON;
}

}  // namespace

TEST(ArchiveBrowser, PointKeysMoveAlongTheCourse) {
    struct move_case {
        int section, point;
        std::initializer_list<int> keys;
        int to_section, to_point;
    };
    // Six sections of 30 steps.
    const move_case cases[] = {
        {0, 5, {KEY_RIGHT}, 0, 6},
        {0, 30, {KEY_RIGHT}, 1, 0},
        {5, 30, {KEY_RIGHT}, 5, 30},   // the finish: nothing but a redraw
        {1, 0, {KEY_LEFT}, 0, 30},
        {0, 0, {KEY_LEFT}, 0, 0},
        {0, 5, {KEY_LSHIFT, KEY_RIGHT}, 0, 15},
        {0, 25, {KEY_RSHIFT, KEY_RIGHT}, 0, 30},
        {0, 30, {KEY_LSHIFT, KEY_RIGHT}, 1, 0},
        {0, 20, {KEY_LSHIFT, KEY_LEFT}, 0, 10},
        {2, 7, {KEY_LSHIFT, KEY_LEFT}, 1, 30},   // point 0 is passed over
        {0, 7, {KEY_RSHIFT, KEY_LEFT}, 0, 0},
        {3, 29, {KEY_LCONTROL, KEY_RIGHT}, 3, 30},
        {3, 30, {KEY_RCONTROL, KEY_RIGHT}, 4, 0},
        {3, 20, {KEY_LCONTROL, KEY_LEFT}, 2, 30},
    };
    TempDir dir;
    archive_october();
    for (const move_case& c : cases) {
        archive_view_section = c.section;
        archive_view_point = c.point;
        archive_split_start = 3;
        archive_split_end = 9;
        browse(october_ekiden_browser, [&](Script& s) { hold_keys(s, c.keys); });
        EXPECT_EQ(archive_view_section, c.to_section) << c.section << "/" << c.point;
        EXPECT_EQ(archive_view_point, c.to_point) << c.section << "/" << c.point;
        const bool entered = c.to_section != c.section;   // a new section starts the stretch afresh
        EXPECT_EQ(archive_split_start, entered ? 0 : 3) << c.section << "/" << c.point;
        EXPECT_EQ(archive_split_end, entered ? 1 : 9) << c.section << "/" << c.point;
    }
    EXPECT_EQ(last_frame_text_at(250, 30), utf8(u8" 3区  3.0km地点( 3.0km)   標高75m(+2.0)"));
}

TEST(ArchiveBrowser, AltitudeIsOneSumAlongTheCourse) {
    TempDir dir;
    make_live_race(october_ekiden_event, 10);
    set_course_sums_near_whole_values();   // 99.99...m in course order, 100 m by sections
    write_archived(october_ekiden_event, 3);
    reset_view_state();
    game_mode = MODE_SEASON;
    archive_view_section = 1;
    archive_view_point = 2;
    browse(october_ekiden_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(250, 30), utf8(u8" 2区  0.2km地点( 3.0km)   標高99m(+10.0)"));
}

TEST(ArchiveBrowser, EkidenViewsAtThePoint) {
    TempDir dir;
    archive_october();
    universities[3].in_october = 1;   // the live table, which the browser never reads
    archive_view_section = 1;
    archive_view_point = 10;
    runners[41].step_pack_ids[runners[41].grade - 1][9] = 2;
    browse(october_ekiden_browser, [](Script&) {});
    // Team u at 1.0 km of section 2: 40 steps of 20 + u seconds.
    EXPECT_EQ(last_frame_text_at(0, 30), "3年10月駅伝");
    EXPECT_EQ(last_frame_text_at(250, 30), utf8(u8" 2区  1.0km地点( 3.0km)   標高25m(-0.5)"));
    EXPECT_EQ(text_colour_at(10, 170), GREY);      // the view shown
    EXPECT_EQ(text_colour_at(110, 170), GREEN);
    EXPECT_EQ(last_frame_text_at(40, 200), utf8(u8" 1位"));
    EXPECT_EQ(last_frame_text_at(100, 200), "Univ00");
    EXPECT_EQ(text_colour_at(100, 200), GREEN);
    EXPECT_EQ(last_frame_text_at(270, 200), "R0040(2)");
    EXPECT_EQ(last_frame_text_at(476, 200), "");    // no gap before the leader
    EXPECT_EQ(last_frame_text_at(590, 200), utf8(u8" 0時間13分20秒"));
    EXPECT_EQ(last_frame_text_at(772, 200), ".000");
    EXPECT_EQ(last_frame_text_at(476, 248), utf8(u8"+40秒"));
    EXPECT_EQ(last_frame_text_at(0, 248 + 4), "");
    EXPECT_EQ(last_frame_text_at(590, 200 + 48 * 9), utf8(u8" 0時間19分20秒"));   // team 9: 40 x 29 s
    EXPECT_TRUE(last_frame_has_text(u8"大学名をクリックで概要表示"));
    EXPECT_TRUE(last_frame_has_text(u8"VTR再生"));
    EXPECT_TRUE(last_frame_has_text(u8"全体概要表示"));

    // 個人順表示: the section's runners by their time from the section's start.
    browse(october_ekiden_browser, [](Script& s) { s.click(120, 178); });
    EXPECT_EQ(archive_view_mode, 1);
    EXPECT_EQ(text_colour_at(10, 170), GREEN);
    EXPECT_EQ(text_colour_at(110, 170), GREY);
    EXPECT_EQ(last_frame_text_at(112, 200), "R0040(2)");
    EXPECT_EQ(last_frame_text_at(306, 200), "Univ00");
    EXPECT_EQ(last_frame_text_at(590, 200), utf8(u8" 0時間03分20秒"));
    EXPECT_EQ(last_frame_text_at(476, 248), utf8(u8"+10秒"));
    EXPECT_EQ(last_frame_text_at(0, 204), "");     // no pack signs in an ekiden's runner list
    EXPECT_FALSE(last_frame_has_text(u8"大学名をクリックで概要表示"));

    // 定点間個人 over 0.5 to 1.2 km.
    archive_split_start = 5;
    archive_split_end = 12;
    browse(october_ekiden_browser, [](Script& s) { s.click(220, 178); });
    EXPECT_EQ(last_frame_text_at(250, 30), utf8(u8" 2区  0.5km地点～ 1.2km地点 距離0.7km"));
    EXPECT_EQ(last_frame_text_at(590, 200), utf8(u8" 0時間02分20秒"));
    EXPECT_EQ(last_frame_text_at(310, 170), utf8(u8"表示定点変更"));
}

TEST(ArchiveBrowser, PackSignsOfTheHundredMetresBeforeThePoint) {
    TempDir dir;
    make_live_race(october_ekiden_event, 10);
    runners[40].step_pack_ids[runners[40].grade - 1][9] = 2;     // team 0, section 2
    runners[41].step_broke_away[runners[41].grade - 1][9] = 1;   // team 1
    runners[42].step_dropped_back[runners[42].grade - 1][9] = 1; // team 2
    write_archived(october_ekiden_event, 3);
    reset_view_state();
    archive_view_section = 1;
    archive_view_point = 10;
    browse(october_ekiden_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(0, 204), utf8(u8"2集"));
    EXPECT_EQ(last_frame_text_at(0, 252), utf8(u8"出"));
    EXPECT_EQ(last_frame_text_at(0, 300), utf8(u8"落"));
    EXPECT_EQ(last_frame_text_at(0, 348), "");
    archive_view_point = 0;   // at a section's start there is no 100 m before the point
    browse(october_ekiden_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(0, 204), "");
}

TEST(ArchiveBrowser, PagesStopAtTheirEnds) {
    struct page_case {
        int view;
        int key, presses;
        int32_t* page;
        int expected;
    };
    const page_case cases[] = {
        {0, KEY_DOWN, 5, &archive_team_page, 3},
        {0, KEY_UP, 2, &archive_team_page, 0},
        {1, KEY_DOWN, 2, &archive_runner_page, 2},
        {2, KEY_DOWN, 1, &archive_split_page, 1},
    };
    TempDir dir;
    archive_october();
    for (const page_case& c : cases) {
        reset_view_state();
        archive_view_mode = c.view;
        browse(october_ekiden_browser, [&](Script& s) {
            for (int i = 0; i < c.presses; ++i) hold_keys(s, {c.key});
        });
        EXPECT_EQ(*c.page, c.expected) << c.view;
    }
    // The fourth page of ten teams holds nobody: only its number.
    archive_view_mode = 0;
    archive_team_page = 3;
    browse(october_ekiden_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(900, 170), utf8(u8"4頁目"));
    EXPECT_EQ(last_frame_text_at(40, 200), "");
    // The second page of the runners goes on from the first, its first gap to the tenth.
    archive_view_mode = 1;
    archive_runner_page = 0;
    archive_view_point = 10;
    browse(october_ekiden_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(40, 200), utf8(u8" 1位"));
    EXPECT_EQ(last_frame_text_at(112, 200 + 48 * 9), "R0009(1)");
    EXPECT_EQ(last_frame_text_at(40, 200 + 48 * 9), utf8(u8"10位"));
}

TEST(ArchiveBrowser, TwoPointEntry) {
    struct entry_case {
        const char* name;
        std::initializer_list<int> answers;   // queued number answers
        int start, end;
    };
    // Section of 30 steps: start 0 to 29 (Esc 30), end start + 1 to 30 (Esc 31).
    const entry_case cases[] = {
        {"both points", {5, 12}, 5, 12},
        {"Esc at the start", {30}, 3, 9},
        {"Esc at the end", {5, 31}, 3, 9},
        {"window closing at the start", {-1}, 3, 9},
        {"window closing at the end", {5, 5}, 3, 9},
    };
    TempDir dir;
    archive_october();
    for (const entry_case& c : cases) {
        reset_view_state();
        archive_view_mode = 2;
        archive_split_start = 3;
        archive_split_end = 9;
        browse(october_ekiden_browser, [&](Script& s) {
            for (int a : c.answers) s.number(a);
            s.click(320, 178);
        });
        EXPECT_EQ(archive_split_start, c.start) << c.name;
        EXPECT_EQ(archive_split_end, c.end) << c.name;
    }
    EXPECT_EQ(headless_last_number_request().max, 30);
}

TEST(ArchiveBrowser, QualifierAndStudentHalfViews) {
    TempDir dir;
    // The New Year qualifier of year 1: 30 teams of 12 over one section of 211 steps.
    make_road_race(new_year_qualifier_event, 30, 12);
    write_archived(new_year_qualifier_event, 1);
    reset_view_state();
    archive_view_section = 4;   // left from a longer course: the holding opens at its start
    archive_view_point = 7;
    browse(new_year_qualifier_browser, [](Script& s) { hold_keys(s, {KEY_RIGHT}); });
    EXPECT_EQ(last_frame_text_at(0, 30), utf8(u8"2年正月の予選"));   // the New Year it leads to
    EXPECT_EQ(archive_view_section, 0);
    EXPECT_EQ(archive_view_point, 1);
    EXPECT_EQ(last_frame_text_at(100, 200), "Univ00");
    EXPECT_EQ(text_colour_at(100, 200), GREY);   // no summary behind the name
    EXPECT_EQ(last_frame_text_at(270, 200), "");
    EXPECT_EQ(last_frame_text_at(440, 248), utf8(u8"+1秒"));
    EXPECT_FALSE(last_frame_has_text(u8"大学名をクリックで概要表示"));
    EXPECT_FALSE(last_frame_has_text(u8"VTR再生"));

    // 個人順表示 at 0.5 km: the highest slot leads (slot 469: 5 x 22.671875 s); pack signs too.
    archive_view_mode = 1;
    archive_view_point = 5;
    browse(new_year_qualifier_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(112, 200), "R0469(4)");
    EXPECT_EQ(last_frame_text_at(590, 200), utf8(u8" 0時間01分53秒"));
    EXPECT_EQ(last_frame_text_at(772, 200), ".359");
    EXPECT_EQ(last_frame_text_at(310, 170), utf8(u8"表示大学設定"));
    archive_runner_page = 32;   // slot 41 is 329th: 328 entrant slots above him run faster
    browse(new_year_qualifier_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(112, 200 + 48 * 8), "R0041(2)");
    EXPECT_EQ(last_frame_text_at(0, 204 + 48 * 8), utf8(u8"3集"));

    // The student half has no list by university: opened in view 0 it shows no rows until a
    // runner view is chosen, and its choice lists all 40 universities.
    make_road_race(student_half_event, 40, 3);
    write_archived(student_half_event, 2);
    reset_view_state();
    browse(student_half_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(0, 30), utf8(u8"2年学生ハーフ"));
    EXPECT_FALSE(last_frame_has_text(u8"大学順表示"));
    EXPECT_EQ(text_colour_at(110, 170), GREEN);
    EXPECT_EQ(text_colour_at(210, 170), GREEN);
    EXPECT_EQ(last_frame_text_at(40, 200), "");
    browse(student_half_browser, [](Script& s) { s.click(120, 178); });
    EXPECT_EQ(last_frame_text_at(112, 200), "R0000(1)");   // at the start everyone stands at 0, in slot order
    EXPECT_EQ(last_frame_text_at(112, 200 + 48 * 9), "R0009(1)");
    browse(student_half_browser, [](Script& s) { s.click(320, 178); });
    EXPECT_EQ(last_frame_text_at(400, 100 + 16 * 39), "Univ39");
}

TEST(ArchiveBrowser, OneUniversityList) {
    TempDir dir;
    make_road_race(new_year_qualifier_event, 30, 12);
    write_archived(new_year_qualifier_event, 1);
    reset_view_state();
    archive_view_mode = 1;
    archive_view_point = 5;
    // The choice lists the 30 taking part, 20 pixels apart; Univ05 is the sixth.
    browse(new_year_qualifier_browser, [](Script& s) { s.click(320, 178).click(410, 100 + 20 * 5 + 8); });
    EXPECT_EQ(qualifier_filter_all, 0);
    EXPECT_EQ(qualifier_filter_university, 5);
    // Its 12 runners among all 360: slots 445, 405, ... 5, the fastest first.
    EXPECT_EQ(last_frame_text_at(112, 200), "R0445(4)");
    EXPECT_EQ(last_frame_text_at(40, 200), utf8(u8"25位"));   // his place in the whole field
    EXPECT_EQ(last_frame_text_at(476, 200), utf8(u8"+0秒"));   // to the 24th, of another university
    EXPECT_EQ(last_frame_text_at(112, 200 + 48 * 9), "R0085(3)");
    EXPECT_EQ(archive_page_starts[0], 24);
    EXPECT_EQ(archive_page_ends[0], 24 + 9 * 30);
    EXPECT_EQ(archive_page_starts[1], 24 + 10 * 30);
    EXPECT_EQ(archive_page_ends[1], 1599);
    EXPECT_EQ(archive_page_starts[2], 1599);
    browse(new_year_qualifier_browser, [](Script& s) { hold_keys(s, {KEY_DOWN}); });
    EXPECT_EQ(archive_filtered_page, 1);
    EXPECT_EQ(archive_runner_page, 0);
    EXPECT_EQ(last_frame_text_at(112, 200), "R0045(2)");
    EXPECT_EQ(last_frame_text_at(112, 248), "R0005(1)");
    EXPECT_EQ(last_frame_text_at(112, 296), "");
    EXPECT_EQ(last_frame_text_at(900, 170), utf8(u8"2頁目"));
    // A new choice keeps the page: Univ29's second page. A university that ran no runner: every
    // page is empty. 全ての出場大学 lists everyone again.
    browse(new_year_qualifier_browser, [](Script& s) { s.click(320, 178).click(410, 100 + 20 * 29 + 8); });
    EXPECT_EQ(last_frame_text_at(112, 200), "R0069(2)");
    qualifier_filter_university = 35;
    archive_filtered_page = 0;
    browse(new_year_qualifier_browser, [](Script&) {});
    EXPECT_EQ(last_frame_text_at(112, 200), "");
    browse(new_year_qualifier_browser, [](Script& s) { s.click(320, 178).click(410, 68); });
    EXPECT_EQ(qualifier_filter_all, 1);
    EXPECT_EQ(last_frame_text_at(112, 200), "R0469(4)");
}

TEST(ArchiveBrowser, AUniversityRowOpensItsResultInTheHoldingShown) {
    TempDir dir;
    archive_october(7);
    universities[1].october_history.rank[0] = -1;   // not in the latest holding: the row still opens
    browse(october_ekiden_browser, [](Script& s) { s.click(110, 256); });
    EXPECT_EQ(last_frame_text_at(300, 50), utf8(u8"3年10月駅伝　Univ01 結果概要"));
    struct no_open_case {
        const char* name;
        int view, row;
    };
    const no_open_case cases[] = {
        {"below the last university", 0, 8},
        {"a runner row", 1, 1},
        {"a stretch row", 2, 1},
    };
    for (const no_open_case& c : cases) {
        archive_view_mode = c.view;
        browse(october_ekiden_browser, [&](Script& s) { s.click(110, 208 + 48 * c.row); });
        EXPECT_TRUE(last_frame_has_text(u8"3年10月駅伝")) << c.name;
        EXPECT_FALSE(last_frame_has_text_containing(u8"結果概要")) << c.name;
    }
}
