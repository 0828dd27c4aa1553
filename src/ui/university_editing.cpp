/*
 * Edits a university's look and name through shared game state. That state covers start-up's saved
 * camera and light arrays, the model ids in university_models, the six uniform colour arrays and
 * the picker's picked_red/green/blue results. A colour change goes into the arrays first, then
 * onto the model through apply_uniform_colours, then to disk.
 */
#include "ui/university_editing.h"

#include <cstdio>
#include <cstring>

#include "core/file_io.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "core/uniform_colours.h"
#include "plat.h"
#include "ui/color_picker.h"

void draw_uniform_model(int u) {
    plat_matrix view;
    memcpy(view.m, saved_view_matrix, sizeof view.m);
    plat_set_view_matrix(view);
    plat_set_light_direction({saved_light_direction[0], saved_light_direction[1], saved_light_direction[2]});
    plat_set_light_position({saved_light_position[0], saved_light_position[1], saved_light_position[2]});
    const int model = university_models[u];
    plat_set_model_position(model, {320.0f, -70.0f, 600.0f});
    plat_set_model_rotation(model, {0.0f, 0.0f, 0.0f});
    plat_set_model_scale(model, {20.0f, 20.0f, 20.0f});
    plat_draw_model(model);
    // Restores a quarter turn about the vertical axis and unit scale once the enlarged draw is
    // done.
    plat_set_model_rotation(model, {0.0f, -1.5707964f, 0.0f});
    plat_set_model_scale(model, {1.0f, 1.0f, 1.0f});
}

void change_uniform_colour(int u, int upper) {
    // Anything but 1 from the picker leaves the arrays, the model and the file untouched.
    if (pick_uniform_color() != 1) return;
    if (upper) {
        uniform_top_red[u] = picked_red;
        uniform_top_green[u] = picked_green;
        uniform_top_blue[u] = picked_blue;
    } else {
        uniform_bottom_red[u] = picked_red;
        uniform_bottom_green[u] = picked_green;
        uniform_bottom_blue[u] = picked_blue;
    }
    apply_uniform_colours(u);
    if (!write_uniform_colours_file()) show_write_failure("unicolor.dat");
}

text_entry_outcome rename_university(int u) {
    char title[64];
    // At most 12 bytes of the name plus the suffix fit the 64-byte title.
    snprintf(title, sizeof title, "%.12sの名前変更", universities[u].name);
    // One byte below the record size leaves room for the NUL.
    return run_text_entry(universities[u].name, RECORD_NAME_BYTES - 1,
                          {.title = title,
                           .prompt = "全角6文字以内で入力してください（ESCでキャンセル、ENTERで確定）",
                           .notes = {"※新たに新規ゲームスタートさせても大学名の変更を保持させたい場合には、",
                                     "　data>nameフォルダの中のname_univ.txtを弄る必要があります。",
                                     "　ただし、自己責任でお願いします。"}});
}
