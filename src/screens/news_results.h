// The upper part of the news screen on the five dates after a race: 6月下旬 the November
// qualifier, 10月中旬 the October ekiden, 10月下旬 the New Year qualifier, 11月中旬 the November
// ekiden, 1月中旬 the New Year ekiden. Computed from the live tables the races wrote.
#pragma once

// 1 when the date has a race-result page.
int has_news_race_result(int month, int day);
// Draws the page of the date between the news screen's frame and its separator. Answers 0 when
// the window closed while the race day's weather was looked up (game_mode is then 1): the
// screen then ends its drawing without a flip.
int draw_news_race_result(int month, int day);
