// The platform seam: the only header the game code includes for window, drawing, text, input,
// timing, chance and 3-D models. Two backends implement it (SDL2 for the real window, headless for
// tests and benchmarks) over one software drawing core, so both produce the same frames.
//
// Handles are ints; -1 means none. Every draw and delete call accepts -1 and does nothing.
// Strings are CP932 (Shift-JIS) bytes, NUL-ended. Coordinates are pixels of the fixed
// 1024 x 768 frame, origin top left.
#pragma once

#include <cstdint>

// ---- window and system -------------------------------------------------------------------

int plat_set_graph_mode(int width, int height, int colour_bits, int refresh_rate);
int plat_set_window_title(const char* title);
int plat_change_window_mode(int window_mode);        // 1 window, 0 full screen
int plat_set_close_button_ends(int ends);             // 0: the close button only reports closing
int plat_set_run_when_inactive(int run);
int plat_set_log_file(int enabled);                   // the platform writes no log; 0 on success
int plat_init();                                      // 0, or -1 when the platform cannot start
int plat_end();
int plat_process_messages();                          // 0, or -1 once the program must end (and ever after)
int plat_is_window_active();                          // 1 active, 0 inactive
int plat_is_window_mode();                            // 1 window, 0 full screen
int plat_set_mouse_visible(int visible);

// ---- frame and colour --------------------------------------------------------------------

enum { PLAT_BACK_BUFFER = -2 };
int plat_set_draw_target(int target);
int plat_clear_screen();
int plat_flip_screen();                               // presents, then holds 60 frames a second
unsigned plat_rgb(int red, int green, int blue);

struct plat_float_color { float r, g, b, a; };
plat_float_color plat_make_float_color(float r, float g, float b, float a);

// ---- text --------------------------------------------------------------------------------

// face nullptr = the default Japanese Gothic face; thickness -1 = default; the other style
// arguments (-1 = default) are accepted for the callers' sake and do not change the face.
int plat_create_font(const char* face, int size, int thickness, int type, int charset,
                     int edge_size, int italic, int handle);
int plat_delete_font(int font);
int plat_draw_text(int x, int y, const char* text, unsigned colour, int font);
int plat_draw_text_default_font(int x, int y, const char* text, unsigned colour);
int plat_draw_formatted(int x, int y, unsigned colour, int font, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
int plat_draw_formatted_default_font(int x, int y, unsigned colour, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// ---- shapes and images -------------------------------------------------------------------

int plat_draw_box(int x1, int y1, int x2, int y2, unsigned colour, int filled);  // x2, y2 excluded
int plat_draw_line(int x1, int y1, int x2, int y2, unsigned colour);              // end point excluded
int plat_load_image(const char* path, int flags);                                // PNG or JPEG
int plat_delete_image(int image);
int plat_draw_image_mirrored(int x, int y, int image, int transparent);
int plat_draw_image_file(int x, int y, const char* path, int transparent);        // -1: no such image

// ---- input -------------------------------------------------------------------------------

// DirectInput keyboard scan codes, the codes the game uses.
enum {
    KEY_ESCAPE = 1, KEY_1 = 2, KEY_2 = 3, KEY_3 = 4, KEY_4 = 5, KEY_5 = 6, KEY_6 = 7, KEY_7 = 8,
    KEY_8 = 9, KEY_9 = 10, KEY_0 = 11, KEY_MINUS = 12, KEY_BACK = 14, KEY_TAB = 15,
    KEY_Q = 16, KEY_W = 17, KEY_E = 18, KEY_R = 19, KEY_T = 20, KEY_Y = 21, KEY_U = 22, KEY_I = 23,
    KEY_O = 24, KEY_P = 25, KEY_RETURN = 28, KEY_LCONTROL = 29, KEY_A = 30, KEY_S = 31,
    KEY_D = 32, KEY_F = 33, KEY_G = 34, KEY_H = 35, KEY_J = 36, KEY_K = 37, KEY_L = 38,
    KEY_LSHIFT = 42, KEY_Z = 44, KEY_X = 45, KEY_C = 46, KEY_V = 47, KEY_B = 48, KEY_N = 49,
    KEY_M = 50, KEY_RSHIFT = 54, KEY_SPACE = 57,
    KEY_NUMPAD7 = 71, KEY_NUMPAD8 = 72, KEY_NUMPAD9 = 73, KEY_SUBTRACT = 74, KEY_NUMPAD4 = 75,
    KEY_NUMPAD5 = 76, KEY_NUMPAD6 = 77, KEY_ADD = 78, KEY_NUMPAD1 = 79, KEY_NUMPAD2 = 80,
    KEY_NUMPAD3 = 81, KEY_NUMPAD0 = 82, KEY_NUMPADENTER = 156, KEY_RCONTROL = 157,
    KEY_UP = 200, KEY_PGUP = 201, KEY_LEFT = 203, KEY_RIGHT = 205, KEY_DOWN = 208,
    KEY_PGDN = 209,
};
enum { PLAT_INPUT_KEYS = 1, PLAT_INPUT_PAD = 2, PLAT_INPUT_MOUSE = 4, PLAT_INPUT_ALL = 7 };
enum { PLAT_MOUSE_LEFT = 1, PLAT_MOUSE_RIGHT = 2, PLAT_MOUSE_MIDDLE = 4 };

int plat_key_down(int key);                           // 1 held, 0 not
int plat_any_input_down(int sources);                 // non-zero while anything of sources is held
int plat_wait_key();                                  // waits for a key press; at once once the program must end
int plat_flush_typed_chars();
int plat_mouse_buttons();                             // PLAT_MOUSE_* bits
int plat_mouse_position(int* x, int* y);              // frame pixels

// Modal number entry drawn over the last frame. Answers a value in min..max on Enter,
// max + 1 on Esc (when esc_allowed), min - 1 when the program must end.
int plat_input_number(int x, int y, int max, int min, int esc_allowed);

// Text fields (IME aware). state: 0 typing, 1 confirmed with Enter, 2 cancelled with Esc,
// -1 failed. Text is CP932, cut to max_bytes on a character boundary; characters without a
// CP932 form are refused.
int plat_create_text_field(int max_bytes, int esc_allowed, int single_byte_only,
                           int digits_only, int double_byte_only, int multi_line);
int plat_set_text_field(int field, const char* text);
int plat_activate_text_field(int field);
int plat_draw_text_field(int x, int y, int field);
int plat_draw_ime_mode(int x, int y);
int plat_text_field_state(int field);
int plat_get_text_field(int field, char* out, int out_size);
int plat_delete_text_field(int field);

// ---- timing and chance -------------------------------------------------------------------

// Waits ms milliseconds. Polling loops call plat_wait_ms(1) for their 1 ms pause each pass, so the
// headless backend's virtual clock sees every pause.
int plat_wait_ms(int ms);
int64_t plat_now_ms();                                // the platform's millisecond clock
int plat_random(int n);                               // uniform over 0..n; n <= 0 answers 0

// ---- 3-D models, camera and light --------------------------------------------------------
// Left-handed, Y up, vertical field of view 60 degrees.

struct plat_vec3 { float x, y, z; };
struct plat_matrix { float m[4][4]; };

int plat_load_model(const char* path);                // PMX 2.0; -1 when it cannot be read
int plat_delete_model(int model);
int plat_draw_model(int model);
int plat_set_model_position(int model, plat_vec3 position);
plat_vec3 plat_get_model_position(int model);
int plat_set_model_rotation(int model, plat_vec3 radians);
int plat_set_model_scale(int model, plat_vec3 scale);
// Attaches animation anim_index of the model (0: the motion file beside it); answers an
// attachment index or -1.
int plat_attach_animation(int model, int anim_index, int source_model, int name_check);
float plat_animation_total_time(int model, int attachment);
int plat_set_animation_time(int model, int attachment, float time);
int plat_set_material_ambient(int model, int material, plat_float_color colour);
int plat_set_material_diffuse(int model, int material, plat_float_color colour);
int plat_set_material_specular(int model, int material, plat_float_color colour);

int plat_set_camera_near_far(float near_distance, float far_distance);
int plat_set_camera_position_target(plat_vec3 position, plat_vec3 target);   // up +Y
plat_matrix plat_get_view_matrix();
int plat_set_view_matrix(plat_matrix view);
int plat_is_outside_view(plat_vec3 point);            // 1 outside the view, 0 inside
plat_vec3 plat_world_to_screen(plat_vec3 point);      // x, y in frame pixels, z depth 0..1
int plat_draw_line_3d(plat_vec3 from, plat_vec3 to, unsigned colour);
plat_vec3 plat_get_light_direction();
plat_vec3 plat_get_light_position();
int plat_set_light_direction(plat_vec3 direction);
int plat_set_light_position(plat_vec3 position);
