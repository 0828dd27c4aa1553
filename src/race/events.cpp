#include "race/events.h"

#include "race/archive.h"

// Pack gaps (seconds) by stage; the first section of the shorter ekidens opens wider.
#define OPENING_GAP_TIGHT {3.5, 3.5, 0.5}
#define OPENING_GAP_WIDE {7.0, 3.5, 0.5}
#define LATER_SECTION_GAPS {3.0, 1.5, 0.5}
#define EKIDEN_CHANCES {99999, 9999, 199}

const road_event new_year_ekiden_event = {
    "ekiden01", 1, 10,
    &runner_record::new_year_ekiden, &university_record::in_new_year,
    &university_record::new_year_history, &university_record::new_year_wins,
    &university_record::new_year_appearances, &university_record::new_year_best_rank,
    EKIDEN_NEW_YEAR, OPENING_GAP_TIGHT, LATER_SECTION_GAPS, EKIDEN_CHANCES,
    1, 1, 35,
    10, &university_record::new_year_seed, 1,
    "data/meisei/ekiden01.txt", "ekiden01.txt",
    ARCHIVE_NEW_YEAR_EKIDEN, 3,
    TEAMS_RELAY, 0, 0,
};

const road_event october_ekiden_event = {
    "ekiden10", 10, 6,
    &runner_record::october_ekiden, &university_record::in_october,
    &university_record::october_history, &university_record::october_wins,
    &university_record::october_appearances, &university_record::october_best_rank,
    EKIDEN_OCTOBER, OPENING_GAP_WIDE, LATER_SECTION_GAPS, EKIDEN_CHANCES,
    1, 1, 25,
    0, nullptr, 0,
    "data/meisei/ekiden10.txt", "ekiden10.txt",
    ARCHIVE_OCTOBER_EKIDEN, 2,
    TEAMS_RELAY, 0, 0,
};

const road_event november_ekiden_event = {
    "ekiden11", 11, 8,
    &runner_record::november_ekiden, &university_record::in_november,
    &university_record::november_history, &university_record::november_wins,
    &university_record::november_appearances, &university_record::november_best_rank,
    EKIDEN_NOVEMBER, OPENING_GAP_WIDE, LATER_SECTION_GAPS, EKIDEN_CHANCES,
    1, 1, 25,
    8, &university_record::november_seed, 0,
    "data/meisei/ekiden11.txt", "ekiden11.txt",
    ARCHIVE_NOVEMBER_EKIDEN, 2,
    TEAMS_RELAY, 0, 0,
};
