// The 3-D race frame on the drawing core: 40 animated runners as the live view places them,
// 1000 3-D lines, and loading the 40 runner models. Argument of RaceFrame: filling threads.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core.h"
#include "model3d.h"
#include "plat.h"

namespace {

int models[40];

void load_models() {
    for (int i = 0; i < 40; i++) {
        char path[256];
        std::snprintf(path, sizeof path, RUNTIME_DIR "/mmd/test%02d.pmx", i);
        models[i] = plat_load_model(path);
        plat_set_model_rotation(models[i], {0, -1.5707964f, 0});
        plat_attach_animation(models[i], 0, -1, 0);
        float r = float(i * 6) / 255.1f, g = float(255 - i * 6) / 255.1f;
        plat_set_material_diffuse(models[i], 1, plat_make_float_color(r * 0.5f, g * 0.5f, 0.1f, 1));
        plat_set_material_specular(models[i], 1, plat_make_float_color(r, g, 0.2f, 1));
        plat_set_material_ambient(models[i], 1, plat_make_float_color(r * 0.25f, g * 0.25f, 0.05f, 1));
    }
}

void delete_models() {
    for (int m : models) plat_delete_model(m);
}

void clear_frame() {
    for (int i = 0; i < FRAME_WIDTH * FRAME_HEIGHT; i++) {
        core_frame[i] = 0;
        core_depth[i] = 1.0f;
    }
}

// A pack strung out behind the leader 60 km into the race, zoom 10, camera ahead of the leader.
void draw_race_frame(float anim_time, float scale) {
    const float leader = 600000.0f;
    clear_frame();
    plat_set_camera_position_target({leader + 150, 50, -50 + 100}, {leader, 0, -50});
    for (int i = 0; i < 500; i++) {   // ticks every 100 m, edges: 1000 lines
        float x = leader - 25000 + 100.0f * float(i);
        plat_draw_line_3d({x, 0, -500}, {x, 0, -450}, 0x646464);
        plat_draw_line_3d({x, 0, -50}, {x, 0, 0}, 0x646464);
    }
    plat_set_light_position({leader + 100, 1000, -50});
    plat_set_light_direction({-0.3f, -0.58f, 0.58f});
    for (int k = 39; k >= 0; k--) {
        float x = leader - 35.0f * float(k) * scale;
        float z = -50.0f - 50.0f * float(k % 3);
        plat_set_model_position(models[k], {x, 0, z});
        plat_set_animation_time(models[k], 0, anim_time + float(k % 7) * 6);
        plat_set_model_scale(models[k], {scale, scale, scale});
        plat_draw_model(models[k]);
    }
}

void RaceFrame(benchmark::State& state) {
    model3d_set_thread_count(int(state.range(0)));
    load_models();
    plat_set_camera_near_far(50, 10000);
    float t = 0, scale = float(state.range(1));
    for (auto _ : state) {
        draw_race_frame(t, scale);
        t = t + 2 >= 80 ? 0 : t + 2;
        benchmark::DoNotOptimize(core_frame[FRAME_WIDTH * 300 + 512]);
    }
    delete_models();
}
BENCHMARK(RaceFrame)->ArgsProduct({{1, 2}, {1, 3}})->ArgNames({"threads", "scale"})
    ->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void LoadFortyModels(benchmark::State& state) {
    for (auto _ : state) {
        load_models();
        state.PauseTiming();
        delete_models();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadFortyModels)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
