// The wait after a message ending in "(Hit Enter Key)": a key, then Enter held and let go.
// While the window is ignored (window mode, inactive) typed characters are flushed instead.
#pragma once

// Answers true once Enter has been let go; false when the platform reported the end, after
// setting game_mode to 1.
bool wait_key_then_enter();
