// The 3-D race frame in the real SDL window: 40 animated runners, 1000 3-D lines and 200
// labels, drawn and presented without the 60 frames-a-second hold; and the time to load the 40
// runner models. Run under a display, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" build/bench_real_models_3d
//   bench_real_models_3d --threads N   fills with N threads (1 or 2; 1 by default)
//   bench_real_models_3d --scene   shows the 40-runner check scene and prints, per runner, its
//                                  chest pixel and the frame's colour there, then "ready", and
//                                  keeps the window up (about 60 s) for the end-to-end check.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core.h"
#include "model3d.h"
#include "platform_internal.h"
#include "race_scene.h"
#include "support/model_scene.h"

namespace {

double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int show_scene(const int models[SCENE_MODELS]) {
    scene_draw(models);
    plat_flip_screen();
    for (int i = 0; i < SCENE_MODELS; i++) {
        plat_vec3 s = plat_world_to_screen(scene_chest(i));
        int x = int(s.x), y = int(s.y);
        scene_colour c = scene_shirt(i);
        std::printf("%d %d %d %06x %d %d %d\n", i, x, y, core_frame[y * FRAME_WIDTH + x], c.r, c.g, c.b);
    }
    std::printf("ready\n");
    std::fflush(stdout);
    for (int i = 0; i < 600 && plat_process_messages() == 0; i++) {
        scene_draw(models);
        plat_flip_screen();
        plat_wait_ms(100);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    plat_change_window_mode(1);
    plat_set_window_title("Tollibrae 3-D");
    if (plat_init() != 0) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    plat_sdl_set_frame_hold(0);
    int models[SCENE_MODELS];
    double t0 = now_ms();
    int loaded = scene_load(RUNTIME_DIR, models);
    double load_ms = now_ms() - t0;
    if (loaded != SCENE_MODELS) {
        std::fprintf(stderr, "only %d of %d runner models loaded\n", loaded, SCENE_MODELS);
        return 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--scene") == 0) return show_scene(models);
    int threads = argc > 2 && std::strcmp(argv[1], "--threads") == 0 ? std::atoi(argv[2]) : 1;
    model3d_set_thread_count(threads);
    plat_set_camera_near_far(50, 10000);
    std::vector<double> draw, frame;
    float t = 0;
    for (int i = 0; i < 330; i++) {
        double a = now_ms();
        draw_race_frame(models, t, 1, true);
        double b = now_ms();
        plat_flip_screen();
        double c = now_ms();
        plat_process_messages();
        t = t + 2 >= 80 ? 0 : t + 2;
        if (i < 30) continue;   // warm the glyph cache and the window
        draw.push_back(b - a);
        frame.push_back(c - a);
    }
    std::printf("loading 40 runner models: %.1f ms\n", load_ms);
    std::printf("40 runners + 1000 3-D lines + 200 labels, %d thread(s), 300 frames: median draw "
                "%.2f ms, median draw + present %.2f ms\n", threads, median(draw), median(frame));
    for (int m : models) plat_delete_model(m);
    plat_end();
    return 0;
}
