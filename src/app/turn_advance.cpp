// One turn: the date's event, then every runner's update, the weather log, the calendar step,
// the holiday end and the autosave of a late third.
#include "app/turn_advance.h"

#include <cstdint>
#include <cstdio>

#include "core/file_io.h"
#include "core/record_ranges.h"
#include "core/runner_potentials.h"
#include "core/saturating.h"
#include "core/save_file.h"
#include "core/state.h"
#include "core/weather_log.h"
#include "entry/ekiden_entry.h"
#include "entry/meet_entry.h"
#include "entry/qualifier_entry.h"
#include "entry/student_half_entry.h"
#include "entry/summer_camp.h"
#include "plat.h"
#include "race/ekiden_race.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "season/calendar.h"
#include "season/facilities.h"
#include "season/growth.h"
#include "season/holiday.h"
#include "season/spring_turnover.h"
#include "season/turn_updates.h"
#include "season/year_end.h"
#include "ui/message_page.h"

// The event of each date. An entry step (entry screen or summer camp) may leave for another
// screen, which abandons the turn; the main step then does not run. Steps without an entry
// (year end, spring turnover) are never abandoned.
static const calendar_event calendar_events[] = {
    {NEW_YEAR_EKIDEN_TURN, run_new_year_ekiden_entry, run_new_year_ekiden},
    {{1, DAY_MIDDLE}, nullptr, run_year_end_accounts},
    {STUDENT_HALF_TURN, run_student_half_entry, run_student_half},
    {SPRING_TURNOVER_TURN, nullptr, run_graduation_and_admission},
    {FAME_5000_TURN, run_track_meet_5000_entry, run_track_meet_5000},
    {FAME_10000_TURN, run_track_meet_10000_entry, run_track_meet_10000},
    {FAME_HALF_TURN, run_half_meet_entry, run_half_meet},
    {NOVEMBER_QUALIFIER_TURN, run_november_qualifier_entry, run_november_qualifier},
    {{7, DAY_EARLY}, run_track_meet_5000_entry, run_track_meet_5000},
    {{7, DAY_MIDDLE}, run_track_meet_10000_entry, run_track_meet_10000},
    {{7, DAY_LATE}, run_half_meet_entry, run_half_meet},
    {{8, DAY_EARLY}, run_summer_camp, run_camp_growth},
    {{8, DAY_MIDDLE}, run_uphill_meet_entry, run_uphill_meet},
    {{8, DAY_LATE}, run_downhill_meet_entry, run_downhill_meet},
    {{9, DAY_EARLY}, run_track_meet_5000_entry, run_track_meet_5000},
    {{9, DAY_MIDDLE}, run_track_meet_10000_entry, run_track_meet_10000},
    {OCTOBER_EKIDEN_TURN, run_october_ekiden_entry, run_october_ekiden},
    {NEW_YEAR_QUALIFIER_TURN, run_new_year_qualifier_entry, run_new_year_qualifier},
    {{10, DAY_LATE}, run_track_meet_10000_entry, run_track_meet_10000},
    {NOVEMBER_EKIDEN_TURN, run_november_ekiden_entry, run_november_ekiden},
    {{11, DAY_MIDDLE}, run_half_meet_entry, run_half_meet},
    {{11, DAY_LATE}, run_track_meet_10000_entry, run_track_meet_10000},
};

const calendar_event* event_of_date(int month, int day) {
    for (const calendar_event& e : calendar_events)
        if (e.turn.month == month && e.turn.day == day) return &e;
    return nullptr;
}

// Runs the date's event; answers false when the turn must stop here (abandoned or quit).
static bool run_event_of_date() {
    const calendar_event* e = event_of_date(current_month, current_day);
    if (!e) return true;
    if (e->entry) {
        e->entry();
        if (game_mode == MODE_SEASON || quit_requested()) return false;
    }
    e->main();
    return !quit_requested();
}

// The last turn of the calendar is not played: the game stays on it, out of the holiday skip.
static void stop_at_the_calendar_end() {
    char line[128];
    snprintf(line, sizeof line, "%d年12月下旬で暦は終わりです。これ以上ターンを進めることはできません", MAX_GAME_YEAR);
    holiday_active = 0;
    if (!show_message_page({{140, 200, line}, {140, 240, "Hit Any Key"}}, WAIT_KEY_OR_QUIT)) return;
    season_screen = SCREEN_NEWS;
    game_mode = MODE_SEASON;
}

void advance_turn() {
    if (calendar_at_its_end()) {
        stop_at_the_calendar_end();
        return;
    }
    if (!run_event_of_date()) return;
    run_growth_pass();
    if (quit_requested()) return;
    update_potentials_and_letters();
    append_weather_log();
    advance_calendar();
    end_holiday_if_due();
    if (quit_requested()) return;
    update_runner_states();
    plat_wait_ms(200);
    event_done = 0;
    event_prepared = 0;
    cap_fame();
    if (quit_requested()) return;
    // game_mode still holds 55 here, so continuing from this save plays the late third at once.
    if (current_day == DAY_LATE) save_game();
    if (holiday_active != 1) season_screen = SCREEN_NEWS;
    game_mode = MODE_SEASON;
}
