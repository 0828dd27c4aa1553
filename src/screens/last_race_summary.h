// The result summary (結果概要) of one university in the race held in the archive copies: for an
// ekiden its overall place and time and, section by section, its passing place, its runner, his
// section place and time; for a qualifier its team place and total and its runners' places and
// times. The university screen opens it for the latest holding, the archive browsers for the year
// they show.
#pragma once

// 1 when the live history of the race (race_id_value) says the university ran its latest holding.
int university_took_part(int university, int race_id);

// Unless the university took part ("前回大会は出場していません" and a key), the page of the archive
// copies until "戻る"; returns at once when the game must end.
void show_last_race_summary(int university, int race_id);
// The page once (clear, content, flip).
void draw_last_race_summary(int university, int race_id);
