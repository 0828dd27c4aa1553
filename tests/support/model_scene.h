// The 40-runner check scene: every university model in its own uniform colours, in a grid of
// 8 x 5 facing the default camera, each in a different pose. The headless test and the real
// window's end-to-end check draw it and look at each runner's chest, where plat_world_to_screen
// says it is, for the shirt colour.
#pragma once

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "plat.h"

constexpr int SCENE_MODELS = 40;
constexpr float SCENE_SCALE = 6;

struct scene_colour {
    int r, g, b;
};

// Shirts of 40 different colours, no channel above 120 so that lighting never saturates.
inline scene_colour scene_shirt(int i) {
    return {10 + (i * 37) % 111, 10 + (i * 53 + 40) % 111, 10 + (i * 71 + 80) % 111};
}
inline scene_colour scene_shorts(int i) { return {20 + (i * 13) % 60, 20, 90}; }

inline plat_vec3 scene_position(int i) {
    int column = i % 8, row = i / 8;
    return {64.0f + 128.0f * float(column), 768.0f - 145.0f - 150.0f * float(row), 0.0f};
}

// A point on the front of the shirt, between the shoulders and the waist.
inline plat_vec3 scene_chest(int i) {
    plat_vec3 p = scene_position(i);
    return {p.x, p.y + 13.5f * SCENE_SCALE, p.z - 1.0f * SCENE_SCALE};
}

inline void scene_colour_material(int model, int material, scene_colour c) {
    float r = float(c.r) / 255.1f, g = float(c.g) / 255.1f, b = float(c.b) / 255.1f;
    plat_set_material_diffuse(model, material, plat_make_float_color(r * 0.5f, g * 0.5f, b * 0.5f, 1));
    plat_set_material_specular(model, material, plat_make_float_color(r, g, b, 1));
    plat_set_material_ambient(model, material, plat_make_float_color(r * 0.25f, g * 0.25f, b * 0.25f, 1));
}

// Loads mmd/test00..39.pmx under runtime_dir as start-up does; answers how many loaded.
inline int scene_load(const char* runtime_dir, int models[SCENE_MODELS]) {
    int loaded = 0;
    for (int i = 0; i < SCENE_MODELS; i++) {
        char path[512];
        std::snprintf(path, sizeof path, "%s/mmd/test%02d.pmx", runtime_dir, i);
        models[i] = plat_load_model(path);
        loaded += models[i] >= 0;
        plat_set_model_rotation(models[i], {0, -1.5707964f, 0});
        plat_attach_animation(models[i], 0, -1, 0);
        scene_colour_material(models[i], 1, scene_shirt(i));
        scene_colour_material(models[i], 2, scene_shorts(i));
    }
    return loaded;
}

// Draws the grid under the default camera and light (the view start-up saves).
inline void scene_draw(const int models[SCENE_MODELS]) {
    plat_clear_screen();
    for (int i = 0; i < SCENE_MODELS; i++) {
        plat_set_model_position(models[i], scene_position(i));
        plat_set_model_rotation(models[i], {0, 0, 0});
        plat_set_model_scale(models[i], {SCENE_SCALE, SCENE_SCALE, SCENE_SCALE});
        plat_set_animation_time(models[i], 0, float(2 * i));
        plat_draw_model(models[i]);
    }
}

// A lit uniform colour is the colour times one factor: each channel within 3 of k x colour.
inline bool scene_is_shade_of(unsigned got, scene_colour c) {
    int gr = int(got >> 16 & 255), gg = int(got >> 8 & 255), gb = int(got & 255);
    int top = std::max({c.r, c.g, c.b});
    int got_top = top == c.r ? gr : top == c.g ? gg : gb;
    if (got_top < 10) return false;
    double k = double(got_top) / top;
    return std::abs(gr - k * c.r) <= 3 && std::abs(gg - k * c.g) <= 3 && std::abs(gb - k * c.b) <= 3;
}
