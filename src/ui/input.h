// The shared way every screen reads the mouse and the keyboard. Rectangles include all four
// edges. All four functions ignore input while the window is inactive in window mode.
#pragma once

#include <cstdint>

int poll_click(int x1, int y1, int x2, int y2);       // 1 left click, 2 right click, 0 none
int poll_key_press(int key);                          // 1 once the key has been pressed and let go
int poll_mouse_down(int x1, int y1, int x2, int y2);  // 1 left held inside, 2 right held inside
int poll_key_down(int key);                           // the key's held state

// One pass of a screen loop's idle: sleep 1 ms and pump messages. Answers 0 once the window is
// closing, after setting game_mode to 1.
int pump_and_sleep();

// Up and Down, each taken on release, switch a two-page view (result_view_mode, the New Year
// summary's page) to its other page; 1 when one did.
int toggle_view_by_keys(int32_t& view);

// A screen or dialog opened by a click: wait until no key or button is held, then until one
// is, so the opening click is not taken twice. Answers 0 when the window closed meanwhile
// (game_mode is then 1).
int wait_fresh_input();
// The wait of a message ending in "Hit Enter Key": a key, then Enter pressed and let go
// (typed characters are flushed while the window is inactive). 0 when the window closed.
int wait_hit_enter_key();
// Waits for a key; 0 with game_mode 1 when the program ended during the wait.
int wait_any_key();
