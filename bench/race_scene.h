// The live race frame the 3-D benchmarks draw: 40 animated runners strung out behind the
// leader 60 km into the course, the camera ahead of the leader, 1000 road lines and (when asked)
// 200 labels, as the live view draws them each frame.
#pragma once

#include "plat.h"

inline void draw_race_frame(const int models[40], float anim_time, float scale, bool labels) {
    const float leader = 600000.0f;
    plat_clear_screen();
    plat_set_camera_position_target({leader + 150, 50, -50 + 100}, {leader, 0, -50});
    for (int i = 0; i < 500; i++) {   // ticks every 100 m: 1000 lines
        float x = leader - 25000 + 100.0f * float(i);
        plat_draw_line_3d({x, 0, -500}, {x, 0, -450}, plat_rgb(100, 100, 100));
        plat_draw_line_3d({x, 0, -50}, {x, 0, 0}, plat_rgb(100, 100, 100));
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
    if (!labels) return;
    for (int i = 0; i < 200; i++) {   // "%d位 %s" in CP932, the live view's label
        int k = i % 40;
        plat_vec3 s = plat_world_to_screen(plat_get_model_position(models[k]));
        plat_draw_formatted_default_font(int(s.x) + 25 + (i / 40) * 40, int(s.y) - 16 * (i / 40),
                                         plat_rgb(200, 200, 200), "%d\x88\xca %s", k + 1,
                                         "\x93\x8c\x8b\x9e\x91\xe5\x8a\x77");
    }
}
