// The full-screen picker of one uniform colour: 1331 tiles or typed red, green and blue.
#pragma once

// 1 when the player confirms with "決定": the colour is then (picked_red, picked_green,
// picked_blue), which also carry the last pick into the next call. 0 on "変更せずに戻る" or
// when the window closes (game_mode 1). The caller applies the colour and redraws.
int pick_uniform_color();

// The tile grid: 11 levels a channel (0, 25 .. 250), tile j = 121 red + 11 green + blue level,
// 51 tiles of 20 x 20 pixels a row.
constexpr int COLOUR_TILE_COUNT = 1331;
int colour_tile_x(int tile);
int colour_tile_y(int tile);
