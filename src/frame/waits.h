// The waits shared by messages and screens that open on a click.
#pragma once

// After a message ending in "(Hit Enter Key)": a key, then Enter held and let go. While the
// window is ignored (window mode, inactive) typed characters are flushed instead. Answers true
// once Enter has been let go; false when the window closed, after setting game_mode to 1.
bool wait_key_then_enter();

// A screen opened by a click: until nothing is held, then until something is held, so the
// opening click is not taken twice. false when the window closed (game_mode is then 1).
bool wait_fresh_input();
