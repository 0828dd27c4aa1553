// The four shared input functions: clicks counted on release inside the same rectangle, held
// states answered at once, nothing taken while the window is inactive in window mode.
#include <gtest/gtest.h>

#include "core/state.h"
#include "support/headless_script.h"
#include "ui/input.h"

namespace {

// Resets the backend with the given script and moves the clock to `at` without pumping.
void start_at(int64_t at, const std::function<void()>& script) {
    // The reset comes before the script so the queued events start from an empty backend, and
    // game_mode is set afterwards so an earlier test's -1 is cleared.
    headless_reset();
    script();
    headless_advance_ms(at);
    game_mode = 10;
}

struct ClickCase {
    const char* name;
    int x, y;
    int expected;
};

TEST(PollClick, EdgesBelongToTheRectangle) {
    // The rectangle is inclusive at both ends: (100, 50) and (200, 80) count, while x 99, x 201
    // and y 81 fall one pixel outside.
    const ClickCase cases[] = {
        {"top left corner", 100, 50, 1},   {"bottom right corner", 200, 80, 1},
        {"right of x2", 201, 60, 0},       {"below y2", 150, 81, 0},
        {"left of x1", 99, 60, 0},
    };
    for (const ClickCase& c : cases) {
        start_at(10, [&] { headless_click(5, c.x, c.y); });
        EXPECT_EQ(poll_click(100, 50, 200, 80), c.expected) << c.name;
    }
}

TEST(PollClick, RightClickAnswersTwo) {
    start_at(10, [] { headless_click(5, 120, 60, PLAT_MOUSE_RIGHT); });
    EXPECT_EQ(poll_click(100, 50, 200, 80), 2);
}

// A press at (150, 60) released at (400, 400) counts for neither rectangle, so the release must
// land in the same rectangle as the press.
TEST(PollClick, PressInsideReleaseOutsideIsLost) {
    start_at(10, [] {
        headless_mouse_move(5, 150, 60);
        headless_mouse_down(5, PLAT_MOUSE_LEFT);
        headless_mouse_move(20, 400, 400);
        headless_mouse_up(30, PLAT_MOUSE_LEFT);
    });
    EXPECT_EQ(poll_click(100, 50, 200, 80), 0);
    EXPECT_EQ(poll_click(380, 380, 420, 420), 0) << "the lost click is not given to another";
}

TEST(PollClick, SecondRectangleOfAPassSeesTheButtonUp) {
    start_at(10, [] { headless_click(5, 150, 60); });
    // The first call takes the click, so a second rectangle covering the whole 1024 x 768 screen
    // in the same pass gets 0.
    EXPECT_EQ(poll_click(100, 50, 200, 80), 1);
    EXPECT_EQ(poll_click(0, 0, 1023, 767), 0);
}

TEST(PollMouseDown, RightHeldInsideAnswersTwo) {
    start_at(10, [] {
        headless_mouse_move(5, 150, 60);
        headless_mouse_down(5, PLAT_MOUSE_RIGHT);
    });
    EXPECT_EQ(poll_mouse_down(100, 50, 200, 80), 2);
    // The button went down at 5 ms and the clock stays at 10, so a held state is read without
    // pumping.
    EXPECT_EQ(headless_now_ms(), 10) << "never waits";
}

TEST(PollMouseDown, LeftHeldAnywhereHidesTheRight) {
    // Both buttons held with the pointer inside: the left answers 1. With the pointer outside
    // the left still decides (0), and the right button is not looked at.
    start_at(10, [] {
        headless_mouse_move(5, 150, 60);
        headless_mouse_down(5, PLAT_MOUSE_LEFT | PLAT_MOUSE_RIGHT);
    });
    EXPECT_EQ(poll_mouse_down(100, 50, 200, 80), 1);
    EXPECT_EQ(poll_mouse_down(300, 300, 400, 400), 0);
}

TEST(PollKeyPress, WaitsForTheReleaseAndAnswersOnce) {
    start_at(10, [] { headless_tap_key(5, KEY_RETURN, 100); });
    // The key is held from 5 ms to 105 ms, so the press is answered only after the release, when
    // the clock has reached at least 105. After that the press is spent and the key is no longer
    // down.
    EXPECT_EQ(poll_key_press(KEY_RETURN), 1);
    EXPECT_GE(headless_now_ms(), 105);
    EXPECT_EQ(poll_key_press(KEY_RETURN), 0);
    EXPECT_EQ(poll_key_down(KEY_RETURN), 0);
}

TEST(PollKeyDown, AnswersTheHeldStateWithoutWaiting) {
    start_at(10, [] { headless_tap_key(5, KEY_UP, 100); });
    // At 10 ms the key is still within its 100 ms hold, so it reads as down with no time passing.
    EXPECT_EQ(poll_key_down(KEY_UP), 1);
    EXPECT_EQ(headless_now_ms(), 10);
    EXPECT_EQ(poll_key_down(KEY_DOWN), 0);
}

TEST(InputPolling, InactiveWindowInWindowModeIgnoresEverything) {
    start_at(10, [] {
        headless_window_active(1, 0);
        headless_tap_key(5, KEY_RETURN, 100);
        headless_mouse_move(5, 150, 60);
        headless_mouse_down(5, PLAT_MOUSE_LEFT);
    });
    // With window mode 1 and the window made inactive at 1 ms, all four functions answer 0 without
    // waiting, even though a key and the left button are held.
    plat_change_window_mode(1);
    EXPECT_EQ(poll_key_press(KEY_RETURN), 0);
    EXPECT_EQ(poll_key_down(KEY_RETURN), 0);
    EXPECT_EQ(poll_click(100, 50, 200, 80), 0);
    EXPECT_EQ(poll_mouse_down(100, 50, 200, 80), 0);
    EXPECT_EQ(headless_now_ms(), 10) << "nothing waited";
}

TEST(InputPolling, InactiveWindowInFullScreenStillReads) {
    start_at(10, [] {
        headless_window_active(1, 0);
        headless_tap_key(5, KEY_UP, 100);
    });
    plat_change_window_mode(0);
    // In mode 0 the same inactive window still reads the held key.
    EXPECT_EQ(poll_key_down(KEY_UP), 1);
}

TEST(InputPolling, ClosingDuringAWaitSetsTheModeAndAnswersZero) {
    start_at(10, [] {
        headless_mouse_move(5, 150, 60);
        headless_mouse_down(5, PLAT_MOUSE_LEFT);
        headless_tap_key(5, KEY_RETURN, 5000);
        headless_end_program(50);
    });
    // The button is never released and the key is held for 5000 ms, so both waits outlast the
    // program end at 50 ms. Each call answers 0 and sets game_mode to -1, and the mode is reset
    // between them to show that the key wait sets it too.
    EXPECT_EQ(poll_click(100, 50, 200, 80), 0);
    EXPECT_EQ(game_mode, -1);
    game_mode = 10;
    EXPECT_EQ(poll_key_press(KEY_RETURN), 0);
    EXPECT_EQ(game_mode, -1);
}

}  // namespace
