// The title menu (MENU screen) with its settings dialogs and the holiday dialog.
#pragma once

// Clears, draws the buttons the mode and date allow, and flips.
void draw_menu_screen();
void run_menu_screen();
