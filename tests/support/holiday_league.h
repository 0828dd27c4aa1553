// A new game started through its real screens in a temp folder holding the runtime data, then
// turns advanced through the holiday skip as the main loop advances them.
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/turn_advance.h"
#include "core/name_parts.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "core/university_names.h"
#include "setup/new_game.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

// Starts an easy game as university 0 with salary 0 in the current (temp) folder, through the
// real new-game screens; extra adds its input after the new game's own. Answers 1 when the
// game is on the news screen of April, early third, of year 1.
inline int start_easy_game(const Script& extra = Script()) {
    std::filesystem::copy(std::string(RUNTIME_DIR) + "/data", "data",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directories("save");
    set_default_balance_settings();
    use_game_fonts();
    // As in a fresh program: no archive, graduate page or save read yet, no special training and
    // the roster view of the start (new game leaves these as they are).
    memset(special_training, 0, sizeof special_training);
    roster_sort_key = 5;
    roster_time_view = 0;
    roster_row_mode = 0;
    roster_page = 0;
    memset(runners_snapshot, 0, sizeof runners_snapshot);
    memset(universities_snapshot, 0, sizeof universities_snapshot);
    memset(graduates_page, 0, sizeof graduates_page);
    memset(&graduate_read_buffer, 0, sizeof graduate_read_buffer);
    for (int& m : university_models) m = -1;
    if (!read_university_names()) return 0;
    holiday_active = 0;
    game_mode = 0;
    Script script;
    script.click(250, 376);            // 本当にスタート
    script.click(410, 305);            // the new growth method
    script.click(410, 305);            // 楽ちん
    script.key(KEY_SPACE);             // the introduction
    script.click(895, 5);              // この大学で決定 (university 0)
    script.click(60, 305);             // はい
    script.number(0);                  // salary
    script.key(KEY_RETURN, 100);
    headless_reset();
    headless_set_draw_pixels(0);
    script.apply();
    extra.apply();
    if (!load_name_parts()) return 0;
    start_new_game();
    return game_mode == 10 ? 1 : 0;
}

// Starts an easy game (start_easy_game), then sets the holiday skip up to April of until_year.
// The holiday-end message is answered at 600 s of virtual time per season, after the last turn
// has been played. Answers 1 when the season is ready to play.
inline int start_holiday_league(int until_year) {
    Script holiday_end;
    holiday_end.at(600000LL * (until_year - 1)).key(KEY_SPACE);   // the holiday-end message
    if (!start_easy_game(holiday_end)) return 0;
    holiday_active = 1;
    holiday_until_year = until_year;
    holiday_until_month = 4;
    season_screen = 999;
    game_mode = 55;
    return 1;
}

// Plays turns as the main loop's holiday steps do until the skip ends; answers the turn count.
inline int play_holiday_turns(int max_turns) {
    int turns = 0;
    while (turns < max_turns) {
        advance_turn();
        turns++;
        if (game_mode != 10 || season_screen != 999) break;
        game_mode = 55;
    }
    return turns;
}

// A date as one comparable number, and the game's own.
inline int date_code(int year, int month, int day) { return (year * 100 + month) * 100 + day; }
inline int today() { return date_code(current_year, current_month, current_day); }

// Plays holiday turns until the date is the given one (or the game quits).
inline void play_until(int year, int month, int day) {
    while (today() < date_code(year, month, day) && game_mode != MODE_QUIT) {
        game_mode = MODE_ADVANCE_TURN;
        advance_turn();
    }
}
