/*
 * Defines the descriptors of the three ekidens, which the road-race engine, the results and the
 * archive read. Each descriptor ties together its runner and university member pointers, course
 * folder, fame file and archive. The three differ in section count, first-section pack gap, step
 * order, fatigue, seeding and camera field.
 */
#include "race/events.h"

#include "core/state.h"
#include "race/archive.h"

// Pack gaps (seconds) by stage; the first section of the shorter ekidens opens wider.
#define OPENING_GAP_TIGHT {3.5, 3.5, 0.5}
// The October and November ekidens open with this wider gap; the New Year ekiden opens with the
// tight one.
#define OPENING_GAP_WIDE {7.0, 3.5, 0.5}
#define LATER_SECTION_GAPS {3.0, 1.5, 0.5}
// One chance range per pack stage, shared by all three events.
#define EKIDEN_CHANCES {99999, 9999, 199}

// This is the only event that sets seeds_october_and_targets, so its team places also set
// in_october and target_rank for every university. Its ten seed places also mark the October
// field.
const road_event new_year_ekiden_event = {
    .folder = "ekiden01",
    .race_id = RACE_NEW_YEAR_EKIDEN,
    .required_sections = 10,
    .history = &runner_record::new_year_ekiden,
    .taking_part = &university_record::in_new_year,
    .team_history = &university_record::new_year_history,
    .wins = &university_record::new_year_wins,
    .appearances = &university_record::new_year_appearances,
    .best_rank = &university_record::new_year_best_rank,
    .ekiden = EKIDEN_NEW_YEAR,
    .pack_gap_first_section = OPENING_GAP_TIGHT,
    .pack_gap_other_sections = LATER_SECTION_GAPS,
    .chance_range = EKIDEN_CHANCES,
    .uses_experience = 1,
    .uses_target_push = 1,
    .fatigue = 35,
    .seed_places = 10,
    .seed = &university_record::new_year_seed,
    .seeds_october_and_targets = 1,
    .fame_path = "data/meisei/ekiden01.txt",
    .fame_name = "ekiden01.txt",
    .archive = ARCHIVE_NEW_YEAR_EKIDEN,
    .split_search_year = 3,
    .team_scoring = TEAMS_RELAY,
    .live_title = "%d年%d月正月駅伝",
    .archived_title = "%d年正月駅伝",
    .camera_places = 20,
};

// No seed or seed_places is given, so apply_seeds_and_targets returns at once for this event. It
// is the only event using STEP_ORDER_OCTOBER and absent_target_lines. Its field, in_october, is
// written by the New Year results.
const road_event october_ekiden_event = {
    .folder = "ekiden10",
    .race_id = RACE_OCTOBER_EKIDEN,
    .required_sections = 6,
    .history = &runner_record::october_ekiden,
    .taking_part = &university_record::in_october,
    .team_history = &university_record::october_history,
    .wins = &university_record::october_wins,
    .appearances = &university_record::october_appearances,
    .best_rank = &university_record::october_best_rank,
    .ekiden = EKIDEN_OCTOBER,
    .pack_gap_first_section = OPENING_GAP_WIDE,
    .pack_gap_other_sections = LATER_SECTION_GAPS,
    .chance_range = EKIDEN_CHANCES,
    .uses_experience = 1,
    .step_order = STEP_ORDER_OCTOBER,
    .uses_target_push = 1,
    .fatigue = 25,
    .fame_path = "data/meisei/ekiden10.txt",
    .fame_name = "ekiden10.txt",
    .archive = ARCHIVE_OCTOBER_EKIDEN,
    .split_search_year = 2,
    .team_scoring = TEAMS_RELAY,
    .live_title = "%d年%d月10月駅伝",
    .archived_title = "%d年10月駅伝",
    .camera_places = 10,
    .absent_target_lines = 1,
};

// Seeds its first eight places into november_seed. It leaves in_october and target_rank unchanged.
const road_event november_ekiden_event = {
    .folder = "ekiden11",
    .race_id = RACE_NOVEMBER_EKIDEN,
    .required_sections = 8,
    .history = &runner_record::november_ekiden,
    .taking_part = &university_record::in_november,
    .team_history = &university_record::november_history,
    .wins = &university_record::november_wins,
    .appearances = &university_record::november_appearances,
    .best_rank = &university_record::november_best_rank,
    .ekiden = EKIDEN_NOVEMBER,
    .pack_gap_first_section = OPENING_GAP_WIDE,
    .pack_gap_other_sections = LATER_SECTION_GAPS,
    .chance_range = EKIDEN_CHANCES,
    .uses_experience = 1,
    .uses_target_push = 1,
    .fatigue = 25,
    .seed_places = 8,
    .seed = &university_record::november_seed,
    .fame_path = "data/meisei/ekiden11.txt",
    .fame_name = "ekiden11.txt",
    .archive = ARCHIVE_NOVEMBER_EKIDEN,
    .split_search_year = 2,
    .team_scoring = TEAMS_RELAY,
    .live_title = "%d年%d月11月駅伝",
    .archived_title = "%d年11月駅伝",
    .camera_places = 15,
};
