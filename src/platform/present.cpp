// Putting the software frame on a window: where it sits (1:1 in a 1024 x 768 window, scaled
// and letterboxed on a larger or smaller output), which rows changed since the frame last sent,
// and the nearest-pixel copy of those rows. Pure memory work; the real backend calls it.
#include <algorithm>
#include <cstring>

#include "platform_internal.h"

present_rect present_letterbox(int out_w, int out_h) {
    if (out_w <= 0 || out_h <= 0) return {0, 0, FRAME_WIDTH, FRAME_HEIGHT};
    // The larger of the two scales that fit: out_w / 1024 against out_h / 768, in integers.
    int w = out_w, h = (int)((int64_t)out_w * FRAME_HEIGHT / FRAME_WIDTH);
    if (h > out_h) {
        h = out_h;
        w = (int)((int64_t)out_h * FRAME_WIDTH / FRAME_HEIGHT);
    }
    return {(out_w - w) / 2, (out_h - h) / 2, w, h};
}

static int floor_div(int64_t a, int64_t b) { return (int)(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// A point on the bars maps outside the frame, so it is under no button.
void present_output_to_frame(const present_rect& r, int ox, int oy, int* fx, int* fy) {
    *fx = floor_div((int64_t)(ox - r.x) * FRAME_WIDTH, std::max(r.w, 1));
    *fy = floor_div((int64_t)(oy - r.y) * FRAME_HEIGHT, std::max(r.h, 1));
}

bool present_take_changes(const uint32_t* frame, uint32_t* shown, int* first_row, int* last_row) {
    constexpr size_t ROW_BYTES = FRAME_WIDTH * sizeof(uint32_t);
    int first = -1, last = -1;
    for (int y = 0; y < FRAME_HEIGHT; ++y) {
        const uint32_t* row = frame + (size_t)y * FRAME_WIDTH;
        uint32_t* kept = shown + (size_t)y * FRAME_WIDTH;
        if (std::memcmp(row, kept, ROW_BYTES) == 0) continue;
        std::memcpy(kept, row, ROW_BYTES);
        if (first < 0) first = y;
        last = y;
    }
    *first_row = first;
    *last_row = last;
    return first >= 0;
}

// The output rows whose nearest frame row lies in first..last.
static void output_rows_of(const present_rect& r, int first, int last, int* out_first, int* out_last) {
    *out_first = (int)(((int64_t)first * r.h + FRAME_HEIGHT - 1) / FRAME_HEIGHT);
    *out_last = (int)(((int64_t)(last + 1) * r.h + FRAME_HEIGHT - 1) / FRAME_HEIGHT) - 1;
    *out_last = std::min(*out_last, r.h - 1);
}

void present_write_rows(const uint32_t* shown, int first, int last, const present_rect& r, uint32_t* out,
                        int out_pitch, uint32_t alpha, int* out_first, int* out_last) {
    output_rows_of(r, first, last, out_first, out_last);
    static int column_of[PRESENT_MAX_OUTPUT];
    static int columns_for = -1;
    const int w = std::min(r.w, PRESENT_MAX_OUTPUT);
    if (columns_for != w) {
        for (int x = 0; x < w; ++x) column_of[x] = (int)((int64_t)x * FRAME_WIDTH / r.w);
        columns_for = w;
    }
    for (int oy = *out_first; oy <= *out_last; ++oy) {
        const uint32_t* row = shown + (size_t)((int64_t)oy * FRAME_HEIGHT / r.h) * FRAME_WIDTH;
        uint32_t* dst = out + (size_t)(r.y + oy) * out_pitch + r.x;
        if (w == FRAME_WIDTH && alpha == 0) std::memcpy(dst, row, FRAME_WIDTH * sizeof(uint32_t));
        else
            for (int x = 0; x < w; ++x) dst[x] = row[column_of[x]] | alpha;
    }
    *out_first += r.y;
    *out_last += r.y;
}
