// The live 3-D view of the New Year ekiden early in its first section, 20 runners close together
// on screen, through the real SDL backend without the 60 frames-a-second hold: draw (the whole
// view up to the flip), present (the flip) and the whole frame, median and 95th percentile.
// Run under a display on two cores, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" taskset -c 0,1 build/bench_real_live_view
//   bench_real_live_view --threads 2   fills the models with two threads (the game uses one)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

#include "live_race_bench.h"
#include "model3d.h"
#include "platform_internal.h"

namespace {

void make_new_year_race() {
    make_new_year_pack_race();
    race_clock = 120;
    race_paused = 0;
}

int in_view = 0;

int models_in_view() {
    int n = 0;
    for (int u = 0; u < 20; u++) n += !plat_is_outside_view(plat_get_model_position(university_models[u]));
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (chdir(RUNTIME_DIR) != 0) return 1;
    plat_change_window_mode(1);
    plat_set_window_title("Tollibrae live view");
    if (plat_init() != 0) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    plat_sdl_set_frame_hold(0);
    const int threads = argc > 2 && std::strcmp(argv[1], "--threads") == 0 ? std::atoi(argv[2]) : 1;
    model3d_set_thread_count(threads);
    if (load_runner_models(".") != UNIVERSITY_COUNT) {
        std::fprintf(stderr, "runner models missing in %s/mmd\n", RUNTIME_DIR);
        return 1;
    }
    make_new_year_race();
    const race_view v = live_view_of(new_year_ekiden_event);
    const frame_times t = time_scene_frames(v, [] { in_view = models_in_view(); });
    const std::vector<double>&draw = t.draw, &present = t.present, &frame = t.frame;
    std::printf("live 3-D view, New Year ekiden first section, %d of 20 runners in view, %d thread(s), 300 frames\n",
                in_view, threads);
    std::printf("  draw    median %.2f ms  p95 %.2f ms\n", percentile(draw, 0.5), percentile(draw, 0.95));
    std::printf("  present median %.2f ms  p95 %.2f ms  (%.2f of the draw)\n", percentile(present, 0.5),
                percentile(present, 0.95), percentile(present, 0.5) / percentile(draw, 0.5));
    std::printf("  frame   median %.2f ms  p95 %.2f ms  (%.2f of the 16.7 ms of a 60 Hz frame)\n", percentile(frame, 0.5),
                percentile(frame, 0.95), percentile(frame, 0.95) / (1000.0 / 60));
    for (int u = 0; u < UNIVERSITY_COUNT; u++) plat_delete_model(university_models[u]);
    plat_end();
    return percentile(frame, 0.95) < 1000.0 / 60 ? 0 : 2;
}
