// Not yet built: the management screens. Until then each shows its name and returns to the menu.
#include "core/state.h"
#include "screens/season_screens.h"
#include "ui/stand_in_screen.h"

static void stand_in(const char* name) {
    if (run_stand_in_screen(name)) season_screen = SCREEN_MENU;
}

void run_player_screen() { stand_in("run_player_screen"); }
void run_university_screen() { stand_in("run_university_screen"); }
void run_news_screen() { stand_in("run_news_screen"); }
void run_records_screen() { stand_in("run_records_screen"); }
