// The software frame both backends draw into: clear, boxes, lines, pixel blending and the log
// of draw calls that the headless backend keeps for assertions.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform_internal.h"

uint32_t core_frame[FRAME_WIDTH * FRAME_HEIGHT];
float core_depth[FRAME_WIDTH * FRAME_HEIGHT];
int core_draw_pixels = 1;
int core_recording = 0;

// ---- draw log ----------------------------------------------------------------------------

static core_record log_buffers[2][CORE_LOG_CAPACITY];
static int log_counts[2];
static int log_pending_index = 0;   // the buffer of the frame in progress; the other is the last
static int log_dropped_count = 0;

void core_record_draw(const core_record& record) {
    if (!core_recording) return;
    int& n = log_counts[log_pending_index];
    if (n >= CORE_LOG_CAPACITY) {
        log_dropped_count++;
        return;
    }
    log_buffers[log_pending_index][n++] = record;
}

void core_log_append(const core_record* records, int count) {
    for (int i = 0; i < count; i++) core_record_draw(records[i]);
}

void core_log_start_frame() { log_counts[log_pending_index] = 0; }

void core_log_flip() {
    log_pending_index ^= 1;
    log_counts[log_pending_index] = 0;
}

void core_log_reset() {
    log_counts[0] = log_counts[1] = 0;
    log_dropped_count = 0;
}

int core_log_pending_count() { return log_counts[log_pending_index]; }
const core_record* core_log_pending() { return log_buffers[log_pending_index]; }
int core_log_last_count() { return log_counts[log_pending_index ^ 1]; }
const core_record* core_log_last() { return log_buffers[log_pending_index ^ 1]; }
int core_log_dropped() { return log_dropped_count; }

// ---- frame and colour ---------------------------------------------------------------------

unsigned plat_rgb(int red, int green, int blue) {
    auto c = [](int v) { return (unsigned)std::clamp(v, 0, 255); };
    return (c(red) << 16) | (c(green) << 8) | c(blue);
}

plat_float_color plat_make_float_color(float r, float g, float b, float a) { return {r, g, b, a}; }

// Only the back buffer exists; every frame is drawn there and presented by the flip.
int plat_set_draw_target(int target) { return target == PLAT_BACK_BUFFER || target == 0 ? 0 : -1; }

int plat_clear_screen() {
    if (core_draw_pixels) {
        std::fill(core_frame, core_frame + FRAME_WIDTH * FRAME_HEIGHT, 0u);
        std::fill(core_depth, core_depth + FRAME_WIDTH * FRAME_HEIGHT, 1.0f);
    }
    core_log_start_frame();
    return 0;
}

void core_blend_pixel(int x, int y, unsigned colour, int alpha) {
    if ((unsigned)x >= (unsigned)FRAME_WIDTH || (unsigned)y >= (unsigned)FRAME_HEIGHT) return;
    if (alpha <= 0) return;
    uint32_t& p = core_frame[y * FRAME_WIDTH + x];
    if (alpha >= 255) {
        p = colour & 0xFFFFFF;
        return;
    }
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = (p >> shift) & 0xFF, s = (colour >> shift) & 0xFF;
        out |= (uint32_t)(d + ((s - d) * alpha + 127) / 255) << shift;
    }
    p = out;
}

// ---- shapes -------------------------------------------------------------------------------

static void fill_rect(int x1, int y1, int x2, int y2, unsigned colour) {
    x1 = std::max(x1, 0), y1 = std::max(y1, 0);
    x2 = std::min(x2, FRAME_WIDTH), y2 = std::min(y2, FRAME_HEIGHT);
    for (int y = y1; y < y2; y++)
        std::fill(core_frame + y * FRAME_WIDTH + x1, core_frame + y * FRAME_WIDTH + std::max(x1, x2),
                  colour & 0xFFFFFF);
}

static void record_shape(int kind, int x1, int y1, int x2, int y2, unsigned colour, int filled) {
    if (!core_recording) return;
    core_record r{};
    r.kind = kind;
    r.x1 = x1, r.y1 = y1, r.x2 = x2, r.y2 = y2;
    r.colour = colour;
    r.filled = filled;
    r.font = r.handle = -1;
    core_record_draw(r);
}

// The right and bottom edges (x2, y2) are left out; an outline runs along the inside.
int plat_draw_box(int x1, int y1, int x2, int y2, unsigned colour, int filled) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    record_shape(RECORD_BOX, x1, y1, x2, y2, colour, filled);
    if (!core_draw_pixels || x1 == x2 || y1 == y2) return 0;
    if (filled) {
        fill_rect(x1, y1, x2, y2, colour);
    } else {
        fill_rect(x1, y1, x2, y1 + 1, colour);
        fill_rect(x1, y2 - 1, x2, y2, colour);
        fill_rect(x1, y1 + 1, x1 + 1, y2 - 1, colour);
        fill_rect(x2 - 1, y1 + 1, x2, y2 - 1, colour);
    }
    return 0;
}

// Bresenham from (x1, y1) towards (x2, y2), the end point left out.
int plat_draw_line(int x1, int y1, int x2, int y2, unsigned colour) {
    record_shape(RECORD_LINE, x1, y1, x2, y2, colour, 0);
    if (!core_draw_pixels) return 0;
    const int far = 1 << 20;   // keeps the walk short for lines thrown far off the frame
    if (std::abs(x1) > far || std::abs(y1) > far || std::abs(x2) > far || std::abs(y2) > far) return 0;
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        core_blend_pixel(x, y, colour, 255);
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
    return 0;
}
