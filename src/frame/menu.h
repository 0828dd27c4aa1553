// The title menu (MENU screen) with its settings dialogs and the holiday dialog.
#pragma once

void run_menu_screen();
