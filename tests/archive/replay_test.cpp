// The replay of an archived ekiden: the race view over the snapshot copies, its start and
// resumption, leaving at once, and the standings once every team is home.
#include <gtest/gtest.h>

#include "support/archived_race.h"

namespace {

// The replay with a key that only starts it, then the script from 500 ms.
void replay(const road_event& e, const std::function<void(Script&)>& script) {
    Script s;
    s.at(100).key(KEY_F).at(500);
    script(s);
    run_with(s, [&] { run_replay(e); });
}

}  // namespace

TEST(Replay, LeavesAtOnceOnAClickOrOnEnterLetGo) {
    struct leave_case {
        const char* name;
        std::function<void(Script&)> leave;
        int64_t not_before_ms;
    };
    const leave_case cases[] = {
        {"click on 戻る", [](Script& s) { s.click(900, 8); }, 500},
        {"Enter held, then let go", [](Script& s) { s.hold_key(KEY_RETURN, 1500); }, 2000},
    };
    for (const leave_case& c : cases) {
        make_archived_race(october_ekiden_event, 10);
        replay(october_ekiden_event, [&](Script& s) { c.leave(s); s.key(KEY_RIGHT); });
        EXPECT_EQ(game_mode, MODE_SEASON) << c.name;   // left before the script ran out
        EXPECT_EQ(race_clock, 0) << c.name;            // the seek after it was never read
        EXPECT_GE(headless_now_ms(), c.not_before_ms) << c.name;
        EXPECT_TRUE(last_frame_has_text(u8"戻る　　　　＞＞")) << c.name;
        EXPECT_FALSE(last_frame_has_text(u8"本当にイベントを終了してよろしいですか？")) << c.name;
    }
}

TEST(Replay, FirstCallOfAVisitStartsAfreshLaterCallsGoOn) {
    make_archived_race(november_ekiden_event, 15);
    race_clock = 5000;
    race_paused = 0;
    fixed_point_active = 1;
    fixed_point_section = 2;
    fixed_point_step = 7;
    fixed_point_metres = 6700;
    camera_rank = -1;
    camera_university = 3;
    playback_speed = 4;
    playback_step = 0.5;
    view_3d = 0;
    camera_zoom = 30;
    camera_zoom_factor = 3;
    camera_direction = 1;
    fixed_point_individual = 1;
    replay(november_ekiden_event, [](Script& s) { s.key(KEY_RETURN); });
    EXPECT_EQ(replay_initialised, 1);
    EXPECT_EQ(race_clock, 0);
    EXPECT_EQ(race_paused, 1);
    EXPECT_EQ(fixed_point_active, 0);
    EXPECT_EQ(fixed_point_section, 0);
    EXPECT_EQ(fixed_point_step, 0);
    EXPECT_EQ(fixed_point_metres, 0);
    EXPECT_EQ(camera_rank, 0);
    EXPECT_EQ(camera_university, -1);
    // What the player chose stays.
    EXPECT_EQ(playback_speed, 4);
    EXPECT_EQ(playback_step, 0.5);
    EXPECT_EQ(view_3d, 0);
    EXPECT_EQ(camera_zoom, 30);
    EXPECT_EQ(camera_direction, 1);
    EXPECT_EQ(fixed_point_individual, 1);
    // Opened again in the same visit: where it was left.
    race_clock = 5000;
    camera_rank = 4;
    replay(november_ekiden_event, [](Script& s) { s.key(KEY_RETURN); });
    EXPECT_EQ(race_clock, 5000);
    EXPECT_EQ(camera_rank, 4);
}

TEST(Replay, ShowsTheArchivedRaceWithoutRecordGaps) {
    make_archived_race(october_ekiden_event, 10, 4);
    replay(october_ekiden_event, [](Script& s) { s.key(KEY_RETURN); });
    race_clock = 1000;   // opened again in the same visit, following place 3
    camera_rank = 2;
    run_with(Script{}, [] { run_replay(october_ekiden_event); });
    EXPECT_EQ(last_frame_text_at(0, 30), "4年10月駅伝");
    EXPECT_EQ(last_frame_text_at(150, 30), utf8(u8"中暑"));
    EXPECT_EQ(last_frame_text_at(200, 30), utf8(u8"強風"));
    EXPECT_EQ(last_frame_text_at(300, 55), utf8(u8"2区 1.5km/3.0km"));   // team 2, as archived
    EXPECT_EQ(last_frame_text_at(400, 75), utf8(u8"前216m"));
    EXPECT_FALSE(last_frame_has_text_containing(u8"大会記録"));
    EXPECT_FALSE(last_frame_has_text_containing(u8"区間記録"));
    // The course page is the archived course's.
    game_mode = MODE_SEASON;
    replay(october_ekiden_event, [](Script& s) { s.click(810, 38); });
    EXPECT_TRUE(last_frame_has_text(u8"全6区間　合計18.0km"));
    // Followed, a university that does not run stands at the start of the road in every ekiden's
    // replay of a record year, with no record gap: the buffers hold the last live ekiden's splits.
    for (const road_event* e : {&new_year_ekiden_event, &october_ekiden_event, &november_ekiden_event}) {
        make_archived_race(*e, 10, 4);
        replay(*e, [](Script& s) { s.key(KEY_RETURN); });
        camera_rank = -1;
        camera_university = 30;
        run_with(Script{}, [&] { run_replay(*e); });
        EXPECT_EQ(last_frame_text_at(300, 55), utf8(u8"1区 0.0km/3.0km")) << e->folder;
        EXPECT_FALSE(last_frame_has_text_containing(u8"との差")) << e->folder;
    }
}

TEST(Replay, StandingsOnceEveryTeamIsHome) {
    for (int three_d = 0; three_d < 2; ++three_d) {
        make_archived_race(new_year_ekiden_event, 20);
        view_3d = three_d;
        standings_section = 3;
        // Ctrl+Right past the end (6 sections of 30 steps of at most 39 s), then R.
        replay(new_year_ekiden_event, [](Script& s) {
            hold_keys(s, {KEY_LCONTROL, KEY_RIGHT}, 500);
            s.key(KEY_R);
        });
        EXPECT_EQ(last_frame_text_at(2, 2), utf8(u8"4区(3.0km)終了時点　チーム通過順位・個人区間順位")) << three_d;
        EXPECT_EQ(last_frame_text_at(502, 150), utf8(u8" 1位")) << three_d;
        EXPECT_EQ(last_frame_text_at(550, 150), utf8(u8"R0120(4)")) << three_d;   // team 0's runner of section 4
        EXPECT_EQ(last_frame_text_at(810, 150), utf8(u8"10分00秒")) << three_d;
        EXPECT_EQ(last_frame_text_at(502, 150 + 25 * 19), utf8(u8"20位")) << three_d;
        EXPECT_EQ(last_frame_text_at(160, 150 + 25 * 19), utf8(u8" 1時間18分00秒")) << three_d;   // team 19: 120 steps of 39 s
        EXPECT_FALSE(last_frame_has_text_containing(u8"大会記録")) << three_d;
    }
}
