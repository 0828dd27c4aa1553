// The in-season management screens; each returns after setting season_screen or game_mode.
#pragma once

void run_player_screen();
void run_university_screen();
void run_news_screen();
void run_records_screen();
