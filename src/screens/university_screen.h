// The university screen (大学画面) of university_cursor: its name and ID, the list of every
// university, the list of its runners, and one of two pages (university_screen_page): 1 the
// facilities and finance page with the runner model in its uniform, 0 the battle-history page.
#pragma once

// The whole screen once, from clear to flip.
void draw_university_screen();

// The content of each page, drawn after the common part.
void draw_facilities_page(int u);
void draw_battle_history_page(int u);
// The race titles of the battle-history page, held with the left button (the summary of the
// latest holding) or the right button (the university's own records of that ekiden). 1 when
// one was opened (the screen has been redrawn and has waited).
int poll_race_titles(int u);

// The university's own records of the ekiden of race_id (10, 11 or 1) until "戻る".
void show_university_race_records(int race_id);
void draw_university_race_records(int university, int race_id);
