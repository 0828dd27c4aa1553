// The frame of the live race: where the teams are at the clock, the 2-D strip, the 3-D scene
// with its camera, labels, panels and lists, and races whose tables hold nonsense.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "race/live/view_parts.h"
#include "support/archived_race.h"

namespace {

const race_view OCTOBER = live_view_of(october_ekiden_event);

void draw_at(double clock, int three_d = 1) {
    race_clock = clock;
    view_3d = three_d;
    draw_ekiden_view(OCTOBER);
}

int first_record(int kind) {
    for (int i = 0; i < headless_frame_record_count(); ++i)
        if (headless_frame_records()[i].kind == kind) return i;
    return -1;
}

int count_records(int kind) {
    int n = 0;
    for (int i = 0; i < headless_frame_record_count(); ++i) n += headless_frame_records()[i].kind == kind;
    return n;
}

}  // namespace

TEST(LiveView, TeamsAtTheClock) {
    struct position_case {
        const char* name;
        double clock;
        int team;
        double distance;
        int section, finished, shown_place;
        double altitude;
    };
    // Team u runs 100 m in 20 + u s; sections of 30 steps rise 1 m, fall 0.5 m, rise 2 m a step.
    const position_case cases[] = {
        {"start", 0, 9, 0, 0, 0, 9, 0},
        {"mid-race leader", 1000, 0, 5000, 1, 0, 0, 20},
        {"mid-race last", 1000, 9, 100 * 1000 / 29.0, 1, 0, 9, 30 - 0.5 * (1000 / 29.0 - 30)},
        {"hand-over counts in the next section", 600, 0, 3000, 1, 0, 0, 30},
        {"finished leader keeps its place behind running teams", 3700, 0, 0, -1, 1, 0, 75},
        {"running team after the finished one", 3700, 1, 100 * 3700 / 21.0, 5, 0, 1, 75},
        {"everyone home", 6000, 9, 0, -1, 1, 9, 75},
    };
    for (const position_case& c : cases) {
        make_live_race(october_ekiden_event, 10);
        race_clock = c.clock;
        locate_teams(OCTOBER);
        EXPECT_NEAR(team_distance[c.team], c.distance, 1e-6) << c.name;
        EXPECT_EQ(team_section[c.team], c.section) << c.name;
        EXPECT_EQ(team_finished[c.team], c.finished) << c.name;
        EXPECT_EQ(team_display_rank[c.team], c.shown_place) << c.name;
        EXPECT_NEAR(team_altitude[c.team], c.altitude, 1e-6) << c.name;
        EXPECT_EQ(team_display_rank[20], -1) << c.name;
    }
    EXPECT_EQ(finished_team_count, 10);
}

// A team without its first section's runner is on a step of no time (360001 s) from the start:
// however little of it it has covered, it has not finished, and the others keep their places.
TEST(LiveView, ATeamWithoutItsFirstRunnerHasNotFinished) {
    for (double clock : {0.5, 2.0, 5.0})
        for (int three_d = 0; three_d < 2; ++three_d) {
            make_live_race(october_ekiden_event, 10);
            leave_team_short(october_ekiden_event, 3, 0);
            headless_reset();
            draw_at(clock, three_d);
            EXPECT_EQ(team_finished[3], 0) << clock;
            EXPECT_EQ(finished_team_count, 0) << clock;
            for (int u = 0; u < 10; ++u)
                EXPECT_EQ(team_display_rank[u], u < 3 ? u : u == 3 ? 9 : u - 1) << clock << " team " << u;
            EXPECT_FALSE(last_frame_has_text(u8"100時間00分01秒")) << clock;
            const std::string last_place = three_d ? last_frame_text_at(880, 500) : last_frame_text_at(0, 100 + 32 * 3);
            EXPECT_EQ(last_place, utf8(three_d ? u8"10位 Univ03" : u8"10位")) << clock;
        }
}

TEST(LiveView, StripShowsPlacesTagsAndFinalTimesOnceStarted) {
    make_live_race(october_ekiden_event, 10);
    headless_reset();
    draw_at(0, 0);
    EXPECT_FALSE(last_frame_has_text(u8" 1位"));
    EXPECT_FALSE(last_frame_has_text_containing(u8"R0000("));
    EXPECT_EQ(text_colour(as_chars(u8"SPACEキーでスタート")), 0xFFFF00u);
    EXPECT_EQ(last_frame_text_at(40, 100 + 32 * 9), "Univ09");
    draw_at(3700, 0);   // team 0 home, team 1 in section 6
    EXPECT_EQ(last_frame_text_at(280, 100), utf8(u8"01時間00分00秒"));
    EXPECT_EQ(text_colour_at(0, 100), RED);
    EXPECT_EQ(last_frame_text_at(0, 100 + 32 * 3), utf8(u8" 4位"));
    EXPECT_EQ(text_colour_at(0, 100 + 32 * 3), GREY);
    EXPECT_TRUE(last_frame_has_text(u8"R0201(2)"));   // team 1's runner of section 6 (slot 1 + 200)
    EXPECT_TRUE(last_frame_has_text(u8"6区終点"));
}

TEST(LiveView, SceneCameraIsSetBeforeTheRoadIsDrawn) {
    make_live_race(october_ekiden_event, 10);
    Script s;
    s.at(100).key(KEY_F).at(500).hold_key(KEY_RIGHT, 100);   // seek one minute ahead
    run_with(s, [] { run_live_race_loop(OCTOBER); });
    ASSERT_EQ(race_clock, 60);
    const int camera = first_record(RECORD_CAMERA);
    ASSERT_GE(camera, 0);
    EXPECT_LT(camera, first_record(RECORD_LINE_3D));
    const core_record& c = headless_frame_records()[camera];
    EXPECT_FLOAT_EQ(c.v[3], 10 * 300.0f);   // the leader 300 m on at 60 s, zoom 10
    EXPECT_FLOAT_EQ(c.v[0], 10 * 300.0f + 150);
}

TEST(LiveView, SceneLabelsModelsAndFinishedTeamsBeyondTheLine) {
    make_live_race(october_ekiden_event, 3);
    for (int u = 0; u < 3; ++u) {
        university_models[u] = plat_load_model(RUNTIME_DIR "/mmd/test00.pmx");
        ASSERT_GE(university_models[u], 0);
    }
    headless_reset();
    headless_set_draw_pixels(0);
    // Team 0 home; teams 1 and 2 made to run side by side in the last section.
    for (int u = 1; u < 3; ++u)
        for (auto& section : universities[u].segment_times)
            for (double& t : section) t = t < NO_TIME_D ? 21 : t;
    camera_rank = 1;
    draw_at(3700);
    EXPECT_FLOAT_EQ(plat_get_model_position(university_models[0]).x, 10 * (18000 + 400.0f));
    EXPECT_FLOAT_EQ(plat_get_model_position(university_models[1]).z, -50);
    EXPECT_FLOAT_EQ(plat_get_model_position(university_models[2]).z, -100);
    EXPECT_TRUE(last_frame_has_text_containing(u8"位 Univ01"));
    const core_record* a = last_frame_text(u8"2位 Univ01");
    const core_record* b = last_frame_text(u8"3位 Univ02");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->y1, (int)plat_world_to_screen(plat_get_model_position(university_models[1])).y);
    EXPECT_EQ(b->y1, (int)plat_world_to_screen(plat_get_model_position(university_models[2])).y - 16);
    EXPECT_EQ(last_frame_text_at(10, 55), utf8(u8"カメラ＝2位(Univ01)"));
    EXPECT_EQ(last_frame_text_at(300, 55), utf8(u8"6区 2.6km/3.0km"));
    EXPECT_EQ(last_frame_text_at(600, 75), "");   // the leader is home: no gap to it
    EXPECT_EQ(last_frame_text_at(880, 300), utf8(u8"現在順位"));
    EXPECT_EQ(last_frame_text_at(880, 320), utf8(u8" 1位 Univ00"));
    // A model that failed to load is left out; the rest of the frame draws.
    plat_delete_model(university_models[1]);
    university_models[1] = -1;
    draw_at(3700);
    EXPECT_EQ(count_records(RECORD_MODEL), 2);
    EXPECT_FALSE(last_frame_has_text(u8"2位 Univ01"));
    EXPECT_TRUE(last_frame_has_text(u8"3位 Univ02"));
    for (int u = 0; u < 3; ++u) plat_delete_model(university_models[u]), university_models[u] = -1;
}

TEST(LiveView, CameraPanelGapsAndRecordLines) {
    make_live_race(october_ekiden_event, 10);
    headless_reset();
    for (int s = 0; s < 6; ++s)
        for (int w = 0; w < 30; ++w) course_record_splits[s][w] = section_record_splits[s][w] = 19;
    course_record_split_year = 1;
    strcpy(course_record_split_university, "Univ07");
    camera_rank = 2;
    draw_at(1000);   // team 2 at 1000/22 steps: 45.45 steps, 1.5 km into section 2
    EXPECT_EQ(last_frame_text_at(300, 55), utf8(u8"2区 1.5km/3.0km"));
    EXPECT_EQ(last_frame_text_at(0, 100), utf8(u8"+2分15秒=Univ02の大会記録(1年に記録 Univ07)との差"));
    EXPECT_EQ(last_frame_text_at(400, 75), utf8(u8"前216m"));   // team 1 at 1000/21 steps
    EXPECT_EQ(last_frame_text_at(500, 75), utf8(u8"後197m"));
    EXPECT_EQ(last_frame_text_at(600, 75), utf8(u8"トップから454m"));
    EXPECT_EQ(last_frame_text_at(0, 120), utf8(u8"+45秒=R0042(2)Univ02の区間記録(0年に記録 (0))との差"));
    current_year = 1;   // the October ekiden compares with its records from the second year
    draw_at(1000);
    EXPECT_EQ(last_frame_text_at(0, 100), "");
    // A university that does not run: place 0, the start of the road, no rise of its own.
    camera_rank = -1;
    camera_university = 30;
    draw_at(1000);
    EXPECT_EQ(last_frame_text_at(10, 55), utf8(u8"カメラ＝id30 Univ30(0位)"));
    EXPECT_EQ(last_frame_text_at(300, 55), utf8(u8"1区 0.0km/3.0km"));
    EXPECT_EQ(last_frame_text_at(500, 55), utf8(u8"標高0.0m(+0.00)"));
    EXPECT_EQ(last_frame_text_at(400, 75), "");
}

// A followed university that does not run (key Y follows university 0 when the player's does
// not run, and it may not run either): the live New Year and November ekidens show only its
// camera line; the live October ekiden puts it at the start of the road with its altitude and,
// from its record years, both record gaps at 0 s, the section line naming no runner; the
// replays put it at the start of the road with its altitude and no record gap, whatever the
// record-split buffers of the last live ekiden hold. No gap to another team in any of them.
TEST(LiveView, AFollowedUniversityThatDoesNotRun) {
    struct absent_case {
        const road_event& event;
        int teams;
        int archived;
        int year;   // of the live race or of the archived one
        bool on_the_road, record_gaps;
    };
    const absent_case cases[] = {
        {new_year_ekiden_event, 20, 0, 3, false, false},
        {november_ekiden_event, 15, 0, 3, false, false},
        {october_ekiden_event, 10, 0, 3, true, true},
        {october_ekiden_event, 10, 0, 1, true, false},
        {new_year_ekiden_event, 20, 1, 3, true, false},
        {new_year_ekiden_event, 20, 1, 2, true, false},
        {november_ekiden_event, 15, 1, 3, true, false},
        {october_ekiden_event, 10, 1, 3, true, false},
    };
    for (const absent_case& c : cases) {
        make_live_race(c.event, c.teams);
        current_year = c.year;
        course_record_split_year = 1;
        strcpy(course_record_split_university, "Univ07");
        section_record_split_years[0] = 1;
        strcpy(section_record_split_runner_names[0], "R0123");
        section_record_split_grades[0] = 3;
        strcpy(section_record_split_university_names[0], "Univ05");
        if (c.archived) archive_live_race(c.event, c.year);
        const race_view v = {c.event, c.archived ? archived_race_source : live_race_source};
        camera_rank = -1;
        camera_university = 30;
        race_clock = 1000;
        headless_reset();
        draw_ekiden_view(v);
        const std::string name = std::string(c.event.folder) + (c.archived ? " replay" : " live") +
                                 " year " + std::to_string(c.year);
        std::vector<std::string> panel = {utf8(u8"10,55 カメラ＝id30 Univ30(0位)")};
        if (c.on_the_road) {
            panel.push_back(utf8(u8"300,55 1区 0.0km/3.0km"));
            panel.push_back(utf8(u8"500,55 標高0.0m(+0.00)"));
        }
        if (c.record_gaps) {
            panel.push_back(utf8(u8"0,100 +0秒=Univ30の大会記録(1年に記録 Univ07)との差"));
            panel.push_back(utf8(u8"0,120 +0秒=(0)Univ30の区間記録(1年に記録 R0123(3)Univ05)との差"));
        }
        EXPECT_EQ(camera_panel_lines(), panel) << name;
        EXPECT_FALSE(last_frame_has_text_containing(u8"との差") && !c.record_gaps) << name;
    }
}

TEST(LiveView, AltitudeTextWritesTheMinusOnce) {
    struct altitude_case {
        double metres;
        const char8_t* text;
    };
    const altitude_case cases[] = {
        {-0.5, u8"標高-0.5m(+1.25)"}, {0, u8"標高0.0m(+1.25)"}, {12.3, u8"標高12.3m(+1.25)"}, {-3.46, u8"標高-3.4m(+1.25)"},
    };
    ensure_game_fonts();
    for (const altitude_case& c : cases) {
        headless_reset();
        plat_clear_screen();
        draw_altitude(500, 55, c.metres, 1.25, 2);
        plat_flip_screen();
        EXPECT_EQ(last_frame_text_at(500, 55), utf8(c.text)) << c.metres;
    }
}

TEST(LiveView, FixedPointListsShowWhoHasPassed) {
    make_live_race(october_ekiden_event, 10);
    headless_reset();
    fixed_point_active = 1;
    fixed_point_section = 1;
    fixed_point_step = 10;   // 4 km from the start
    fixed_point_metres = 4000;
    draw_at(850);   // teams 0 to 1 have passed 40 steps (800 s, 840 s), team 2 not (880 s)
    EXPECT_EQ(last_frame_text_at(10, 55), utf8(u8"カメラ＝定点（2区1.0km地点）"));
    EXPECT_EQ(last_frame_text_at(500, 55), utf8(u8"標高25.0m(-0.5)"));
    EXPECT_EQ(last_frame_text_at(880, 300), utf8(u8"定点通過順位"));
    EXPECT_EQ(last_frame_text_at(880, 340), utf8(u8" 2位 Univ01"));
    EXPECT_EQ(last_frame_text_at(880, 360), "");
    fixed_point_individual = 1;
    camera_direction = 1;
    draw_at(850);
    EXPECT_EQ(last_frame_text_at(0, 300), utf8(u8"定点個人順位"));
    EXPECT_EQ(last_frame_text_at(0, 320), utf8(u8" 1位 R0040(2)Univ00"));
    EXPECT_EQ(last_frame_text_at(0, 360), "");
}

// Counts, lengths and indices out of range draw nothing past them and read nothing outside
// the tables (the sanitizer build checks the reads).
TEST(LiveView, NonsenseInTheRaceTablesIsDrawnWithinBounds) {
    struct spoil_case {
        const char* name;
        void (*spoil)();
    };
    const spoil_case cases[] = {
        {"too many sections", [] { course_section_count = 99; }},
        {"no sections", [] { course_section_count = -3; }},
        {"lengths out of range", [] { course_section_lengths[0] = 5000, course_section_lengths[1] = -7; }},
        {"fixed point beyond the course", [] { fixed_point_active = 1, fixed_point_section = 40, fixed_point_step = 900; }},
        {"camera on a place past the table", [] { camera_rank = 55; }},
        {"camera on a university past the table", [] { camera_rank = -1, camera_university = 99; }},
        {"runner rows of no school year or university",
         [] { runners[0].grade = 0, runners[40].grade = 9, runners[80].university = 80; }},
        {"final places out of range", [] { universities[0].october_history.rank[0] = 100000; }},
        {"sub-screen pages past the course", [] { entry_list_section = 77, standings_section = -4; }},
        // Times no race runs: every figure drawn from them stays within the int range.
        {"step times far out of any race",
         [] {
             for (int w = 0; w < 20; ++w) {
                 universities[0].segment_times[0][w] = -1e300;
                 universities[1].segment_times[0][w] = 1e300;
                 universities[2].segment_times[0][w] = NAN;
                 runners[0].split_times[runners[0].grade - 1][w] = -1e300;
                 runners[1].split_times[runners[1].grade - 1][w] = 1e300;
             }
         }},
    };
    for (const spoil_case& c : cases) {
        for (int three_d = 0; three_d < 2; ++three_d) {
            make_live_race(october_ekiden_event, 10);
            c.spoil();
            headless_reset();
            for (double clock : {0.0, 1000.0, 6000.0}) draw_at(clock, three_d);
            EXPECT_TRUE(last_frame_has_text(u8"イベント終了＞＞")) << c.name;
            show_standings(OCTOBER);
            show_section_entries(OCTOBER);
            EXPECT_TRUE(last_frame_has_text(u8"←→で表示区間切り替え、Eキーで戻る")) << c.name;
        }
    }
}
