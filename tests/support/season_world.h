// A small world for the season tests: 40 universities of 40 runners (10 per school year), no
// facilities, calm weather, April 5 of year 1, and no histories.
#pragma once

#include <cstring>

#include "core/state.h"
#include "plat.h"
#include "support/screen_fixture.h"

inline void set_up_season_world() {
    ensure_game_fonts();
    memset(runners, 0, sizeof runners);
    memset(universities, 0, sizeof universities);
    memset(facilities, 0, sizeof facilities);
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runner_record& r = runners[s];
        r.serial_id = s;
        snprintf(r.name, sizeof r.name, "R%d", s);
        // With 40 runners per university, slots 0-9 of each university are first years and slots
        // 30-39 are fourth years; slot 57, for example, is in university 1 with grade 2 and
        // pace_linear 0.1717.
        r.university = s / RUNNERS_PER_UNIVERSITY;
        r.grade = (s % RUNNERS_PER_UNIVERSITY) / 10 + 1;
        // Slower with the slot inside each university, so slot order is also speed order.
        r.pace_quadratic = 0.0;
        r.pace_linear = 0.17 + 0.0001 * (s % RUNNERS_PER_UNIVERSITY);
        r.stability = 40;
        r.condition = 70;
        r.condition_rising = 1;
        r.recovery = 50;
        // Every history of every school year starts empty: place and entry -1, time NO_TIME_D.
        for (race_history* h : {&r.new_year_ekiden, &r.october_ekiden, &r.november_ekiden,
                                &r.new_year_qualifier, &r.november_qualifier, &r.student_half})
            for (int g = 0; g < SCHOOL_YEARS; g++) {
                h->place[g] = -1;
                h->time[g] = NO_TIME_D;
                h->entry[g] = -1;
            }
    }
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        university_record& uni = universities[u];
        snprintf(uni.name, sizeof uni.name, "U%d", u);
        // Each university starts with 1000 in funds, and every team history rank is -1 with no
        // team time.
        uni.funds = 1000;
        for (event_history* h : {&uni.new_year_history, &uni.october_history, &uni.november_history,
                                 &uni.new_year_qualifier_history, &uni.november_qualifier_history})
            for (int k = 0; k < HISTORY_LENGTH; k++) {
                h->rank[k] = -1;
                h->team_time[k] = NO_TIME_D;
            }
    }
    // special_training is a separate table from the three cleared above, so it is zeroed on its
    // own.
    memset(special_training, 0, sizeof special_training);
    player_university = 0;
    current_year = 1;
    current_month = 4;
    current_day = 5;
    temperature_class = 0;
    wind_class = 0;
    event_prepared = 0;
    event_done = 0;
    holiday_active = 0;
    game_mode = 55;
    season_screen = 3;
    // The injury settings and the money totals are fixed here, so rolls and thresholds do not
    // depend on what an earlier test left behind.
    injury_fatigue_threshold = 50;
    injury_roll_range = 500;
    injury_recovery_percent = 6;
    coach_lifetime_income = 0;
    board_request_total = 0;
    alumni_request_total = 0;
    roster_sort_key = 5;
    roster_time_view = 0;
    roster_row_mode = 0;
    roster_page = 0;
}
