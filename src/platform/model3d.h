// Platform-internal controls of the 3-D layer, for backends and tests (the game never uses them).
#pragma once

// Camera, clip range and light back to the values a fresh platform has.
void model3d_reset_view();
// Threads that transform and fill a model (1, the default, or 2); frames are the same bytes
// either way.
void model3d_set_thread_count(int threads);
