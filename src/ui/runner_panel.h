// The full view of one runner, the right-hand part of the player screen and of the graduates
// browser: name and university, ability letters, identity, training, memo, the nine personal
// times with their dates and the race history of every school year. It has no input of its own:
// the screens that show it own the clickable spots on it.
#pragma once

#include "core/records.h"
#include "ui/buttons.h"

enum runner_panel_variant {
    PANEL_PLAYER,     // runners[selected_runner], of the university university_cursor
    PANEL_GRADUATE,   // a graduated runner's row read from data/r/r.dat
};

// Draws the panel inside the screen's draw pass (after plat_clear_screen, before the flip).
void draw_runner_panel(const runner_record& runner, runner_panel_variant variant);

// The spots of the panel that the player screen polls: the name (rename), the university
// (the university screen), the training line, "全選手この練習にする" and "メモ：".
extern const screen_button PANEL_NAME_BUTTON;
extern const screen_button PANEL_UNIVERSITY_BUTTON;
extern const screen_button PANEL_TRAINING_BUTTON;
extern const screen_button PANEL_SAME_TRAINING_BUTTON;
extern const screen_button PANEL_MEMO_BUTTON;
