/*
 * Tests the course pages, which draw from the global course tables, not from files: the fixture
 * fills three sections by hand, and the tests read back the text positions and the green line
 * records the headless screen kept from the last frame. The draw_* functions draw one frame, while
 * the show_* ones run the page until input ends it. A Script's clicks are applied before the page
 * runs, so the page meets them as it polls.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/state.h"
#include "entry/course_pages.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

struct line { int x1, y1, x2, y2; };

// Keeps only line records in colour (0, 200, 0), in drawing order, so the profile strokes are told
// apart from axes and other lines.
std::vector<line> green_lines() {
    std::vector<line> out;
    const core_record* r = headless_frame_records();
    for (int i = 0; i < headless_frame_record_count(); i++)
        if (r[i].kind == RECORD_LINE && r[i].colour == plat_rgb(0, 200, 0))
            out.push_back({r[i].x1, r[i].y1, r[i].x2, r[i].y2});
    return out;
}

// Section 1 climbs and falls over three steps, section 2 has 213 steps left at zero by the memset,
// and section 3 is one 0.45 step. game_mode 55 is a value no page sets, so a test can see whether
// the mode changed.
struct CoursePage : ::testing::Test {
    void SetUp() override {
        headless_reset();
        ensure_game_fonts();
        memset(course_elevation_steps, 0, sizeof course_elevation_steps);
        memset(course_section_lengths, 0, sizeof course_section_lengths);
        course_section_count = 3;
        course_section_lengths[0] = 3;
        course_elevation_steps[0][0] = 0.01;
        course_elevation_steps[0][1] = 0.02;
        course_elevation_steps[0][2] = -0.01;
        course_section_lengths[1] = 213;     // flat
        course_section_lengths[2] = 1;
        course_elevation_steps[2][0] = 0.45;
        game_mode = 55;
    }
};

}  // namespace

TEST_F(CoursePage, SectionsDistancesAndHeightDifferences) {
    draw_ekiden_course();
    EXPECT_EQ(last_frame_text_at(0, 18), as_chars(u8"戻る"));
    EXPECT_EQ(last_frame_text_at(10, 40), as_chars(u8"全3区間　合計21.7km"));
    EXPECT_EQ(last_frame_text_at(2, 100), as_chars(u8" 1区"));
    EXPECT_EQ(last_frame_text_at(50, 100), as_chars(u8"距離0.3km"));
    EXPECT_EQ(last_frame_text_at(50, 120), as_chars(u8"高低差2m"));
    // 21.3 km belongs to the 213 flat steps, as 0.3 km does to three, so each step here shows as
    // 0.1 km.
    EXPECT_EQ(last_frame_text_at(50, 160), as_chars(u8"距離21.3km"));
    EXPECT_EQ(last_frame_text_at(50, 180), as_chars(u8"高低差0m"));
    EXPECT_EQ(last_frame_text_at(292, 85), as_chars(u8"0km"));
    EXPECT_EQ(last_frame_text_at(892, 103 + 180), as_chars(u8"30km"));
    EXPECT_EQ(last_frame_text_at(10, 60), "");   // the ekiden page has no sentence
}

TEST_F(CoursePage, ProfileLinesFollowTheAltitude) {
    draw_ekiden_course();
    std::vector<line> lines = green_lines();
    // Section 1: altitudes 1, 3, 2 m, scale 22.5; section 2: flat, 212 short lines at scale
    // 450; section 3: one step, no line.
    ASSERT_EQ(lines.size(), 2u + 212u);
    // The first stroke joins altitudes 1 m and 3 m: x moves 3 and y falls from 152 to 108, upward
    // on screen.
    EXPECT_EQ(lines[0].x1, 300);
    EXPECT_EQ(lines[0].y1, 152);
    EXPECT_EQ(lines[0].x2, 303);
    EXPECT_EQ(lines[0].y2, 108);
    EXPECT_EQ(lines[1].x1, 302);
    EXPECT_EQ(lines[1].y1, 107);
    EXPECT_EQ(lines[1].x2, 305);
    EXPECT_EQ(lines[1].y2, 130);
    // The first flat stroke of section 2 drops one pixel, from y 167 to 168.
    EXPECT_EQ(lines[2].y1, 167);
    EXPECT_EQ(lines[2].y2, 168);
}

TEST_F(CoursePage, QualifierAndArchivedPagesTakeTheirOwnSource) {
    archive_section_count = 1;
    archive_section_lengths[0] = 211;
    draw_qualifier_course();
    EXPECT_TRUE(last_frame_has_text_containing(u8"各チーム上位10名の合計タイムで競います"));
    EXPECT_EQ(last_frame_text_at(10, 40), as_chars(u8"全3区間　合計21.7km"));
    draw_archived_student_half_course();
    EXPECT_TRUE(last_frame_has_text_containing(u8"学生ハーフマラソン大会です。"));
    EXPECT_EQ(last_frame_text_at(10, 40), as_chars(u8"全1区間　合計21.1km"));
}

// Clicking 戻る at (20, 25) ends the page without touching the mode, and the headless clock stays
// under 2000 ms.
TEST_F(CoursePage, BackReturnsWithTheModeKept) {
    Script s;
    s.click(20, 25);
    s.apply();
    show_student_half_course();
    EXPECT_EQ(game_mode, 55);
    EXPECT_LT(headless_now_ms(), 2000);
}

// With no scripted input the window is closed, and the page then sets the mode to 1.
TEST_F(CoursePage, ClosingWindowQuits) {
    show_ekiden_course();
    EXPECT_EQ(game_mode, 1);
}
