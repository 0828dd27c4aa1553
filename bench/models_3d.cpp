// The 3-D race frame on the headless backend: 40 animated runners, 1000 3-D lines and 200
// labels; and loading the 40 runner models. Arguments of RaceFrame: threads, model scale.
//   bench_models_3d --scene [PNG]   prints the 40-runner check scene's chest pixels instead (the
//                                   end-to-end test compares them with the real window's) and
//                                   writes the frame to PNG when given.
//   bench_models_3d --live-chest    prints the screen pixel of the chest of the runner the live
//                                   view's camera follows (zoom 10, the camera ahead of him).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "core.h"
#include "headless.h"
#include "model3d.h"
#include "plat.h"
#include "race_scene.h"
#include "support/model_scene.h"

namespace {

int models[SCENE_MODELS];

void delete_models() {
    for (int m : models) plat_delete_model(m);
}

void RaceFrame(benchmark::State& state) {
    model3d_set_thread_count(int(state.range(0)));
    scene_load(RUNTIME_DIR, models);
    plat_set_camera_near_far(50, 10000);
    float t = 0, scale = float(state.range(1));
    for (auto _ : state) {
        draw_race_frame(models, t, scale, true);
        t = t + 2 >= 80 ? 0 : t + 2;
        benchmark::DoNotOptimize(core_frame[FRAME_WIDTH * 300 + 512]);
    }
    delete_models();
}
BENCHMARK(RaceFrame)->ArgsProduct({{1, 2}, {1, 3}})->ArgNames({"threads", "scale"})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void LoadFortyModels(benchmark::State& state) {
    for (auto _ : state) {
        scene_load(RUNTIME_DIR, models);
        state.PauseTiming();
        delete_models();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadFortyModels)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// One line per runner: index, chest pixel x y, the frame's pixel there, the shirt colour.
int print_scene(const char* png) {
    scene_load(RUNTIME_DIR, models);
    scene_draw(models);
    for (int i = 0; i < SCENE_MODELS; i++) {
        plat_vec3 s = plat_world_to_screen(scene_chest(i));
        int x = int(s.x), y = int(s.y);
        scene_colour c = scene_shirt(i);
        std::printf("%d %d %d %06x %d %d %d\n", i, x, y, core_frame[y * FRAME_WIDTH + x], c.r, c.g, c.b);
    }
    plat_flip_screen();
    return png && headless_write_frame_png(png) != 0 ? 1 : 0;
}

// The live view puts its camera 150 ahead, 50 up and 100 nearer the road's edge than the runner
// it follows, who faces along +x; where he stands does not change the picture.
int print_live_chest() {
    plat_set_camera_near_far(50, 10000);
    plat_set_camera_position_target({150, 50, 50}, {0, 0, -50});
    const plat_vec3 s = plat_world_to_screen({1.0f, 13.5f, -50});
    std::printf("%d %d\n", int(s.x), int(s.y));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    plat_init();
    if (argc > 1 && std::strcmp(argv[1], "--live-chest") == 0) return print_live_chest();
    if (argc > 1 && std::strcmp(argv[1], "--scene") == 0) return print_scene(argc > 2 ? argv[2] : nullptr);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
