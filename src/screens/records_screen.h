// The records screen (記録画面): the list of its 22 pages at the left, the page records_page to
// its right, and the section top 10 that a section row of an ekiden page opens.
#pragma once

constexpr int RECORD_PAGE_COUNT = 22;
constexpr int ALL_WINNERS_PAGE = 21;

// The whole screen for records_page (a notice, then the frame, the list and the page). Page 21
// may end the game (an archive that does not open, the window closing during its scan): it then
// returns with game_mode 1 without showing the page.
void draw_records_screen();

// Page 21's content: every ekiden winner of the 20 seasons of all_winners_page, one season a
// row, read from the ekidens' all.dat files. 0 when the game must end (nothing more is drawn).
int draw_all_winners();

// The all-time top 10 of one section (0-based) of the ekiden of race_id (10, 11 or 1) until
// "戻る" is clicked; any other race id shows only "戻る".
void draw_section_top10_page(int race_id, int section);
