// Not yet built: the turn advance. Until then it shows its name and returns to the menu.
#include "frame/placeholder_screen.h"
#include "frame/state.h"
#include "frame/turn_advance.h"

void advance_turn() {
    if (!run_placeholder_screen("advance_turn")) return;
    game_mode = 10;
    season_screen = 0;
}
