// Not yet built: the previous-race menu. Until then it shows its name and returns to the menu.
#include "archive/previous_races.h"
#include "core/state.h"
#include "ui/stand_in_screen.h"

void run_previous_races_screen() {
    if (run_stand_in_screen("run_previous_races_screen")) season_screen = SCREEN_MENU;
}
