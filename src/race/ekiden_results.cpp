/*
 * Turns a simulated road race into results held in the shared runner and university tables.
 * record_road_section_results runs after each section. record_team_results then ranks the
 * universities into university_order. apply_seeds_and_targets and apply_road_fame read that order
 * afterwards, so the team ranking must come first. apply_road_fame reads fame_table, which the
 * caller fills before calling it.
 */
#include "race/ekiden_results.h"

#include "core/ranking_sort.h"
#include "core/record_ranges.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"
#include "race/record_tables.h"

void record_road_section_results(const road_event& event, int s) {
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        const runner_record& r = runners[slot];
        runner_order[slot] = slot;
        // A runner not running this section gets NO_TIME_D and so sorts after every timed runner;
        // a timed runner's key is read from the history slot of grade - 1.
        runner_sort_keys[slot] = r.race_running == 1 ? (r.*event.history).time[r.grade - 1] : NO_TIME_D;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
    // Places count only running runners, from 0: with 20 runners in the section they get places
    // 0..19, and finishers ends at 20.
    int finishers = 0;
    for (int i = 0; i < RUNNER_COUNT; ++i) {
        runner_record& r = runners[runner_order[i]];
        if (r.race_running != 1) continue;
        (r.*event.history).place[r.grade - 1] = finishers++;
    }
    // Section records are kept only for events with a record-table index (ekiden >= 0).
    if (event.ekiden >= 0) record_section_results(event.ekiden, s, runner_order, runner_sort_keys, finishers);
}

// A team that could not finish keeps no time and follows the finishers; teams not taking part
// follow both, in index order.
static void rank_universities(const road_event& event, const int* unfinished) {
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_record& u = universities[i];
        // An unfinished team's time is overwritten with NO_TIME_D; the key NO_TIME_D + 1 then puts
        // teams not taking part after it.
        if (u.*event.taking_part == 1 && unfinished[i]) u.team_time = NO_TIME_D;
        university_order[i] = i;
        university_sort_keys[i] = u.*event.taking_part == 1 ? u.team_time : NO_TIME_D + 1;
    }
    rank_ascending(university_order, university_sort_keys, UNIVERSITY_COUNT);
}

void record_team_results(const road_event& event, const int* unfinished) {
    rank_universities(event, unfinished);
    // The history is shifted before rank[0] is written, so slot 0 receives this race's place.
    shift_event_history(event.team_history, event.taking_part);
    // The history ranks by time alone; a team that did not finish follows the finishers here.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_record& u = universities[university_order[i]];
        if (u.*event.taking_part == 1) (u.*event.team_history).rank[0] = i;
    }
    if (event.ekiden >= 0) record_ekiden_team_results(event.ekiden, university_order[0]);

    // A win needs a team that took part.
    university_record& winner = universities[university_order[0]];
    // The wins tally moves only when the event keeps one and the first team in university_order
    // took part.
    if (event.wins && winner.*event.taking_part == 1) winner.*event.wins = counted_once_more(winner.*event.wins);
    if (!event.appearances) return;   // the qualifiers keep no tallies
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_record& u = universities[university_order[i]];
        if (u.*event.taking_part != 1) continue;
        u.*event.appearances = counted_once_more(u.*event.appearances);
        // best_rank keeps the lowest 0-based place seen, so a lower place replaces it and a higher
        // one does not.
        if (i < u.*event.best_rank) u.*event.best_rank = i;
    }
}

void apply_road_fatigue(const road_event& event) {
    for (runner_record& r : runners) {
        const int entry = history_entry(r, r.*event.history);
        // Fatigue is added only for runners whose history entry falls within 0 ..
        // course_section_count - 1.
        if (entry >= 0 && entry < course_section_count) r.fatigue = fatigue_after_race(r.fatigue, event.fatigue);
    }
}

void apply_seeds_and_targets(const road_event& event) {
    if (!event.seed) return;
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_record& u = universities[university_order[i]];
        // With seed_places 10, places 0..9 are seeded, and every other university is set to 0,
        // even one that did not take part.
        const int seeded = i < event.seed_places ? 1 : 0;
        u.*event.seed = seeded;
        if (!event.seeds_october_and_targets) continue;
        u.in_october = seeded;
        if (i >= event.seed_places) {
            u.target_rank = 9;
        } else {
            // A seeded place i gets i - 1 - plat_random(4), kept at 0 or above: place 5 with a
            // draw of 2 gives target 2, and place 0 always gives 0.
            const int target = i - 1 - plat_random(4);
            u.target_rank = target < 0 ? 0 : target;
        }
    }
}

void apply_road_fame(const road_event& event) {
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_record& u = universities[university_order[i]];
        // fame_table is indexed by place, so the university at place i gains entry i.
        u.fame = saturating_add(u.fame, fame_table[i]);
    }
    for (int s = 0; s < course_section_count; ++s) {
        for (const runner_record& r : runners) {
            // Each section pays fame_table[7] to the university of the first runner found with
            // place 0 there; the break keeps it to one award per section.
            if (history_entry(r, r.*event.history) == s && history_place(r, r.*event.history) == 0) {
                universities[r.university].fame = saturating_add(universities[r.university].fame, fame_table[7]);
                break;
            }
        }
    }
}
