// The news screen's frame, drawn once (run_news_screen in season_screens.h is its loop).
#pragma once

// Clears, draws the frame, the upper part of the date, the separator and the schedule, and
// flips; without the flip when the window closed during the race day's weather look-up.
void draw_news_screen();
