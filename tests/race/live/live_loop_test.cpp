// The live race loop as the player drives it: seeking, the camera's targets, the fixed-point
// and playback-step dialogs, leaving the race, and the race functions that show it.
#include <gtest/gtest.h>

#include <initializer_list>

#include "race/ekiden_race.h"
#include "support/live_race.h"

namespace {

// The loop over the event's live race: a key that only starts it, then the script from 500 ms.
// The loop ends when the script has run out (the program ends).
void play(const road_event& e, const std::function<void(Script&)>& script) {
    // F at 100 ms only starts the race. The caller's keys then follow from 500 ms.
    Script s;
    s.at(100).key(KEY_F).at(500);
    script(s);
    // The mode starts at advancing the turn so that a test can tell whether the loop quit or was
    // left normally.
    game_mode = MODE_ADVANCE_TURN;
    run_with(s, [&] { run_live_race_loop(live_view_of(e)); });
}

}  // namespace

TEST(LiveLoop, SeekingStaysWithinTheRaceAndShiftCtrlAddBothSteps) {
    struct seek_case {
        double from;
        std::initializer_list<int> keys;
        double to;
    };
    // A plain arrow moves 60, Shift moves 600, Ctrl moves 3600, and Shift with Ctrl moves 4200.
    // The clock is clamped to 0 to 360000. For example, 5000 - 4200 = 800, and 358000 + 4200 is
    // cut to 360000.
    const seek_case cases[] = {
        {1000, {KEY_RIGHT}, 1060},
        {30, {KEY_LEFT}, 0},
        {359990, {KEY_RIGHT}, 360000},
        {1000, {KEY_LSHIFT, KEY_RIGHT}, 1600},
        {1000, {KEY_RSHIFT, KEY_LEFT}, 400},
        {1000, {KEY_RCONTROL, KEY_RIGHT}, 4600},
        {3000, {KEY_LCONTROL, KEY_LEFT}, 0},
        {1000, {KEY_LSHIFT, KEY_LCONTROL, KEY_RIGHT}, 5200},
        {5000, {KEY_RSHIFT, KEY_RCONTROL, KEY_LEFT}, 800},
        {358000, {KEY_LSHIFT, KEY_RCONTROL, KEY_RIGHT}, 360000},
    };
    for (const seek_case& c : cases) {
        // Each case starts from a fresh live race, so one case's clock and keys do not carry into
        // the next.
        make_live_race(october_ekiden_event, 10);
        race_clock = c.from;
        play(october_ekiden_event, [&](Script& s) { hold_keys(s, c.keys); });
        EXPECT_EQ(race_clock, c.to) << c.from << " to " << c.to;
    }
}

TEST(LiveLoop, ClockRunsBySpeedAndStepAndStopsAtTheEnd) {
    make_live_race(october_ekiden_event, 10);
    playback_speed = -9;
    play(october_ekiden_event, [](Script& s) { s.key(KEY_SPACE); });   // un-paused from about 530 ms
    EXPECT_EQ(race_paused, 0);
    // Each flip is one pass of the loop. The lower bound leaves 60 passes for the time before
    // Space un-pauses the clock.
    const int passes = headless_flip_count();
    EXPECT_GT(race_clock, 0.1 * (passes - 60));    // 0.1 s a pass at speed -9
    EXPECT_LT(race_clock, 0.1 * passes);
    make_live_race(october_ekiden_event, 10);
    // Even at top speed, the clock stops exactly at 360000 and does not overshoot.
    race_clock = 359999;
    playback_speed = 9;
    play(october_ekiden_event, [](Script& s) { s.key(KEY_SPACE); });
    EXPECT_EQ(race_clock, 360000);
}

TEST(LiveLoop, CameraTargetsCycleThroughThePlacesTeamsHold) {
    struct target_case {
        const char* name;
        const road_event& event;
        int teams;
        int rank, university;
        int key;
        int fixed_point;
        int to_rank, to_university;
    };
    // A target is either a place or a university, with -1 in the unused field. The keys 2 and
    // numpad 2 move forward, and 8 and numpad 8 move back. The cycle runs through the places held,
    // then through the universities, and wraps around.
    const target_case cases[] = {
        {"next place", october_ekiden_event, 10, 4, -1, KEY_NUMPAD2, 0, 5, -1},
        {"last place to the first university", october_ekiden_event, 10, 9, -1, KEY_2, 0, -1, 0},
        {"first place back to the last university", october_ekiden_event, 10, 0, -1, KEY_NUMPAD8, 0, -1, 9},
        {"university to the next", november_ekiden_event, 15, -1, 3, KEY_NUMPAD2, 0, -1, 4},
        {"last university to place 0", november_ekiden_event, 15, -1, 14, KEY_2, 0, 0, -1},
        {"first university to the last place", november_ekiden_event, 15, -1, 0, KEY_8, 0, 14, -1},
        {"New Year: place 19 is the last", new_year_ekiden_event, 20, 19, -1, KEY_NUMPAD2, 0, -1, 0},
        {"fewer teams than places: the last held place", new_year_ekiden_event, 12, 11, -1, KEY_NUMPAD2, 0, -1, 0},
        {"fewer teams than places: back to place 11", new_year_ekiden_event, 12, -1, 0, KEY_NUMPAD8, 0, 11, -1},
        {"not at the fixed point", october_ekiden_event, 10, 4, -1, KEY_NUMPAD2, 1, 4, -1},
        {"not at the fixed point either way", october_ekiden_event, 10, 4, -1, KEY_8, 1, 4, -1},
    };
    for (const target_case& c : cases) {
        make_live_race(c.event, c.teams);
        camera_rank = c.rank;
        camera_university = c.university;
        fixed_point_active = c.fixed_point;
        play(c.event, [&](Script& s) { s.key(c.key); });
        EXPECT_EQ(camera_rank, c.to_rank) << c.name;
        EXPECT_EQ(camera_university, c.to_university) << c.name;
    }
}

TEST(LiveLoop, CameraKeysOnlyIn3DAndTYLeaveTheFixedPoint) {
    make_live_race(october_ekiden_event, 10);
    // With the 3D view off, zoom, direction and fixed-point keys are all ignored.
    view_3d = 0;
    play(october_ekiden_event, [](Script& s) { s.key(KEY_NUMPAD0).key(KEY_NUMPAD4).key(KEY_NUMPAD7); });
    EXPECT_EQ(camera_zoom, 10);
    EXPECT_EQ(camera_direction, 0);
    EXPECT_EQ(fixed_point_active, 0);
    make_live_race(october_ekiden_event, 10);
    // With the 3D view on, the same kinds of keys change the zoom to 30 with factor 3, the
    // direction to 1, and the fixed point to one per runner.
    play(october_ekiden_event, [](Script& s) {
        s.key(KEY_0).key(KEY_NUMPAD4).key(KEY_NUMPAD5).key(KEY_7).key(KEY_Y);
    });
    EXPECT_EQ(camera_zoom, 30);
    EXPECT_EQ(camera_zoom_factor, 3);
    EXPECT_EQ(camera_direction, 1);
    EXPECT_EQ(fixed_point_individual, 1);
    EXPECT_EQ(fixed_point_active, 0);   // 7 put the camera at the point, Y took it off
    EXPECT_EQ(camera_university, 1);    // the player's university runs
    // Once university 1 is not entered, Y falls back to university 0.
    universities[1].in_october = 0;
    play(october_ekiden_event, [](Script& s) { s.key(KEY_Y); });
    EXPECT_EQ(camera_university, 0);
    // Back turns the 3D view off, and T returns the camera to place 0.
    play(october_ekiden_event, [](Script& s) { s.key(KEY_BACK).key(KEY_T); });
    EXPECT_EQ(view_3d, 0);
    EXPECT_EQ(camera_rank, 0);
    EXPECT_EQ(camera_university, -1);
}

TEST(LiveLoop, FixedPointDialog) {
    struct dialog_case {
        const char* name;
        std::initializer_list<int> answers;
        int active, section, step;
        double metres;
        const char8_t* altitude;   // the panel's altitude line afterwards ("" none)
    };
    // Sections of 30 steps rise 1 m, fall 0.5 m, rise 2 m a step, then run flat; summed in course
    // order the end of the second section lies at 14.99...m.
    const dialog_case cases[] = {
        {"a point within a section", {2, 10}, 1, 1, 10, 4000, u8"標高25.0m(-0.5)"},
        {"a section's last step rises as the next one starts", {2, 30}, 1, 1, 30, 6000, u8"標高14.9m(+2.0)"},
        {"the finish rises by nothing", {6, 30}, 1, 5, 30, 18000, u8"標高75.0m(+0.0)"},
        {"Esc at the section", {7}, 0, 3, 4, 0, u8""},
        {"Esc at the point keeps the section too", {2, 31}, 0, 3, 4, 0, u8""},
    };
    for (const dialog_case& c : cases) {
        make_live_race(october_ekiden_event, 10);
        fixed_point_section = 3;
        fixed_point_step = 4;
        play(october_ekiden_event, [&](Script& s) {
            for (int a : c.answers) s.number(a);
            s.key(KEY_NUMPAD9).key(KEY_RETURN);
        });
        EXPECT_EQ(fixed_point_active, c.active) << c.name;
        EXPECT_EQ(fixed_point_section, c.section) << c.name;
        EXPECT_EQ(fixed_point_step, c.step) << c.name;
        EXPECT_EQ(fixed_point_metres, c.metres) << c.name;
        if (c.active) {
            EXPECT_EQ(last_frame_text_at(500, 55), utf8(c.altitude)) << c.name;
        }
    }
    // The last prompt, for the step, allowed answers from 0 to 30.
    EXPECT_EQ(headless_last_number_request().max, 30);
    EXPECT_EQ(headless_last_number_request().min, 0);
    // A window closing at the prompt answers min - 1: nothing changes and the game ends.
    make_live_race(october_ekiden_event, 10);
    play(october_ekiden_event, [](Script& s) { s.number(0).key(KEY_NUMPAD9); });
    EXPECT_EQ(fixed_point_section, 0);
    EXPECT_EQ(fixed_point_active, 0);
    EXPECT_EQ(game_mode, MODE_QUIT);
}

TEST(LiveLoop, PlaybackStepDialog) {
    make_live_race(october_ekiden_event, 10);
    play(october_ekiden_event, [](Script& s) { s.number(25).key(KEY_Q).key(KEY_RETURN); });
    // The answer is read in hundredths, so 25 gives 0.25.
    EXPECT_EQ(playback_step, 0.25);
    // No new race is made here, so the 0.25 from before stays. Answer 1001 is refused and leaves
    // it unchanged.
    play(october_ekiden_event, [](Script& s) { s.number(1001).key(KEY_Q); });
    EXPECT_EQ(playback_step, 0.25);
}

TEST(LiveLoop, LeavingAsksFirstAndNoGoesBackToTheRace) {
    make_live_race(october_ekiden_event, 10);
    // Return opens the confirm and the click answers no. The Right press then moving the clock to
    // 60 shows the race went on. The mode ends as quit because the script runs out.
    play(october_ekiden_event, [](Script& s) { s.key(KEY_RETURN).click(410, 408).key(KEY_RIGHT); });
    EXPECT_EQ(race_clock, 60);   // いいえ: the race went on
    EXPECT_EQ(game_mode, MODE_QUIT);
    make_live_race(october_ekiden_event, 10);
    // The click at the top right opens the same confirm, and Return accepts it. The loop ends
    // before Right, so the clock stays at 0 and the mode is not quit.
    play(october_ekiden_event, [](Script& s) { s.click(900, 8).key(KEY_RETURN).key(KEY_RIGHT); });
    EXPECT_EQ(race_clock, 0);
    EXPECT_EQ(game_mode, MODE_ADVANCE_TURN);
    EXPECT_TRUE(last_frame_has_text(u8"本当にイベントを終了してよろしいですか？"));
}

TEST(LiveLoop, SubScreensOpenAndReturnToTheRace) {
    make_live_race(october_ekiden_event, 10);
    // R and E each open a sub-screen and close it again. The Right press reaching the clock shows
    // the loop came back to the race.
    play(october_ekiden_event, [](Script& s) { s.key(KEY_R).key(KEY_R).key(KEY_E).key(KEY_E).key(KEY_RIGHT); });
    EXPECT_EQ(race_clock, 60);
    EXPECT_TRUE(last_frame_has_text(u8"イベント終了＞＞"));
}

TEST(LiveLoop, TheRaceShowsAfterTheSimulationAndAgainLaterInTheTurn) {
    // Each race function runs with event_done already set by make_live_race. The two Return
    // presses leave the live view it shows again.
    for (const road_event* e : {&new_year_ekiden_event, &october_ekiden_event, &november_ekiden_event}) {
        make_live_race(*e, 10);
        current_month = e == &new_year_ekiden_event ? 1 : e == &october_ekiden_event ? 10 : 11;
        race_clock = 1234;
        Script s;
        s.at(100).key(KEY_RETURN).key(KEY_RETURN);
        run_with(s, [&] {
            if (e == &new_year_ekiden_event) run_new_year_ekiden();
            else if (e == &october_ekiden_event) run_october_ekiden();
            else run_november_ekiden();
        });
        EXPECT_EQ(game_mode, MODE_ADVANCE_TURN);
        EXPECT_EQ(race_clock, 1234);   // shown again as it stood, not simulated again
        EXPECT_GE(headless_flip_count(), 2);
    }
    EXPECT_TRUE(last_frame_has_text(u8"本当にイベントを終了してよろしいですか？"));
    make_live_race(october_ekiden_event, 10);
    // With the holiday on, the live view is skipped entirely and nothing is drawn.
    holiday_active = 1;
    run_with(Script{}, [] { run_october_ekiden(); });
    EXPECT_EQ(headless_flip_count(), 0);
}

TEST(LiveLoop, TitlesOfTheThreeEkidens) {
    struct title_case {
        const road_event& event;
        int month;
        const char8_t* title;
    };
    const title_case cases[] = {
        {new_year_ekiden_event, 1, u8"2年1月正月駅伝"},
        {october_ekiden_event, 10, u8"2年10月10月駅伝"},
        {november_ekiden_event, 11, u8"2年11月11月駅伝"},
    };
    for (const title_case& c : cases) {
        make_live_race(c.event, 10);
        current_month = c.month;
        // headless_reset clears the frames after make_live_race, so the drawn title is the only
        // text that is checked. The year 2 comes from the state that make_live_race leaves.
        headless_reset();
        draw_ekiden_view(live_view_of(c.event));
        EXPECT_EQ(last_frame_text_at(0, 30), utf8(c.title));
    }
}
