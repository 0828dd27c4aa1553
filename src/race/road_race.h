// The one road-race engine: the 100 m step model and the pack model over the live course,
// driven by an event descriptor (events.h). The race functions call these in this order:
// start_road_race once, then per section start_road_section and, per step, compute_step_times,
// update_race_order, update_packs and store_step.
#pragma once

#include "race/events.h"

// Section bounds of the model, truncated from double products as the model defines them.
int repayment_bound(int length);   // int(2L/3): debt is repaid after this step
int kick_bound(int length);        // int(48L/50): the finishing kick after this step
int half_bound(int length);        // int(0.5 L)
int late_bound(int length);        // int(7 L 0.125)
int pack_end_bound(int length);    // int(47L/50): no packs after this step

// Altitude in metres at the start of step w of section s of the live course.
double altitude_at_step_start(int s, int w);

// The share by which a runner runs slower than his pace model: condition, fatigue and injury,
// then the turn's wind and heat, and the cold above 700 m under freezing weather.
struct slow_down_terms {
    double condition;
    double fatigue;
    double injury;
    double wind;
    double heat;
    double cold;
};
slow_down_terms slow_down_terms_of(const runner_record& r, double altitude);
// The two ways the races add the share up. The last bit of a time depends on the order, so each
// race keeps its own.
enum slow_down_order {
    SLOW_DOWN_LEFT_TO_RIGHT = 0,    // condition + fatigue + injury + wind + heat + cold in turn
    SLOW_DOWN_FATIGUE_GROUPED = 1,  // condition + (fatigue + injury), then wind, heat and cold in turn
};
double slow_down_left_to_right(const slow_down_terms& terms);
double slow_down_fatigue_grouped(const slow_down_terms& terms);
double slow_down_in_order(const slow_down_terms& terms, slow_down_order order);

// Team clocks of the taking-part universities to 0 (others 360001), segment times to 360001,
// the break-away, drop and leader flags of every slot to 0.
void start_road_race(const road_event& event);
// Resets every slot's section state and puts the runners of section s on the road.
void start_road_section(const road_event& event, int s);
// The step time of one running runner at step w of section s (altitude: metres at the start of
// the step) in the event's order of operations; stores the weather shares of the step and
// repays pack debt.
double runner_step_time(runner_record& runner, const road_event& event, int s, int w,
                        double altitude);
void compute_step_times(const road_event& event, int s, int w);
void update_race_order(const road_event& event, int w);
void update_packs(const road_event& event, int s, int w);
void store_step(const road_event& event, int s, int w);
// TEAMS_LEADING_RUNNERS: adds this step of each team's leading runners to its team time.
void sum_leading_runners(const road_event& event, int s, int w);

// Runs the steps of section s with the holiday check, the progress screen and the message pump
// after each. Answers 0 when the program must end (game_mode is then 1), else 1.
int run_road_section(const road_event& event, int s);
