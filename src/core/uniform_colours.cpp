// Uniform colours on the runner models: the shirt is material 1, the shorts material 2.
#include "core/uniform_colours.h"

#include "core/state.h"
#include "plat.h"

// Divides each 0–255 channel by 255.1, so 255 comes out just under 1.0 (about 0.9996) before the
// factor scales it; alpha is always 1.
static plat_float_color scaled_colour(int r, int g, int b, float factor) {
    return plat_make_float_color(r / 255.1f * factor, g / 255.1f * factor, b / 255.1f * factor,
                                 1.0f);
}

// One colour gives all three lights: diffuse at half, specular at full and ambient at a quarter,
// so a channel of 200 becomes about 0.392, 0.784 and 0.196.
static void apply_material_colour(int model, int material, int r, int g, int b) {
    plat_set_material_diffuse(model, material, scaled_colour(r, g, b, 0.5f));
    plat_set_material_specular(model, material, scaled_colour(r, g, b, 1.0f));
    plat_set_material_ambient(model, material, scaled_colour(r, g, b, 0.25f));
}

// u indexes the model and colour tables unchecked.
void apply_uniform_colours(int u) {
    apply_material_colour(university_models[u], 1, uniform_top_red[u], uniform_top_green[u],
                          uniform_top_blue[u]);
    apply_material_colour(university_models[u], 2, uniform_bottom_red[u],
                          uniform_bottom_green[u], uniform_bottom_blue[u]);
}
