// What the university choice and the university screen both let the player change of a
// university: its name, and the colours of its uniform on its runner model.
#pragma once

#include "ui/text_entry.h"

// Draws the model of university u standing at (320, -70, 600), 20 times its size, under the
// camera and light that start-up kept; leaves it with the rotation and scale start-up gave it.
void draw_uniform_model(int u);

// Picks a colour for the upper (upper 1) or lower uniform of university u; when the player
// confirms it, the colour goes onto the model and into the uniform arrays and settei/unicolor.dat
// is replaced (a failed write shows "unicolor.datの書き込みに失敗" and keeps the old file).
void change_uniform_colour(int u, int upper);

// The name of university u through the text entry ("<name>の名前変更", at most 12 bytes).
text_entry_outcome rename_university(int u);
