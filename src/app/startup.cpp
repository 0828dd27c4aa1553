/*
 * Starts the game and shuts it down around the main loop. It reads the window-mode file and
 * initialises the platform, then fills globals in a fixed order: fonts, sprites, university names,
 * 40 runner models with their run animations, uniform colours, the camera and light snapshot, and
 * the balance settings. It then finishes any interrupted save and removes leftover temporaries
 * before the title, so the menu never sees a half-written file. Every path that gets past
 * plat_init ends in release_resources.
 */
#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "core/palette.h"
#include "core/save_file.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "core/uniform_colours.h"
#include "core/university_names.h"
#include "plat.h"
#include "race/archive.h"


void create_game_fonts() {
    font_title = plat_create_font(nullptr, 40, 3, -1, -1, -1, 0, -1);
    font_large = plat_create_font(nullptr, 24, -1, -1, -1, -1, 0, -1);
    font_small = plat_create_font(nullptr, 12, -1, -1, -1, -1, 0, -1);
    font_normal = plat_create_font(nullptr, 16, -1, -1, -1, -1, 0, -1);
}

static void show_missing_names_file() {
    plat_clear_screen();
    plat_draw_text(100, 100, "name_univ.txt読み込みに失敗", grey(), font_normal);
    plat_flip_screen();
    plat_wait_key();
    game_mode = MODE_QUIT;
}

static void set_grade_letters() {
    // Six two-byte strings, each a letter and its terminator, copied in one block.
    static const char letters[6][2] = {"S", "A", "B", "C", "D", "E"};
    memcpy(grade_letters, letters, sizeof letters);
}

static void load_runner_models() {
    // Loads mmd/test00.pmx to mmd/test39.pmx, one per university index.
    for (int i = 0; i < 40; i++) {
        char path[32];
        snprintf(path, sizeof path, "mmd/test%02d.pmx", i);
        university_models[i] = plat_load_model(path);
    }
    // The far plane grows with camera_zoom, e.g. a zoom of 2 gives 2000.
    plat_set_camera_near_far(50.0f, 1000.0f * (float)camera_zoom);
    for (int i = 0; i < 40; i++) {
        // A quarter turn (minus pi/2) about the vertical axis.
        plat_set_model_rotation(university_models[i], {0.0f, -1.5707964f, 0.0f});
        university_run_anims[i] = plat_attach_animation(university_models[i], 0, -1, 0);
        university_run_anim_lengths[i] =
            plat_animation_total_time(university_models[i], university_run_anims[i]);
    }
}

static void save_camera_and_light() {
    plat_matrix view = plat_get_view_matrix();
    memcpy(saved_view_matrix, view.m, sizeof saved_view_matrix);
    plat_vec3 direction = plat_get_light_direction();
    plat_vec3 position = plat_get_light_position();
    memcpy(saved_light_direction, &direction, sizeof saved_light_direction);
    memcpy(saved_light_position, &position, sizeof saved_light_position);
}

void show_title_screen() {
    plat_clear_screen();
    unsigned disclaimer_colour = black();
    // A -1 means title.jpg could not be drawn; a text title replaces it and the disclaimer
    // switches to grey.
    if (plat_draw_image_file(0, 0, "title.jpg", 0) == -1) {
        plat_draw_text(435, 30, "Tollibrae", grey(), font_title);
        plat_draw_text(10, 678,
                       "このままでもゲームに支障はありませんが、title.jpgを実行ファイルと同じ"
                       "フォルダに入れると起動時に画像が表示されます。",
                       grey(), font_normal);
        plat_draw_text(462, 708, "Hit Any Key", grey(), font_large);
        disclaimer_colour = grey();
    }
    plat_draw_text(10, 756,
                   "※このゲームに登場する人物・団体は架空のものであり、実在の人物・団体とは"
                   "一切関係ありません。",
                   disclaimer_colour, font_small);
    plat_flip_screen();
    plat_wait_key();
}

// The handle is reset to -1 after release.
static void delete_font(int32_t* font) {
    plat_delete_font(*font);
    *font = -1;
}

static void delete_image(int32_t* image) {
    plat_delete_image(*image);
    *image = -1;
}

// Handles are set back to none as they are released, so nothing can draw with a stale one.
static void release_resources() {
    delete_font(&font_title);
    delete_font(&font_large);
    delete_font(&font_small);
    delete_font(&font_normal);
    delete_image(&runner_sprite);
    delete_image(&runner_sprite_small);
    for (int32_t& model : university_models) {
        plat_delete_model(model);
        model = -1;
    }
    plat_end();
}

int run_program() {
    plat_set_graph_mode(1024, 768, 16, 60);
    plat_set_window_title("Tollibrae");
    // Returns before plat_init, so nothing needs releasing yet.
    if (!read_window_mode_file()) return 0;
    if (window_mode == 1) {
        plat_change_window_mode(1);
        plat_set_close_button_ends(0);
        plat_set_run_when_inactive(1);
    }
    // The log setting has to precede plat_init; a failure of either gives exit code -1.
    if (plat_set_log_file(0) == -1 || plat_init() == -1) return -1;
    plat_set_draw_target(PLAT_BACK_BUFFER);
    plat_set_mouse_visible(1);

    create_game_fonts();
    runner_sprite = plat_load_image("gazou/hito.png", 0);
    runner_sprite_small = plat_load_image("gazou/hito16.png", 0);
    // Without the names file the game quits before the main loop, but still releases what was
    // loaded.
    if (!read_university_names()) {
        show_missing_names_file();
        release_resources();
        return 0;
    }
    set_grade_letters();
    load_runner_models();
    read_uniform_colours_file();
    for (int i = 0; i < 40; i++) apply_uniform_colours(i);
    save_camera_and_light();
    read_balance_settings();
    finish_interrupted_save();
    remove_settings_temporaries();
    remove_archive_temporaries();
    show_title_screen();

    // The main loop starts at the menu with the holiday skip off.
    game_mode = MODE_MENU;
    holiday_active = 0;
    season_screen = SCREEN_MENU;
    game_main_root();
    release_resources();
    return 0;
}
