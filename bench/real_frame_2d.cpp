// Frame time of the real SDL backend on a 2-D frame of 200 texts and 100 boxes, without the
// 60 frames-a-second hold. Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" build/bench_real_frame_2d
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "platform_internal.h"

namespace {

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

void draw_frame(int font, int frame) {
    plat_clear_screen();
    for (int i = 0; i < 100; i++) {
        int x = (i % 10) * 100 + frame % 7, y = (i / 10) * 76;
        plat_draw_box(x, y, x + 90, y + 20, plat_rgb(40 + i, 80, 120), i % 2);
    }
    // "第%d区 東京大学 %02d:%02d" in CP932: the kind of row the race screens draw.
    for (int i = 0; i < 200; i++)
        plat_draw_formatted((i % 4) * 250, (i / 4) * 15, plat_rgb(200, 200, 200), font,
                            "\x91\xe6%d\x8b\xe6 \x93\x8c\x8b\x9e\x91\xe5\x8a\x77 %02d:%02d", i % 10 + 1,
                            (i + frame) % 60, i % 60);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main() {
    plat_change_window_mode(1);
    plat_set_window_title("Tollibrae bench");
    if (plat_init() != 0) {
        fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    plat_sdl_set_frame_hold(0);
    int font = plat_create_font(nullptr, 16, -1, -1, -1, -1, 0, -1);
    for (int i = 0; i < 30; i++) {   // warm the glyph cache and the window
        draw_frame(font, i);
        plat_flip_screen();
        plat_process_messages();
    }
    std::vector<double> draw, frame;
    for (int i = 0; i < 300; i++) {
        double t0 = now_ms();
        draw_frame(font, i);
        double t1 = now_ms();
        plat_flip_screen();
        double t2 = now_ms();
        plat_process_messages();
        draw.push_back(t1 - t0);
        frame.push_back(t2 - t0);
    }
    printf("200 texts + 100 boxes, 300 frames: median draw %.2f ms, median draw + present %.2f ms\n",
           median(draw), median(frame));
    plat_delete_font(font);
    plat_end();
    return 0;
}
