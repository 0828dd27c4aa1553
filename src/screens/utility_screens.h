// The two utility screens of the in-season MENU.
#pragma once

// The graduates browser over data/r/r.dat; returns on "戻る(ENTER)＞＞", Enter or a cancelled
// year entry; game_mode 1 when the window closes.
void run_graduates_screen();
// Draws the browser (reading data/r/r.dat only when the university, the year or the file changed).
void draw_graduates_screen();
// The weather of one past turn from data/tenki/tenki.dat; returns on "戻る(ENTER)＞＞" or
// Enter; game_mode 1 when the window closes.
void run_weather_viewer();
