// The one-race meets of the season (5000 m, 10000 m, uphill and downhill 5000 m, the half
// marathons): every entrant's time in closed form from his pace model under the turn's weather,
// then places, personal bests, records, fatigue and, on the fame dates, fame. One descriptor per
// meet drives the one core and the one result screen.
#pragma once

#include "core/race_turns.h"
#include "core/records.h"
#include "race/road_race.h"

enum meet_slope { SLOPE_FLAT = 0, SLOPE_UP = 1, SLOPE_DOWN = 2 };

struct meet_event {
    double distance = 0;                      // metres
    int slope = 0;                            // meet_slope, a constant 6 % over the whole race
    slow_down_order slow_down = SLOW_DOWN_LEFT_TO_RIGHT;   // how the meet adds its slow-down share
    int32_t runner_record::*entry = nullptr;  // 1 = entered
    int fatigue = 0;                          // added to every entrant
    int32_t runner_record::*recent = nullptr;
    race_date runner_record::*recent_date = nullptr;
    int32_t runner_record::*best = nullptr;   // nullptr: the meet sets no personal best
    race_date runner_record::*best_date = nullptr;
    int record_distance = 0;                  // record_distance of the record tables, -1 none
    race_turn fame_turn = {0, 0};             // the fame date; month 0: never
    meet_history runner_record::*fame_history = nullptr;
    const char* fame_path = nullptr;
    const char* fame_name = nullptr;          // the file as its failure message names it
    const char* title = nullptr;
    const char* fame_title = nullptr;         // the title on the fame date
    int player_columns[2][4] = {};            // x of place, name, time, ※PB; left and right column
};

extern const meet_event track_5000_meet;
extern const meet_event track_10000_meet;
extern const meet_event uphill_meet;
extern const meet_event downhill_meet;
extern const meet_event half_meet;

// Closed-form running time of a runner over the meet's distance and slope under the turn's
// weather; race_speed is set to his pace-model speed.
double meet_running_time(runner_record& r, const meet_event& meet);

// One personal-best check with the whole-second time t (recent time and date set first): a
// strictly faster t becomes the best, raises stability by 3 to 6 (at most 99) and lists the
// player's runner in personal_best_list. Answers 1 on a new best.
int apply_personal_best(runner_record& r, int slot, int t, int32_t runner_record::*recent,
                        race_date runner_record::*recent_date, int32_t runner_record::*best,
                        race_date runner_record::*best_date);
void clear_personal_best_list();

// The result of the meet is computed once per turn (event_done), then shown unless on holiday.
void run_meet(const meet_event& meet, void (*draw)());
void draw_meet_results(const meet_event& meet);
int is_fame_date(const meet_event& meet);

void run_track_meet_5000();
void run_track_meet_10000();
void run_uphill_meet();
void run_downhill_meet();
void run_half_meet();
void draw_track_meet_5000_results();
void draw_track_meet_10000_results();
void draw_uphill_meet_results();
void draw_downhill_meet_results();
void draw_half_meet_results();

// One row of the player's view: a runner, his 1-based place in the whole field, his time and
// whether he set a personal best in the race ("※PB").
struct player_result_row {
    const runner_record* runner;
    int place;
    double time;
    int personal_best;
};
// 1 when the live runner of the slot set a personal best in the last meet or race run.
int listed_personal_best(int slot);
// "あなたの大学　%sの選手の結果" with the university's name, then the rows in two columns of 20
// at the columns' x positions.
void draw_player_result_rows(const char* university, const player_result_row* rows, int count,
                             const int columns[2][4]);
// Result screen loop shared by the meets and the November qualifier: a fresh press first, then
// "イベント終了＞＞" or Enter leaves, "コース紹介" opens the course page when there is one (course
// may be nullptr), Up and Down switch the view.
void run_result_screen(void (*draw)(), void (*course)() = nullptr);
