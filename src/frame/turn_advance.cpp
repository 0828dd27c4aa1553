// One turn: the date's event, then every runner's update, the weather log, the calendar step,
// the holiday end and the autosave of a late third.
#include "frame/turn_advance.h"

#include <cstdint>

#include "frame/calendar.h"
#include "frame/facilities.h"
#include "frame/file_io.h"
#include "frame/growth.h"
#include "frame/runner_potentials.h"
#include "frame/saturating.h"
#include "frame/save_file.h"
#include "frame/season_events.h"
#include "frame/state.h"
#include "plat.h"

static_assert(sizeof(weather_log_entry) == 20);
static_assert(offsetof(weather_log_entry, year) == 0);
static_assert(offsetof(weather_log_entry, month) == 4);
static_assert(offsetof(weather_log_entry, day) == 8);
static_assert(offsetof(weather_log_entry, temperature_class) == 12);
static_assert(offsetof(weather_log_entry, wind_class) == 16);

constexpr int FAME_CAP = 2147480000;

// The event of each date. An entry step (entry screen or summer camp) may leave for another
// screen, which abandons the turn; the main step then does not run. Steps without an entry
// (year end, spring turnover) are never abandoned.
static const calendar_event calendar_events[] = {
    {1, DAY_EARLY, run_new_year_ekiden_entry, run_new_year_ekiden},
    {1, DAY_MIDDLE, nullptr, run_year_end_accounts},
    {3, DAY_EARLY, run_student_half_entry, run_student_half},
    {3, DAY_LATE, nullptr, run_graduation_and_admission},
    {5, DAY_EARLY, run_track_meet_5000_entry, run_track_meet_5000},
    {5, DAY_MIDDLE, run_track_meet_10000_entry, run_track_meet_10000},
    {5, DAY_LATE, run_half_meet_entry, run_half_meet},
    {6, DAY_MIDDLE, run_november_qualifier_entry, run_november_qualifier},
    {7, DAY_EARLY, run_track_meet_5000_entry, run_track_meet_5000},
    {7, DAY_MIDDLE, run_track_meet_10000_entry, run_track_meet_10000},
    {7, DAY_LATE, run_half_meet_entry, run_half_meet},
    {8, DAY_EARLY, run_summer_camp, run_camp_growth},
    {8, DAY_MIDDLE, run_uphill_meet_entry, run_uphill_meet},
    {8, DAY_LATE, run_downhill_meet_entry, run_downhill_meet},
    {9, DAY_EARLY, run_track_meet_5000_entry, run_track_meet_5000},
    {9, DAY_MIDDLE, run_track_meet_10000_entry, run_track_meet_10000},
    {10, DAY_EARLY, run_october_ekiden_entry, run_october_ekiden},
    {10, DAY_MIDDLE, run_new_year_qualifier_entry, run_new_year_qualifier},
    {10, DAY_LATE, run_track_meet_10000_entry, run_track_meet_10000},
    {11, DAY_EARLY, run_november_ekiden_entry, run_november_ekiden},
    {11, DAY_MIDDLE, run_half_meet_entry, run_half_meet},
    {11, DAY_LATE, run_track_meet_10000_entry, run_track_meet_10000},
};

const calendar_event* event_of_date(int month, int day) {
    for (const calendar_event& e : calendar_events)
        if (e.month == month && e.day == day) return &e;
    return nullptr;
}

// A step that has set game_mode to 1 (quit) or -1 (window closed) ends the turn where it is:
// nothing more is written, so the quit is never undone and no half-played turn is saved.
static bool quit_requested() { return game_mode == MODE_QUIT || game_mode == MODE_WINDOW_CLOSED; }

void run_camp_growth() {
    for (int slot = 0; slot < RUNNER_COUNT; slot++) {
        runner_record& r = runners[slot];
        if (r.camp_entry != 1 || r.injured == 1) continue;
        university_record& u = universities[r.university];
        for (int day = 0; day < u.camp_days; day++) {
            grow_runner(slot);
            u.funds = saturating_add(u.funds, -1);
            if (quit_requested()) return;
        }
    }
}

// Fourth-years stop training from January.
static void run_growth_pass() {
    bool final_months = current_month >= 1 && current_month <= 3;
    for (int slot = 0; slot < RUNNER_COUNT; slot++) {
        const runner_record& r = runners[slot];
        if (r.injured != 0 || (final_months && r.grade == 4)) continue;
        grow_runner(slot);
        if (quit_requested()) return;
    }
}

void update_potentials_and_letters() {
    for (runner_record& r : runners) refresh_runner_potentials(r);
}

// The log records the date just played under the weather it was played in. A failed append is
// cut back and reported by the writer; the turn goes on either way.
static void append_weather_log() {
    weather_log_entry entry = {current_year, current_month, current_day, temperature_class,
                               wind_class};
    if (!append_file_checked(WEATHER_LOG_PATH, &entry, sizeof entry)) show_write_failure("tenki.dat");
}

static void end_holiday_if_due() {
    if (holiday_active != 1) return;
    if (current_year < holiday_until_year || current_month != holiday_until_month) return;
    unsigned grey = plat_rgb(200, 200, 200);
    plat_clear_screen();
    plat_draw_text(140, 200, "ルンルン休暇から復帰しました！", grey, font_normal);
    plat_draw_text(140, 240, "Hit Any Key", grey, font_normal);
    plat_flip_screen();
    plat_wait_key();
    if (plat_process_messages() == -1) game_mode = MODE_QUIT;
    holiday_active = 0;
}

void walk_condition(runner_record& r) {
    int g = plat_random((int)((100 - r.stability) / 3.0));
    int step = g + 1;
    if (step < 5) step = 5 + plat_random(5);
    r.condition += r.condition_rising == 1 ? step : -step;
    if (r.condition <= r.stability) {
        r.condition = r.stability;
        r.condition_rising = 1;
    }
    if (r.condition >= 100) {
        r.condition = 100;
        r.condition_rising = 0;
    }
}

void roll_injury(runner_record& r) {
    if (r.injured == 0 && r.fatigue >= injury_fatigue_threshold) {
        if (plat_random(injury_roll_range) < r.fatigue) r.injured = 1;
    } else if (plat_random(99) < injury_recovery_percent) {
        r.injured = 0;
    }
}

void recover_fatigue(runner_record& r, int facility_recovery) {
    int x = (int)((facility_recovery * 0.1 + 1.0) * r.recovery / 10.0);
    r.fatigue -= 1 + plat_random(x);
    if (r.fatigue < 0) r.fatigue = 0;
}

static void update_runner_states() {
    int recovery[UNIVERSITY_COUNT];
    for (int u = 0; u < UNIVERSITY_COUNT; u++) recovery[u] = facility_recovery_sum(u);
    for (runner_record& r : runners) walk_condition(r);
    for (runner_record& r : runners) roll_injury(r);
    for (runner_record& r : runners) {
        int u = r.university >= 0 && r.university < UNIVERSITY_COUNT ? r.university : 0;
        recover_fatigue(r, recovery[u]);
    }
}

static void cap_fame() {
    for (university_record& u : universities)
        if (u.fame > FAME_CAP) u.fame = FAME_CAP;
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

void advance_turn() {
    if (!run_event_of_date()) return;
    run_growth_pass();
    if (quit_requested()) return;
    update_potentials_and_letters();
    append_weather_log();
    advance_calendar();
    end_holiday_if_due();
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
