// What the benchmarks of the race view share: the clock, percentiles, the 40 runner models in
// their uniform colours, and a New Year ekiden of 20 teams running in one pack.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/uniform_colours.h"
#include "support/live_race.h"

inline double now_ms() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

inline double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, (size_t)(p * (double)v.size()))];
}

// mmd/test00.pmx to test39.pmx under folder, as start-up loads and colours them; answers how
// many loaded.
inline int load_runner_models(const char* folder) {
    int loaded = 0;
    plat_set_camera_near_far(50.0f, 1000.0f * (float)camera_zoom);
    for (int i = 0; i < UNIVERSITY_COUNT; i++) {
        char path[512];
        snprintf(path, sizeof path, "%s/mmd/test%02d.pmx", folder, i);
        university_models[i] = plat_load_model(path);
        plat_set_model_rotation(university_models[i], {0.0f, -1.5707964f, 0.0f});
        university_run_anims[i] = plat_attach_animation(university_models[i], 0, -1, 0);
        university_run_anim_lengths[i] = plat_animation_total_time(university_models[i], university_run_anims[i]);
        uniform_top_red[i] = 40 + 5 * i, uniform_top_green[i] = 200 - 4 * i, uniform_top_blue[i] = 90;
        uniform_bottom_red[i] = uniform_bottom_green[i] = uniform_bottom_blue[i] = 30;
        apply_uniform_colours(i);
        loaded += university_models[i] >= 0;
    }
    return loaded;
}

// Ten sections of 21.7 km; the 20 teams 0.05 s apart per 100 m, so they run in one pack.
inline void make_new_year_pack_race() {
    make_live_race(new_year_ekiden_event, 20, 10, 217);
    for (int u = 0; u < 20; u++)
        for (int s = 0; s < 10; s++)
            for (int w = 0; w < 217; w++) universities[u].segment_times[s][w] = 17.5 + 0.05 * u;
}
