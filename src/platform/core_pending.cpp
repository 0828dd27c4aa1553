// Weak stand-ins for the drawing core's frame, depth buffer and draw log, so the 3-D layer
// links before the drawing core is in the tree. The drawing core's own (strong) definitions
// replace these; delete this file once it has landed.
#include "core.h"

__attribute__((weak)) uint32_t core_frame[FRAME_WIDTH * FRAME_HEIGHT];
__attribute__((weak)) float core_depth[FRAME_WIDTH * FRAME_HEIGHT];
__attribute__((weak)) void core_record_draw(const core_record&) {}
