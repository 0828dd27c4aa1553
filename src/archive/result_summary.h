// The result summary (結果概要) of the archived ekiden in the archive copies: the places with
// their team times and the section prizes, with the record marks the archive holds; for the New
// Year ekiden also the page of the first and second halves.
#pragma once

// The page once (clear, content, flip) for race_id 10, 11 or 1 (race_id_value); the New Year
// ekiden shows the page new_year_summary_page names, shared with the news screen.
void draw_ekiden_result_summary(int race_id);
// The page until "戻る" or the end of the game; for the New Year ekiden Up and Down, each on
// release, turn between its two pages.
void show_ekiden_result_summary(int race_id);
