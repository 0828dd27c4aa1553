// The sub-screens of the live race: the standings of a section (at its end, at the last team's
// point, or not reached yet; from the 2-D and the 3-D frame; with a team short of a runner) and
// the section-entry list.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/archived_race.h"

namespace {

const race_view OCTOBER = live_view_of(october_ekiden_event);
const race_view OCTOBER_REPLAY = {october_ekiden_event, archived_race_source};

// The standings of a section as R opens them over the frame drawn at the clock.
void open_standings(double clock, int three_d, int section, const race_view& v = OCTOBER) {
    headless_reset();
    race_clock = clock;
    view_3d = three_d;
    draw_ekiden_view(v);
    standings_section = section;
    run_with(Script{}, [&] { show_standings(v); });
}

// The October race of the live tables, watched live or (archived 1) moved into the snapshot
// copies and replayed.
const race_view& watched(int archived) {
    if (!archived) return OCTOBER;
    archive_live_race(october_ekiden_event);
    return OCTOBER_REPLAY;
}

bool frame_has_box(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
    for (int i = 0; i < headless_frame_record_count(); ++i) {
        const core_record& r = headless_frame_records()[i];
        if (r.kind == RECORD_BOX && r.x1 == x1 && r.y1 == y1 && r.x2 == x2 && r.y2 == y2 &&
            (r.colour & 0xFFFFFF) == colour && r.filled == filled)
            return true;
    }
    return false;
}

}  // namespace

TEST(LiveStandings, SectionsAtTheirEndAtTheLastTeamAndAhead) {
    struct standings_case {
        const char* name;
        double clock;
        int section;
        const char8_t* title;
        const char8_t* first_runner;   // row 1 of the runners, at (550, 150)
        const char8_t* first_time;     // its time, at (810, 150)
        const char8_t* first_team_time;   // row 1 of the teams, at (160, 150)
    };
    // Team u runs 100 m in 20 + u s over 6 sections of 30 steps; team 9 is last.
    const standings_case cases[] = {
        {"start: the first section at its start", 0, 0, u8"1区(3.0km) 0.0km地点(最後尾通過の地点)　チーム通過順位・個人区間順位",
         u8"R0000(1)", u8" 0分00秒", u8" 0時間00分00秒"},
        {"start: later sections not reached", 0, 1, u8"2区(3.0km)終了時点　チーム通過順位・個人区間順位", u8"", u8"", u8""},
        {"mid-race: a section the last team has left", 1000, 0, u8"1区(3.0km)終了時点　チーム通過順位・個人区間順位",
         u8"R0000(1)", u8"10分00秒", u8" 0時間10分00秒"},
        {"mid-race: the last team's point", 1000, 1, u8"2区(3.0km) 0.4km地点(最後尾通過の地点)　チーム通過順位・個人区間順位",
         u8"R0040(2)", u8" 1分20秒", u8" 0時間11分20秒"},
        {"finish: every section at its end", 6000, 5, u8"6区(3.0km)終了時点　チーム通過順位・個人区間順位",
         u8"R0200(2)", u8"10分00秒", u8" 1時間00分00秒"},
    };
    for (const standings_case& c : cases)
        for (int three_d = 0; three_d < 2; ++three_d) {
            make_live_race(october_ekiden_event, 10);
            open_standings(c.clock, three_d, c.section);
            EXPECT_EQ(last_frame_text_at(2, 2), utf8(c.title)) << c.name << three_d;
            EXPECT_EQ(last_frame_text_at(550, 150), utf8(c.first_runner)) << c.name << three_d;
            EXPECT_EQ(last_frame_text_at(810, 150), utf8(c.first_time)) << c.name << three_d;
            EXPECT_EQ(last_frame_text_at(160, 150), utf8(c.first_team_time)) << c.name << three_d;
            const bool ahead = c.first_runner[0] == 0;
            EXPECT_EQ(last_frame_has_text(u8"まだ最後尾がたどり着いていない区間です"), ahead) << c.name << three_d;
            EXPECT_EQ(last_frame_text_at(502, 150 + 25 * 9), ahead ? "" : utf8(u8"10位")) << c.name << three_d;
        }
}

TEST(LiveStandings, ATeamShortOfARunnerNeitherHoldsTheRaceNorShowsARunner) {
    for (int three_d = 0; three_d < 2; ++three_d) {
        make_live_race(october_ekiden_event, 10);
        leave_team_short(october_ekiden_event, 3, 2);
        open_standings(6000, three_d, 2);   // every other team is home; team 3 never will be
        EXPECT_EQ(last_frame_text_at(2, 2), utf8(u8"3区(3.0km)終了時点　チーム通過順位・個人区間順位")) << three_d;
        EXPECT_EQ(last_frame_text_at(502, 150 + 25 * 8), utf8(u8" 9位")) << three_d;
        EXPECT_EQ(last_frame_text_at(550, 150 + 25 * 8), utf8(u8"R0089(3)")) << three_d;
        EXPECT_EQ(last_frame_text_at(502, 150 + 25 * 9), utf8(u8"10位")) << three_d;   // the place nobody holds
        EXPECT_EQ(last_frame_text_at(550, 150 + 25 * 9), "") << three_d;
        EXPECT_FALSE(last_frame_has_text_containing(u8"6000分01秒")) << three_d;
        EXPECT_EQ(last_frame_text_at(50, 150 + 25 * 9), "Univ03") << three_d;
        EXPECT_EQ(last_frame_text_at(160, 150 + 25 * 9), utf8(u8"100時間00分01秒")) << three_d;
        // Mid-race the last team that can finish sets the point, not the short one.
        open_standings(1000, three_d, 1);
        EXPECT_EQ(last_frame_text_at(2, 2), utf8(u8"2区(3.0km) 0.4km地点(最後尾通過の地点)　チーム通過順位・個人区間順位"));
    }
}

// The team list holds exactly the field: a team short of a runner follows every team with a
// time, and a university that did not run (here one of lower index) never takes its row.
TEST(LiveStandings, TheTeamListHoldsTheFieldWithAShortTeamLast) {
    for (int archived = 0; archived < 2; ++archived)
        for (int three_d = 0; three_d < 2; ++three_d) {
            make_live_race(october_ekiden_event, 10);
            leave_team_out(october_ekiden_event, 2);
            leave_team_short(october_ekiden_event, 5, 2);
            const race_view& v = watched(archived);
            open_standings(6000, three_d, 2, v);
            const char* const teams[] = {"Univ00", "Univ01", "Univ03", "Univ04", "Univ06",
                                         "Univ07", "Univ08", "Univ09", "Univ05", ""};
            for (int row = 0; row < 10; ++row)
                EXPECT_EQ(last_frame_text_at(50, 150 + 25 * row), teams[row]) << archived << three_d << " row " << row;
            EXPECT_EQ(last_frame_text_at(160, 150 + 25 * 7), utf8(u8" 0時間43分30秒")) << archived << three_d;
            EXPECT_EQ(last_frame_text_at(160, 150 + 25 * 8), utf8(u8"100時間00分01秒")) << archived << three_d;
            EXPECT_EQ(last_frame_text_at(2, 150 + 25 * 9), "") << archived << three_d;
            // Where it still had its runner, the short team is listed by its time.
            open_standings(6000, three_d, 1, v);
            EXPECT_EQ(last_frame_text_at(50, 150 + 25 * 4), "Univ05") << archived << three_d;
            EXPECT_EQ(last_frame_text_at(160, 150 + 25 * 4), utf8(u8" 0時間25分00秒")) << archived << three_d;
        }
}

// After the finish every place of the field has its row: a place that no runner holds (the
// short team's, the last) keeps its band and its number.
TEST(LiveStandings, AnEmptyPlaceKeepsItsBandAndNumber) {
    for (int archived = 0; archived < 2; ++archived)
        for (int three_d = 0; three_d < 2; ++three_d) {
            make_live_race(october_ekiden_event, 9);
            leave_team_short(october_ekiden_event, 3, 2);
            open_standings(6000, three_d, 2, watched(archived));
            const int y = 148 + 25 * 8;
            EXPECT_TRUE(frame_has_box(0, y, 1023, y + 20, 0x003200, 1)) << archived << three_d;
            EXPECT_EQ(last_frame_text_at(502, y + 2), utf8(u8" 9位")) << archived << three_d;
            EXPECT_EQ(last_frame_text_at(550, y + 2), "") << archived << three_d;
            EXPECT_EQ(last_frame_text_at(550, y - 23), "R0088(3)") << archived << three_d;   // place 8 moved up
            EXPECT_EQ(last_frame_text_at(502, y + 27), "") << archived << three_d;   // no row past the field
        }
}

// Times an archive should not hold (damaged, not a race's) show as no time, and the list keeps
// every team of the field.
TEST(LiveStandings, ADamagedArchiveKeepsTheNoTimeMark) {
    make_live_race(october_ekiden_event, 10);
    universities[4].segment_times[0][5] = NAN;
    universities[7].segment_times[1][0] = -1e300;
    const race_view& v = watched(1);
    for (int three_d = 0; three_d < 2; ++three_d) {
        open_standings(6000, three_d, 2, v);
        int rows = 0;
        for (int row = 0; row < 10; ++row) {
            const std::string team = last_frame_text_at(50, 150 + 25 * row);
            rows += !team.empty();
            if (team == "Univ04" || team == "Univ07") {
                EXPECT_EQ(last_frame_text_at(160, 150 + 25 * row), utf8(u8"100時間00分01秒")) << team << three_d;
            }
        }
        EXPECT_EQ(rows, 10) << three_d;
        EXPECT_EQ(last_frame_text_at(50, 150 + 25 * 10), "") << three_d;
    }
}

TEST(LiveStandings, RecordLinesFromTheEventsRecordYears) {
    make_live_race(october_ekiden_event, 10);
    for (int s = 0; s < 6; ++s)
        for (int w = 0; w < 30; ++w) course_record_splits[s][w] = section_record_splits[s][w] = 19;
    open_standings(1000, 1, 0);
    EXPECT_EQ(last_frame_text_at(160, 80), utf8(u8" 0時間57分00秒"));
    EXPECT_EQ(last_frame_text_at(160, 100), utf8(u8" 0時間09分30秒"));
    EXPECT_EQ(last_frame_text_at(810, 80), utf8(u8"09分30秒"));
    open_standings(1000, 1, 1);   // at the last team's point, 4 steps in
    EXPECT_EQ(last_frame_text_at(160, 100), utf8(u8" 0時間10分46秒"));
    EXPECT_EQ(last_frame_text_at(810, 100), utf8(u8"01分16秒"));
    current_year = 1;
    open_standings(1000, 1, 0);
    EXPECT_FALSE(last_frame_has_text(u8"記録タイム"));
}

// Sums up to a point run through the segments in course order, as one sum: the course's
// section sums would show 100.0 m, "-1秒" and 12分29秒.
TEST(LiveStandings, CourseSumsRunInCourseOrder) {
    make_live_race(october_ekiden_event, 10);
    set_course_sums_near_whole_values();
    headless_reset();
    camera_rank = 2;
    race_clock = 1000;   // team 2 at 1.5 km of section 2, the last team 0.4 km in
    draw_ekiden_view(OCTOBER);
    EXPECT_EQ(last_frame_text_at(0, 100), utf8(u8"+0秒=Univ02の大会記録(0年に記録 )との差"));
    open_standings(1000, 1, 1);
    EXPECT_EQ(last_frame_text_at(160, 100), utf8(u8" 0時間12分28秒"));
    for (int archived = 0; archived < 2; ++archived) {
        const race_view& v = watched(archived);
        fixed_point_active = 1;
        fixed_point_section = 1;
        fixed_point_step = 2;
        fixed_point_metres = 3200;
        headless_reset();
        draw_ekiden_view(v);
        EXPECT_EQ(last_frame_text_at(500, 55), utf8(u8"標高99.9m(+0.0)")) << archived;
    }
}

TEST(LiveStandings, ThePlayersUniversityIsFramedInBothLists) {
    make_live_race(october_ekiden_event, 10);
    open_standings(1000, 0, 0);
    EXPECT_TRUE(frame_has_box(500, 173, 1023, 193, RED, 0));
    EXPECT_TRUE(frame_has_box(0, 172, 300, 194, RED, 0));
    EXPECT_TRUE(frame_has_box(0, 148, 1023, 168, 0x003200, 1));
}

TEST(LiveSectionEntries, RowsSortsPagesAndThePlayersRunners) {
    make_live_race(october_ekiden_event, 10);
    entry_list_section = 9;   // left from a longer course: back to the first section
    Script s;
    s.click(265, 130).key(KEY_LEFT);
    run_with(s, [] { show_section_entries(OCTOBER); });
    EXPECT_EQ(entry_list_sort, 1);
    EXPECT_EQ(entry_list_section, 5);
    EXPECT_EQ(last_frame_text_at(300, 2), utf8(u8"6区(3.0km)区間エントリー"));
    // By best 5000 m (900 s less the slot's remainder by 97): slot 209 before slot 200.
    EXPECT_EQ(last_frame_text_at(2, 150), "R0209(2)");
    EXPECT_EQ(last_frame_text_at(260, 150), utf8(u8"14分45秒"));
    EXPECT_EQ(last_frame_text_at(150, 150 + 25 * 8), "Univ01");
    EXPECT_TRUE(frame_has_box(0, 148 + 25 * 8, 1023, 168 + 25 * 8, RED, 0));
    EXPECT_EQ(last_frame_text_at(2, 150 + 25 * 10), "");
    EXPECT_EQ(text_colour(as_chars(u8"5千best")), GREEN);
}
