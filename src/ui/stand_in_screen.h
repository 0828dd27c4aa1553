// Stand-in for a screen that is not built yet: shows its name until a click or Enter.
// Every caller of this is a screen still to be written.
#pragma once

// Answers 1 when the player went on, 0 when the window closed (game_mode is then 1).
int run_stand_in_screen(const char* name);
