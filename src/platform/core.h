// The drawing core under both backends: one 1024 x 768 32-bit software frame with a depth
// buffer, and the draw log the headless backend keeps of every call between clear and flip.
// Backend and drawing files include this; the game never does.
#pragma once

#include <cstdint>

constexpr int FRAME_WIDTH = 1024;
constexpr int FRAME_HEIGHT = 768;

// Pixels are 0x00RRGGBB, row-major, top row first.
extern uint32_t core_frame[FRAME_WIDTH * FRAME_HEIGHT];
// 0 while the headless backend runs without pixels (records only): drawing code then skips the
// frame and depth buffers. 1 otherwise.
extern int core_draw_pixels;
// Depth of the 3-D drawing of the current frame (0 near .. 1 far); cleared with the frame.
extern float core_depth[FRAME_WIDTH * FRAME_HEIGHT];

enum core_record_kind {
    RECORD_TEXT,      // x1, y1, colour, font, font_size, text
    RECORD_BOX,       // x1, y1, x2, y2, colour, filled
    RECORD_LINE,      // x1, y1, x2, y2, colour
    RECORD_IMAGE,     // x1, y1, handle, mirrored, transparent, text = path when drawn from a file
    RECORD_MODEL,     // handle; v[0..2] position, v[3..5] rotation, v[6..8] scale; x1, y1 = screen point
    RECORD_LINE_3D,   // v[0..2] from, v[3..5] to, colour
    RECORD_CAMERA,    // v[0..2] position, v[3..5] target
    RECORD_LIGHT,     // v[0..2] direction, v[3..5] position
};

struct core_record {
    int kind;
    int x1, y1, x2, y2;
    unsigned colour;
    int font, font_size;
    int handle;
    int filled, mirrored, transparent;
    float v[9];
    char text_cp932[256];   // as the game passed it, cut to fit
    char text_utf8[768];    // the same text decoded for assertions
};

// Adds one record to the log of the frame being drawn; does nothing unless the backend records.
void core_record_draw(const core_record& record);
