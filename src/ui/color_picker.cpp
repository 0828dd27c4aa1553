/*
 * Runs the uniform colour picker. It paints the 1331 tiles and a preview of picked_red,
 * picked_green and picked_blue, then loops polling the buttons and tiles until the player confirms
 * or goes back. A tile click sets all three channels from the tile's number. The typed route asks
 * each channel with input_number_in_range. Every change redraws the whole screen and waits for
 * fresh input, so the click that caused it is not read again.
 */
#include "ui/color_picker.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"
#include "ui/number_entry.h"

// Tile 52 is column 1, row 1: (20, 20). Tile 1330 is column 4, row 26: (80, 520), so the grid ends
// at y 540, above the hint text at 550.
int colour_tile_x(int tile) { return 20 * (tile % 51); }
int colour_tile_y(int tile) { return 20 * (tile / 51); }

// Tile 133 = 121 + 11 + 1 gives (25, 25, 25). Tile 1330 = 10·121 + 10·11 + 10 gives 250 in each
// channel.
static int tile_red(int tile) { return 25 * (tile / 121); }
static int tile_green(int tile) { return 25 * (tile / 11 % 11); }
static int tile_blue(int tile) { return 25 * (tile % 11); }

static void draw_colour_picker() {
    plat_clear_screen();
    for (int j = 0; j < COLOUR_TILE_COUNT; j++) {
        const int x = colour_tile_x(j), y = colour_tile_y(j);
        plat_draw_box(x, y, x + 20, y + 20, plat_rgb(tile_red(j), tile_green(j), tile_blue(j)), 1);
    }
    plat_draw_box(400, 600, 500, 700, plat_rgb(picked_red, picked_green, picked_blue), 1);
    plat_draw_formatted_default_font(400, 730, grey(), "現在の選択色 R=%d G=%d B=%d", picked_red,
                                     picked_green, picked_blue);
    plat_draw_text_default_font(300, 550, "上のタイルをクリックして色を選択できます", grey());
    plat_draw_text_default_font(800, 730, "RGB数値入力", green());
    plat_draw_text_default_font(0, 600, "変更せずに戻る", green());
    plat_draw_text_default_font(750, 650, "決定", green());
    plat_flip_screen();
}

static void show_colour_picker() {
    draw_colour_picker();
    wait_fresh_input();
}

// One channel typed in; 0 when the program must end.
static int ask_channel(const char* prompt, int* channel) {
    plat_clear_screen();
    plat_draw_text_default_font(200, 730, prompt, grey());
    plat_flip_screen();
    return input_number_in_range(200, 750, 255, 0, 0, channel);
}

static void type_colour() {
    if (!ask_channel("Rの値を入力してください（0～255）", &picked_red)) return;
    if (!ask_channel("Gの値を入力してください（0～255）", &picked_green)) return;
    // A 0 from the red or green prompt skips the later prompts. A channel already typed keeps its
    // new value.
    ask_channel("Bの値を入力してください（0～255）", &picked_blue);
}

// The first tile clicked, lowest number first (so a shared edge goes to the lower tile), or -1.
static int poll_tiles() {
    for (int j = 0; j < COLOUR_TILE_COUNT; j++) {
        const int x = colour_tile_x(j), y = colour_tile_y(j);
        if (poll_click(x, y, x + 20, y + 20) == 1) return j;
    }
    return -1;
}

int pick_uniform_color() {
    show_colour_picker();
    for (;;) {
        // This check runs at the start of each pass, so a quit set elsewhere, for instance by
        // pump_and_sleep at the end of the loop, ends the picker with 0.
        if (game_mode == MODE_QUIT || poll_click(0, 600, 112, 616) == 1) return 0;
        if (poll_click(750, 650, 800, 666) == 1) return 1;
        // The number-entry screen replaced the picker, so the picker is redrawn and a fresh press
        // awaited before polling again.
        if (poll_click(800, 730, 928, 746) == 1) {
            type_colour();
            show_colour_picker();
            continue;
        }
        // Tiles are polled last, after the three buttons. The buttons lie below the grid's last
        // row, so no click falls in both.
        const int tile = poll_tiles();
        if (tile >= 0) {
            picked_red = tile_red(tile);
            picked_green = tile_green(tile);
            picked_blue = tile_blue(tile);
            show_colour_picker();
        }
        if (!pump_and_sleep()) return 0;
    }
}
