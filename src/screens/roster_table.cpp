/*
 * Shows one university's 40-runner roster and lets the player cycle the training of their own
 * runners from the training cells. run_roster_table draws once and waits for fresh input, then
 * loops over the back button, the view, row-mode and page controls, redrawing after each. Names
 * and training cells react only while setup is not in progress. Training is kept as a pair:
 * special_training[slot] (0 means none) and the runner's training_target. step_runner_training
 * moves that pair along one ring.
 */
#include "screens/roster_table.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"
#include "ui/roster_rows.h"


// While special is 1-10 the target is left alone, except at the wrap points. Forward from 23km
// sets special 1 but keeps target 23km, and backward from special 1 restores 23km. Forward from
// special 10 clears special and sets 5000; backward from 5000 sets special 10. A special outside
// 0-10 falls through to the target checks.
void step_runner_training(int slot, int forward) {
    int& special = special_training[slot];
    int& target = runners[slot].training_target;
    if (forward) {
        if (special >= 1 && special <= 9) {
            special++;
        } else if (special == 10) {
            special = 0;
            target = TARGET_TRACK_5000;
        } else if (target == TARGET_TRACK_5000) {
            target = TARGET_TRACK_10000;
        } else if (target == TARGET_TRACK_10000) {
            target = TARGET_ROAD_23KM;
        } else if (target == TARGET_ROAD_23KM) {
            special = 1;
        }
        return;
    }
    if (special >= 2 && special <= 10) {
        special--;
    } else if (special == 1) {
        special = 0;
        target = TARGET_ROAD_23KM;
    } else if (target == TARGET_TRACK_5000) {
        special = 10;
    } else if (target == TARGET_TRACK_10000) {
        target = TARGET_TRACK_5000;
    } else if (target == TARGET_ROAD_23KM) {
        target = TARGET_TRACK_10000;
    }
}

// During setup both colours are grey. Otherwise the second colour is green only for the player's
// own university.
static roster_row_style table_row_style(int university) {
    if (setup_in_progress == 1) return {grey(), grey()};
    return {green(), university == player_university ? green() : grey()};
}

void draw_roster_table(int university) {
    plat_clear_screen();
    plat_draw_text(0, 18, "戻る", green(), font_normal);
    draw_roster_heads();
    draw_roster_stripes();
    draw_roster_row_mode_button();
    draw_roster_rows(university, table_row_style(university), nullptr);
    plat_flip_screen();
}

static void redraw_and_wait(int university) {
    draw_roster_table(university);
    plat_wait_ms(200);
}

// Held buttons on the training cells of the player's own runners.
static void poll_table_training(int university) {
    // Only the player's own runners can have their training changed.
    if (university != player_university) return;
    for (int place = 0; place < roster_place_count(); place++) {
        const int y = roster_place_text_y(place);
        int slot = roster_runner_at(place);
        // The hit box is the training cell, x 300..330, at this row's text y. A result of 1 steps
        // forward and 2 steps back, each after a 200 ms pause and followed by a redraw.
        if (slot >= 0 && poll_mouse_down(300, y, 330, y + 16) == 1) {
            plat_wait_ms(200);
            step_runner_training(slot, 1);
            draw_roster_table(university);
        }
        // The slot is read again because draw_roster_table rebuilds the roster rows, so the row at
        // this place may now hold a different runner.
        slot = roster_runner_at(place);
        if (slot >= 0 && poll_mouse_down(300, y, 330, y + 16) == 2) {
            plat_wait_ms(200);
            step_runner_training(slot, 0);
            draw_roster_table(university);
        }
    }
}

// university is fixed from university_cursor at entry. The loop leaves on the back click (the area
// of the "戻る" text), on a name click, when pump_and_sleep returns 0, or once game_mode is
// MODE_QUIT.
void run_roster_table() {
    const int university = university_cursor;
    draw_roster_table(university);
    wait_fresh_input();
    while (game_mode != MODE_QUIT) {
        if (poll_click(0, 18, 50, 34) == 1) return;
        if (poll_roster_view_buttons()) redraw_and_wait(university);
        if (poll_roster_row_mode_button()) redraw_and_wait(university);
        if (poll_roster_page_keys()) redraw_and_wait(university);
        if (setup_in_progress != 1) {
            if (poll_roster_names()) return;
            poll_table_training(university);
        }
        if (!pump_and_sleep()) return;
    }
}
