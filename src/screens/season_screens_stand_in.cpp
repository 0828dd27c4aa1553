// Not yet built: the university and records screens. Until then each shows its name under the
// season frame.
#include "core/state.h"
#include "screens/season_screens.h"
#include "ui/stand_in_screen.h"

void run_university_screen() { run_season_stand_in(SCREEN_UNIVERSITY, "大学画面"); }
void run_records_screen() { run_season_stand_in(SCREEN_RECORDS, "記録画面"); }
