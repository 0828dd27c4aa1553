// 3-D models, camera and light. Until the model reader and rasterizer land, models fail to load
// (-1) and every call on them does nothing, as for any model that failed to load.
#include "plat.h"

int plat_load_model(const char*) { return -1; }
int plat_delete_model(int) { return 0; }
int plat_draw_model(int) { return 0; }
int plat_set_model_position(int, plat_vec3) { return 0; }
plat_vec3 plat_get_model_position(int) { return {0, 0, 0}; }
int plat_set_model_rotation(int, plat_vec3) { return 0; }
int plat_set_model_scale(int, plat_vec3) { return 0; }
int plat_attach_animation(int, int, int, int) { return -1; }
float plat_animation_total_time(int, int) { return 0; }
int plat_set_animation_time(int, int, float) { return 0; }
int plat_set_material_ambient(int, int, plat_float_color) { return 0; }
int plat_set_material_diffuse(int, int, plat_float_color) { return 0; }
int plat_set_material_specular(int, int, plat_float_color) { return 0; }
int plat_set_camera_near_far(float, float) { return 0; }
int plat_set_camera_position_target(plat_vec3, plat_vec3) { return 0; }
plat_matrix plat_get_view_matrix() { return {}; }
int plat_set_view_matrix(plat_matrix) { return 0; }
int plat_is_outside_view(plat_vec3) { return 1; }
plat_vec3 plat_world_to_screen(plat_vec3) { return {0, 0, 0}; }
int plat_draw_line_3d(plat_vec3, plat_vec3, unsigned) { return 0; }
plat_vec3 plat_get_light_direction() { return {0, 0, 1}; }
plat_vec3 plat_get_light_position() { return {0, 0, 0}; }
int plat_set_light_direction(plat_vec3) { return 0; }
int plat_set_light_position(plat_vec3) { return 0; }
