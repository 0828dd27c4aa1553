// A deterministic league for road-race tests and benchmarks: 1600 runners with realistic pace
// models and traits, 40 universities with empty records, and helpers that enter teams for an
// ekiden. Uses its own generator, so it never consumes plat_random draws.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/state.h"
#include "race/events.h"
#include "race/record_tables.h"

struct world_generator {
    uint64_t state;
    int below(int n) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (int)((state >> 33) % (uint64_t)n);
    }
};

inline void clear_history(race_history& h) {
    for (int k = 0; k < SCHOOL_YEARS; ++k) {
        h.place[k] = -1;
        h.time[k] = NO_TIME_D;
        h.entry[k] = -1;
    }
}

inline void clear_team_history(event_history& h) {
    for (int k = 0; k < HISTORY_LENGTH; ++k) {
        h.rank[k] = -1;
        h.team_time[k] = NO_TIME_D;
    }
}

inline void make_race_world(uint64_t seed) {
    world_generator g{seed};
    memset(runners, 0, sizeof runners);
    memset(universities, 0, sizeof universities);
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_record& r = runners[slot];
        r.serial_id = slot;
        snprintf(r.name, 13, "R%04d", slot);
        r.university = slot % UNIVERSITY_COUNT;
        r.grade = 1 + (slot / UNIVERSITY_COUNT) % SCHOOL_YEARS;
        r.pace_quadratic = (900 + g.below(600)) * 1e-9;
        r.pace_linear = (1520 + g.below(140)) * 1e-4;
        r.base_speed = (int32_t)(r.pace_linear * 1e4);
        r.training_target = TARGET_ROAD_23KM;
        for (race_history* h : {&r.new_year_ekiden, &r.october_ekiden, &r.november_ekiden,
                                &r.new_year_qualifier, &r.november_qualifier, &r.student_half})
            clear_history(*h);
        r.condition = 80 + g.below(21);
        r.fatigue = g.below(30);
        for (int32_t* trait : {&r.recovery, &r.stability, &r.willpower, &r.charisma,
                               &r.wind_resistance, &r.heat_resistance, &r.cold_resistance,
                               &r.uphill_aptitude, &r.downhill_aptitude, &r.solo_running})
            *trait = 1 + g.below(99);
    }
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_record& u = universities[i];
        snprintf(u.name, sizeof u.name, "Univ%02d", i);
        u.fame = 50 + i;
        u.target_rank = 9;
        for (event_history* h : {&u.new_year_history, &u.october_history, &u.november_history,
                                 &u.new_year_qualifier_history, &u.november_qualifier_history})
            clear_team_history(*h);
        u.new_year_best_rank = u.october_best_rank = u.november_best_rank = NO_BEST_RANK;
        reset_university_records(u);
    }
    reset_record_tables();
    compact_archive = 1;
    current_year = 2;
    current_month = 10;
    current_day = 5;
    temperature_class = 0;
    wind_class = 0;
    event_done = 0;
    holiday_active = 0;
    game_mode = MODE_ADVANCE_TURN;
}

// Universities 0 .. teams-1 take part; the runner of university u in section s is the slot
// u + 40 * s, so each team's runners differ in school year section by section.
inline void enter_teams(const road_event& e, int teams, int sections) {
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) universities[u].*e.taking_part = u < teams ? 1 : 0;
    for (int u = 0; u < teams; ++u)
        for (int s = 0; s < sections; ++s) {
            runner_record& r = runners[u + UNIVERSITY_COUNT * s];
            (r.*e.history).entry[r.grade - 1] = s;
        }
}

// Injured runners with fatigue under a middling wind (class 2) and a hard heat (class 3): for
// each row the slow-down share with fatigue and injury added first is a last bit apart from the
// share added term by term, and so are the times of a 5000 m, a half and a 10000 m.
struct slowed_runner {
    int condition, fatigue;
};
inline constexpr slowed_runner SLOWED_RUNNERS[] = {{49, 3}, {54, 8}, {60, 14}, {42, 177}};
constexpr int SLOWED_WIND_RESISTANCE = 37, SLOWED_HEAT_RESISTANCE = 58;

inline void slow_down_runner(runner_record& r, const slowed_runner& s) {
    r.pace_quadratic = 1.3e-6;
    r.pace_linear = 0.17;
    r.condition = s.condition;
    r.fatigue = s.fatigue;
    r.injured = 1;
    r.wind_resistance = SLOWED_WIND_RESISTANCE;
    r.heat_resistance = SLOWED_HEAT_RESISTANCE;
    wind_class = 2;
    temperature_class = 3;
}
