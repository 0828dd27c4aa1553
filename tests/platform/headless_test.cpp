// The headless backend's promises that every screen test leans on: the end of the program is
// final, a used-up script ends it, waits give up, and chance stays in range.
#include <gtest/gtest.h>

#include "support/headless_script.h"

namespace {

TEST(Headless, MessagePumpStaysMinusOneOnceTheProgramMustEnd) {
    headless_reset();
    headless_end_program(50);
    headless_key_down(100, KEY_A);   // later events do not revive it
    // A long grace time keeps the used-up script from ending the program before the scheduled end
    // at 50 ms.
    headless_set_grace_ms(100000);
    EXPECT_EQ(plat_process_messages(), 0);
    plat_wait_ms(50);
    EXPECT_EQ(plat_process_messages(), -1);
    for (int i = 0; i < 5; i++) {
        plat_wait_ms(100);
        EXPECT_EQ(plat_process_messages(), -1);
    }
}

TEST(Headless, ScriptRunningOutClosesTheWindow) {
    headless_reset();
    // The release follows the press at 1030 ms, and the default two-second grace then closes the
    // window.
    headless_click(1000, 5, 5);
    int passes = 0;
    while (plat_process_messages() == 0) {
        plat_wait_ms(1);
        // Caps the loop in case the window never closes.
        ASSERT_LT(++passes, 10000);
    }
    // Closed after the grace time past the release at 1030 ms.
    EXPECT_GT(plat_now_ms(), 1030 + 2000);
    EXPECT_LE(plat_now_ms(), 1030 + 2001);
    // A key wait after the end returns at once.
    int64_t before = plat_now_ms();
    EXPECT_EQ(plat_wait_key(), 0);
    EXPECT_EQ(plat_now_ms(), before);
}

TEST(Headless, CloseButtonEndsOnlyWhenAllowed) {
    struct Case { int ends; int pump_after; int noted; };
    // Allowed to end, the button ends the program and is not counted; otherwise the pump goes on
    // and the press is counted once.
    for (Case c : {Case{1, -1, 0}, Case{0, 0, 1}}) {
        headless_reset();
        headless_set_grace_ms(100000);
        plat_set_close_button_ends(c.ends);
        headless_close_button(10);
        plat_wait_ms(20);
        EXPECT_EQ(plat_process_messages(), c.pump_after) << "ends " << c.ends;
        EXPECT_EQ(headless_close_button_presses(), c.noted);
    }
}

TEST(Headless, PumpWaitsWhileInactiveOnlyWithoutRunWhenInactive) {
    for (int run : {1, 0}) {
        Script s;
        // The window is inactive from 100 to 5000 ms; without run-when-inactive the pump blocks
        // until it is active again.
        s.at(100).inactive().at(5000).active();
        run_with(s, [&] {
            plat_set_run_when_inactive(run);
            plat_wait_ms(200);
            EXPECT_EQ(plat_process_messages(), 0);
            EXPECT_EQ(plat_now_ms(), run ? 200 : 5000) << "run " << run;
        });
    }
}

TEST(Headless, WaitKeyTakesAKeyPressedAfterTheCall) {
    Script s;
    s.hold_key(KEY_SPACE, 500);   // held when the wait starts: waited out, not taken
    s.at(1000).key(KEY_X, 40);
    run_with(s, [] {
        plat_wait_ms(200);
        EXPECT_EQ(plat_wait_key(), KEY_X);
        EXPECT_GE(plat_now_ms(), 1000);
        // The X press at 1000 ms is held 40 ms, so the wait returns before the release.
        EXPECT_LT(plat_now_ms(), 1040) << "answers on the press";
        EXPECT_EQ(plat_key_down(KEY_X), 1);
    });
}

TEST(Headless, InputFollowsTheScriptOnTheVirtualClock) {
    Script s;
    // The checks fall at 100, 130, 510, 930 and 1330 ms on the virtual clock.
    s.at(100).click(300, 108).right_click(5, 6).inactive().active();
    run_with(s, [] {
        int x, y;
        EXPECT_EQ(plat_mouse_buttons(), 0);
        plat_wait_ms(100);
        plat_mouse_position(&x, &y);
        EXPECT_EQ(plat_mouse_buttons(), PLAT_MOUSE_LEFT);
        EXPECT_EQ(x, 300);
        EXPECT_EQ(y, 108);
        EXPECT_EQ(plat_any_input_down(PLAT_INPUT_MOUSE), 1);
        EXPECT_EQ(plat_any_input_down(PLAT_INPUT_KEYS), 0);
        plat_wait_ms(30);
        EXPECT_EQ(plat_mouse_buttons(), 0);
        plat_wait_ms(380);
        EXPECT_EQ(plat_mouse_buttons(), PLAT_MOUSE_RIGHT);
        plat_wait_ms(420);
        EXPECT_EQ(plat_is_window_active(), 0);
        plat_wait_ms(400);
        EXPECT_EQ(plat_is_window_active(), 1);
    });
}

TEST(Headless, FlipHoldsSixtyFramesASecond) {
    headless_reset();
    for (int i = 0; i < 60; i++) plat_flip_screen();
    // Sixty frames of about 16.7 ms each add up to about one second.
    EXPECT_GE(plat_now_ms(), 999);
    EXPECT_LE(plat_now_ms(), 1000);
    // A late frame does not make the next ones rush.
    plat_wait_ms(100);
    int64_t late = plat_now_ms();
    // The frame after a 100 ms wait is already late, so it returns at once; the next waits a full
    // frame again.
    plat_flip_screen();
    EXPECT_EQ(plat_now_ms(), late);
    plat_flip_screen();
    EXPECT_GE(plat_now_ms(), late + 16);
    EXPECT_EQ(headless_flip_count(), 62);
}

TEST(Random, StaysInRangeAndAnswersZeroForNoRange) {
    headless_reset();
    // plat_random(n) answers 0 to n inclusive, so 3 gives four values; zero or negative n gives 0.
    EXPECT_EQ(plat_random(0), 0);
    EXPECT_EQ(plat_random(-3), 0);
    int counts[4] = {};
    for (int i = 0; i < 4000; i++) {
        int v = plat_random(3);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        counts[v]++;
    }
    for (int c : counts) EXPECT_GT(c, 850);   // each value near 1000 of 4000
    for (int i = 0; i < 1000; i++) {
        // The top of the int range still gives no negative value.
        int v = plat_random(2147483647);
        ASSERT_GE(v, 0);
    }
}

TEST(Random, QueueFirstThenTheSeededGenerator) {
    headless_reset();
    headless_seed_random(42);
    int a = plat_random(999), b = plat_random(999);
    headless_reset();
    headless_seed_random(42);
    headless_push_random(7);
    headless_push_random(5000);   // held to the range asked
    EXPECT_EQ(plat_random(999), 7);
    EXPECT_EQ(plat_random(999), 999);
    // Queued values do not use up the seeded sequence: after them come the same two values seed 42
    // gave first.
    EXPECT_EQ(plat_random(999), a);
    EXPECT_EQ(plat_random(999), b);
}

}  // namespace
