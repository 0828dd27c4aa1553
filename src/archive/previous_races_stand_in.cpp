// Not yet built: the previous-race menu. Until then it shows its name under the season frame.
#include "archive/previous_races.h"
#include "core/state.h"
#include "ui/stand_in_screen.h"

void run_previous_races_screen() { run_season_stand_in(SCREEN_PREVIOUS_RACES, "前回大会"); }
