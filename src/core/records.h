// The shared records of the game: runners, universities, facilities and the league's record
// tables. Their bytes are copied whole into save/save.dat, data/r/r.dat and the race archives,
// so every layout below is a file format: little-endian int32, IEEE-754 doubles, Shift-JIS text
// with a NUL, padding explicit and zero. The static_asserts pin every field.
#pragma once

#include <cstddef>
#include <cstdint>

// Equals UNIVERSITY_COUNT times RUNNERS_PER_UNIVERSITY (40 × 40), so places run from 0 to 1599.
constexpr int RUNNER_COUNT = 1600;
constexpr int UNIVERSITY_COUNT = 40;
constexpr int RUNNERS_PER_UNIVERSITY = 40;
// Every per-year array has this many entries, indexed by grade - 1.
constexpr int SCHOOL_YEARS = 4;
// Bounds the section arrays of the record tables; ekiden entries run 0 to 19.
constexpr int MAX_SECTIONS = 20;
constexpr int MAX_STEPS = 300;              // steps of 100 m in one section
constexpr int FACILITY_SLOTS = 100;
constexpr int FACILITY_ROWS = 12;           // slots that a new game defines
// Each event_history keeps this many holdings, with index 0 the latest.
constexpr int HISTORY_LENGTH = 100;         // holdings kept per event
// end_name writes the NUL at index 12, the last of these 13 bytes.
constexpr int RECORD_NAME_BYTES = 13;       // 12 bytes of Shift-JIS and a NUL
constexpr int TOP10 = 10;

// 360001 s is 100 hours and 1 second. It is distinct from NO_RECORD (59940 s, 999 × 60), and each
// table's comment says which empty mark it uses.
constexpr int NO_TIME = 360001;             // team times, histories, race times
constexpr int NO_RECORD = 59940;            // 999 minutes: personal and record-table times
// The double twin of NO_TIME, returned by history_time and meet_time_of for a row without a school
// year.
constexpr double NO_TIME_D = 360001.0;
// Also the upper bound the range checks put on every double time, so any finite time up to it
// loads.
constexpr double NOT_RUNNING = 3600001.0;   // step and section clocks of a runner not on the course
// The "none" value of each best rank, and the upper bound the range check puts on it.
constexpr int NO_BEST_RANK = 98;

// A date's day is one of three codes; DAY_LATE is also the upper bound the range checks put on day
// fields.
enum day_code { DAY_EARLY = 5, DAY_MIDDLE = 15, DAY_LATE = 25 };

// ---- runner -----------------------------------------------------------------------------

struct race_date {
    // Held at or below MAX_GAME_YEAR by the range checks; 0 is part of the no-date.
    int32_t year;
    int32_t month;   // 1 to 12
    int32_t day;     // day code 5, 15, 25; all zero = no date
};
// Three int32 with no padding, so eight of these take 96 bytes in the runner record.
static_assert(sizeof(race_date) == 12);
static_assert(offsetof(race_date, year) == 0);
static_assert(offsetof(race_date, month) == 4);
static_assert(offsetof(race_date, day) == 8);

// One per race kind, indexed by grade - 1.
struct race_history {
    // The range checks take -1 to 1599.
    int32_t place[SCHOOL_YEARS];   // 0-based; in the ekidens the place within the section; -1 none
    // Four int32 take 16 bytes, so this double array starts 8-aligned with no padding.
    double time[SCHOOL_YEARS];     // seconds; 360001.0 none
    int32_t entry[SCHOOL_YEARS];   // ekidens: 0-based section; others: 0 entered; -1 not entered
};
// 16 + 32 + 16 bytes.
static_assert(sizeof(race_history) == 64);
static_assert(offsetof(race_history, place) == 0);
static_assert(offsetof(race_history, time) == 16);
static_assert(offsetof(race_history, entry) == 48);

// One per fame meet, indexed by grade - 1.
struct meet_history {
    int32_t place[SCHOOL_YEARS];   // -1 none
    double time[SCHOOL_YEARS];     // 360001.0 none
};
// 16 bytes of places and 32 of times.
static_assert(sizeof(meet_history) == 48);
static_assert(offsetof(meet_history, place) == 0);
static_assert(offsetof(meet_history, time) == 16);

// One runner row, copied whole into files. Its doubles give it 8-byte alignment, and the pad
// fields fill each gap before an 8-aligned member. Rows of grade 0 appear only in archives.
struct runner_record {
    int32_t serial_id;
    // end_texts_in_fields puts the NUL at index 12 even though the field is 16 bytes.
    char name[16];                 // at most 12 bytes and a NUL; bytes 13 to 15 stay 0
    int32_t university;            // 0 to 39
    int32_t graduation_year;       // 0 while enrolled
    // The per-year look-ups answer none for 0 and for any value outside 1 to 4.
    int32_t grade;                 // 1 to 4; 0 = empty row (archive rows only)
    // 81 bytes ending at offset 113; its last byte is forced to NUL on reading.
    char memo[81];
    // Brings pace_quadratic to offset 120, a multiple of 8.
    char pad_113[7];
    // With a = K × 1e-9 and b = J × 1e-4, K 2000 and J 1570 give 5000 m in 2e-6 × 25e6 + 0.157 ×
    // 5000 = 50 + 785 = 835 s.
    double pace_quadratic;         // T(d) = a*d*d + b*d seconds over d metres
    double pace_linear;
    // The range check accepts only the three training_target_value values.
    int32_t training_target;       // the J that running growth pulls pace_linear toward
    // the race-state block of a road race being simulated
    int32_t race_running;
    double race_speed;
    double step_time;
    double section_elapsed;
    int32_t pack_id;
    int32_t broke_away;
    int32_t dropped_back;
    int32_t broke_away_step;
    int32_t dropped_back_step;
    int32_t pack_leader;
    double pack_debt;
    // Six race_history blocks of 64 bytes each, from offset 200 to 583.
    race_history new_year_ekiden;
    race_history october_ekiden;
    race_history november_ekiden;
    race_history new_year_qualifier;
    race_history november_qualifier;
    race_history student_half;
    meet_history fame_5000;
    meet_history fame_10000;
    meet_history fame_half;
    // The range check reads this and the next five int32 as one run of six 0-or-1 flags.
    int32_t camp_entry;
    int32_t half_meet_entry;
    int32_t meet_5000_entry;
    int32_t meet_10000_entry;
    int32_t uphill_meet_entry;
    int32_t downhill_meet_entry;
    double meet_time;
    int32_t meet_place;
    // Brings split_times to offset 768, a multiple of 8.
    char pad_764[4];
    // Each per-step double array is 4 × 300 × 8 = 9600 bytes: 768 + 9600 = 10368, where
    // wind_penalties starts.
    double split_times[SCHOOL_YEARS][MAX_STEPS];
    double wind_penalties[SCHOOL_YEARS][MAX_STEPS];
    double heat_penalties[SCHOOL_YEARS][MAX_STEPS];
    double cold_penalties[SCHOOL_YEARS][MAX_STEPS];
    // Each per-step int32 array is 4800 bytes; the three end at 53568, where speed_grade starts.
    int32_t step_pack_ids[SCHOOL_YEARS][MAX_STEPS];
    int32_t step_broke_away[SCHOOL_YEARS][MAX_STEPS];
    int32_t step_dropped_back[SCHOOL_YEARS][MAX_STEPS];
    // RUNNER_TAIL_AT: the range check reads only bytes before split_times and from here on. The
    // letter indices take 0 to 5.
    int32_t speed_grade;           // letter index 0 (S) to 5 (E)
    int32_t stamina_grade;
    // The range check holds this within 1000 to 2000.
    int32_t base_speed;
    // The range check reads the three bests and five recents as one run of eight int32 from 0 to
    // NO_TIME, so NO_RECORD (59940) passes.
    int32_t best_5000;             // whole seconds; 59940 none
    int32_t best_10000;
    int32_t best_half;
    int32_t recent_5000;
    int32_t recent_10000;
    int32_t recent_half;
    int32_t recent_uphill_5000;
    int32_t recent_downhill_5000;
    int32_t potential_5000;
    int32_t potential_10000;
    int32_t potential_half;
    int32_t potential_1500;
    int32_t potential_marathon;
    // Eight race_dates of 12 bytes each, from offset 53632 to 53727.
    race_date best_5000_date;
    race_date best_10000_date;
    race_date best_half_date;
    race_date recent_5000_date;
    race_date recent_10000_date;
    race_date recent_half_date;
    race_date recent_uphill_date;
    race_date recent_downhill_date;
    int32_t entrance_5000;
    // Brings provisional_limit to offset 53736, a multiple of 8.
    char pad_53732[4];
    // The range check holds it within 0 to 100000.
    double provisional_limit;
    // With limit_facings and ability_changes, a run of three counters held from 0 to MAX_COUNT.
    int32_t limit_breaks;
    int32_t limit_facings;
    int32_t ability_changes;
    int32_t injured;
    // Held from 0 to MAX_FATIGUE.
    int32_t fatigue;
    // With stability, checked as two values from 1 to 99.
    int32_t recovery;
    int32_t stability;
    int32_t condition;
    int32_t condition_rising;
    // The first of eight adjacent traits, through solo_running, each checked from 1 to 99.
    int32_t willpower;
    int32_t charisma;
    int32_t wind_resistance;
    int32_t heat_resistance;
    int32_t cold_resistance;
    int32_t uphill_aptitude;
    int32_t downhill_aptitude;
    int32_t solo_running;
    // Rounds the size up to 53816, a multiple of the 8-byte alignment.
    char pad_53812[4];
};
// The size every file holding runner rows relies on; a change here changes every such file.
static_assert(sizeof(runner_record) == 53816);
static_assert(alignof(runner_record) == 8);
static_assert(offsetof(runner_record, serial_id) == 0);
static_assert(offsetof(runner_record, name) == 4);
static_assert(offsetof(runner_record, university) == 20);
static_assert(offsetof(runner_record, graduation_year) == 24);
static_assert(offsetof(runner_record, grade) == 28);
static_assert(offsetof(runner_record, memo) == 32);
static_assert(offsetof(runner_record, pad_113) == 113);
static_assert(offsetof(runner_record, pace_quadratic) == 120);
static_assert(offsetof(runner_record, pace_linear) == 128);
static_assert(offsetof(runner_record, training_target) == 136);
static_assert(offsetof(runner_record, race_running) == 140);
static_assert(offsetof(runner_record, race_speed) == 144);
static_assert(offsetof(runner_record, step_time) == 152);
static_assert(offsetof(runner_record, section_elapsed) == 160);
static_assert(offsetof(runner_record, pack_id) == 168);
static_assert(offsetof(runner_record, broke_away) == 172);
static_assert(offsetof(runner_record, dropped_back) == 176);
static_assert(offsetof(runner_record, broke_away_step) == 180);
static_assert(offsetof(runner_record, dropped_back_step) == 184);
static_assert(offsetof(runner_record, pack_leader) == 188);
static_assert(offsetof(runner_record, pack_debt) == 192);
static_assert(offsetof(runner_record, new_year_ekiden) == 200);
static_assert(offsetof(runner_record, october_ekiden) == 264);
static_assert(offsetof(runner_record, november_ekiden) == 328);
static_assert(offsetof(runner_record, new_year_qualifier) == 392);
static_assert(offsetof(runner_record, november_qualifier) == 456);
static_assert(offsetof(runner_record, student_half) == 520);
static_assert(offsetof(runner_record, fame_5000) == 584);
static_assert(offsetof(runner_record, fame_10000) == 632);
static_assert(offsetof(runner_record, fame_half) == 680);
static_assert(offsetof(runner_record, camp_entry) == 728);
static_assert(offsetof(runner_record, half_meet_entry) == 732);
static_assert(offsetof(runner_record, meet_5000_entry) == 736);
static_assert(offsetof(runner_record, meet_10000_entry) == 740);
static_assert(offsetof(runner_record, uphill_meet_entry) == 744);
static_assert(offsetof(runner_record, downhill_meet_entry) == 748);
static_assert(offsetof(runner_record, meet_time) == 752);
static_assert(offsetof(runner_record, meet_place) == 760);
static_assert(offsetof(runner_record, pad_764) == 764);
static_assert(offsetof(runner_record, split_times) == 768);
static_assert(offsetof(runner_record, wind_penalties) == 10368);
static_assert(offsetof(runner_record, heat_penalties) == 19968);
static_assert(offsetof(runner_record, cold_penalties) == 29568);
static_assert(offsetof(runner_record, step_pack_ids) == 39168);
static_assert(offsetof(runner_record, step_broke_away) == 43968);
static_assert(offsetof(runner_record, step_dropped_back) == 48768);
static_assert(offsetof(runner_record, speed_grade) == 53568);
static_assert(offsetof(runner_record, stamina_grade) == 53572);
static_assert(offsetof(runner_record, base_speed) == 53576);
static_assert(offsetof(runner_record, best_5000) == 53580);
static_assert(offsetof(runner_record, best_10000) == 53584);
static_assert(offsetof(runner_record, best_half) == 53588);
static_assert(offsetof(runner_record, recent_5000) == 53592);
static_assert(offsetof(runner_record, recent_10000) == 53596);
static_assert(offsetof(runner_record, recent_half) == 53600);
static_assert(offsetof(runner_record, recent_uphill_5000) == 53604);
static_assert(offsetof(runner_record, recent_downhill_5000) == 53608);
static_assert(offsetof(runner_record, potential_5000) == 53612);
static_assert(offsetof(runner_record, potential_10000) == 53616);
static_assert(offsetof(runner_record, potential_half) == 53620);
static_assert(offsetof(runner_record, potential_1500) == 53624);
static_assert(offsetof(runner_record, potential_marathon) == 53628);
static_assert(offsetof(runner_record, best_5000_date) == 53632);
static_assert(offsetof(runner_record, best_10000_date) == 53644);
static_assert(offsetof(runner_record, best_half_date) == 53656);
static_assert(offsetof(runner_record, recent_5000_date) == 53668);
static_assert(offsetof(runner_record, recent_10000_date) == 53680);
static_assert(offsetof(runner_record, recent_half_date) == 53692);
static_assert(offsetof(runner_record, recent_uphill_date) == 53704);
static_assert(offsetof(runner_record, recent_downhill_date) == 53716);
static_assert(offsetof(runner_record, entrance_5000) == 53728);
static_assert(offsetof(runner_record, pad_53732) == 53732);
static_assert(offsetof(runner_record, provisional_limit) == 53736);
static_assert(offsetof(runner_record, limit_breaks) == 53744);
static_assert(offsetof(runner_record, limit_facings) == 53748);
static_assert(offsetof(runner_record, ability_changes) == 53752);
static_assert(offsetof(runner_record, injured) == 53756);
static_assert(offsetof(runner_record, fatigue) == 53760);
static_assert(offsetof(runner_record, recovery) == 53764);
static_assert(offsetof(runner_record, stability) == 53768);
static_assert(offsetof(runner_record, condition) == 53772);
static_assert(offsetof(runner_record, condition_rising) == 53776);
static_assert(offsetof(runner_record, willpower) == 53780);
static_assert(offsetof(runner_record, charisma) == 53784);
static_assert(offsetof(runner_record, wind_resistance) == 53788);
static_assert(offsetof(runner_record, heat_resistance) == 53792);
static_assert(offsetof(runner_record, cold_resistance) == 53796);
static_assert(offsetof(runner_record, uphill_aptitude) == 53800);
static_assert(offsetof(runner_record, downhill_aptitude) == 53804);
static_assert(offsetof(runner_record, solo_running) == 53808);
static_assert(offsetof(runner_record, pad_53812) == 53812);

// Training targets: the J of pace_linear (times 1e-4) that running growth pulls toward.
enum training_target_value {
    // The same three J values are the only ones one_of_targets accepts.
    TARGET_TRACK_5000 = 1500,
    TARGET_TRACK_10000 = 1570,
    TARGET_ROAD_23KM = 1650,
};

// ---- university -------------------------------------------------------------------------

// Index 0 is the latest holding of the event.
struct event_history {
    // 0-based team place; the range check takes -1 to 39.
    int32_t rank[HISTORY_LENGTH];     // 0-based team place; -1 did not take part
    // 100 int32 take 400 bytes, already 8-aligned for the doubles.
    double team_time[HISTORY_LENGTH]; // seconds; 360001.0 none
};
// 400 bytes of ranks and 800 of times.
static_assert(sizeof(event_history) == 1200);
static_assert(offsetof(event_history, rank) == 0);
static_assert(offsetof(event_history, team_time) == 400);

// 80 bytes of times, 80 of years, 20 × 13 = 260 of names, then 80 of grades: 500 bytes with no
// padding.
struct university_section_records {
    int32_t time[MAX_SECTIONS];       // whole seconds; 59940 none
    int32_t year[MAX_SECTIONS];
    char runner_name[MAX_SECTIONS][RECORD_NAME_BYTES];
    int32_t grade[MAX_SECTIONS];
};
static_assert(sizeof(university_section_records) == 500);
static_assert(offsetof(university_section_records, time) == 0);
static_assert(offsetof(university_section_records, year) == 80);
static_assert(offsetof(university_section_records, runner_name) == 160);
static_assert(offsetof(university_section_records, grade) == 420);

// The same columns without grade: 420 bytes.
struct university_first_year_section_records {
    int32_t time[MAX_SECTIONS];       // 59940 none
    int32_t year[MAX_SECTIONS];
    char runner_name[MAX_SECTIONS][RECORD_NAME_BYTES];
};
static_assert(sizeof(university_first_year_section_records) == 420);
static_assert(offsetof(university_first_year_section_records, time) == 0);
static_assert(offsetof(university_first_year_section_records, year) == 80);
static_assert(offsetof(university_first_year_section_records, runner_name) == 160);

// The 13-byte name ends at 29, so three pad bytes bring grade to the 4-aligned offset 32.
struct university_track_best {
    int32_t time;                     // 59940 none
    int32_t year;
    int32_t month;
    int32_t day;
    char runner_name[RECORD_NAME_BYTES];
    char pad_29[3];
    int32_t grade;
};
static_assert(sizeof(university_track_best) == 36);
static_assert(offsetof(university_track_best, time) == 0);
static_assert(offsetof(university_track_best, year) == 4);
static_assert(offsetof(university_track_best, month) == 8);
static_assert(offsetof(university_track_best, day) == 12);
static_assert(offsetof(university_track_best, runner_name) == 16);
static_assert(offsetof(university_track_best, pad_29) == 29);
static_assert(offsetof(university_track_best, grade) == 32);

// Without grade, the pad rounds the size to 32 for 4-byte alignment.
struct university_first_year_best {
    int32_t time;                     // 59940 none
    int32_t year;
    int32_t month;
    int32_t day;
    char runner_name[RECORD_NAME_BYTES];
    char pad_29[3];
};
static_assert(sizeof(university_first_year_best) == 32);
static_assert(offsetof(university_first_year_best, time) == 0);
static_assert(offsetof(university_first_year_best, year) == 4);
static_assert(offsetof(university_first_year_best, month) == 8);
static_assert(offsetof(university_first_year_best, day) == 12);
static_assert(offsetof(university_first_year_best, runner_name) == 16);
static_assert(offsetof(university_first_year_best, pad_29) == 29);

// Ekiden index of team_record_time and team_record_year.
enum ekiden_index { EKIDEN_NEW_YEAR = 0, EKIDEN_OCTOBER = 1, EKIDEN_NOVEMBER = 2 };

// One university row. The range check covers the first 9120 bytes, up to segment_times; 9120 + 20
// × 300 × 8 = 57120, the whole size.
struct university_record {
    // 13 bytes ending within the field on reading; pad_13 brings the int32 fields to offset 16.
    char name[13];
    char pad_13[3];
    int32_t coach_salary;             // 万円 a year
    // Not in the range table: any int32 loads.
    int32_t funds;                    // 万円
    // Each available and limit pair is checked as a run of two: board then alumni.
    int32_t board_request_available;
    int32_t alumni_request_available;
    int32_t board_request_limit;
    int32_t alumni_request_limit;
    // The range check takes any value up to FAME_CAP.
    int32_t fame;
    int32_t training_power;
    int32_t target_rank;              // 0-based
    int32_t camp_days;
    // Five event_history blocks of 1200 bytes, from 56 to 6055.
    event_history new_year_history;
    event_history october_history;
    event_history november_history;
    event_history new_year_qualifier_history;
    event_history november_qualifier_history;
    // Wins, appearances and best rank for each of the three ekidens, in that order.
    int32_t new_year_wins;
    int32_t new_year_appearances;
    int32_t new_year_best_rank;       // 98 none
    int32_t october_wins;
    int32_t october_appearances;
    int32_t october_best_rank;
    int32_t november_wins;
    int32_t november_appearances;
    int32_t november_best_rank;
    // Indexed by ekiden_index; times up to NO_TIME and years up to MAX_GAME_YEAR.
    int32_t team_record_time[3];      // by ekiden_index; 360001 none
    int32_t team_record_year[3];
    // Three 500-byte section tables, from 6116 to 7615.
    university_section_records new_year_section_records;
    university_section_records october_section_records;
    university_section_records november_section_records;
    university_track_best best_5000m;
    university_track_best best_10000m;
    university_track_best best_half;
    university_first_year_best first_year_best_5000m;
    university_first_year_best first_year_best_10000m;
    university_first_year_best first_year_best_half;
    university_first_year_section_records new_year_first_year_section_records;
    university_first_year_section_records october_first_year_section_records;
    university_first_year_section_records november_first_year_section_records;
    // Five taking-part flags and two seed flags, checked as one run of seven 0-or-1 values.
    int32_t in_new_year;
    int32_t in_october;
    int32_t in_november;
    int32_t in_new_year_qualifier;
    int32_t in_november_qualifier;
    int32_t new_year_seed;
    int32_t november_seed;
    // Brings team_time to offset 9112, a multiple of 8.
    char pad_9108[4];
    double team_time;                 // the ranking key; 360001.0 not running
    // UNIVERSITY_CHECKED_BYTES ends here, so the range check never reads these 48000 bytes.
    double segment_times[MAX_SECTIONS][MAX_STEPS];  // seconds of each 100 m; 360001.0 not run
};
static_assert(sizeof(university_record) == 57120);
static_assert(offsetof(university_record, name) == 0);
static_assert(offsetof(university_record, pad_13) == 13);
static_assert(offsetof(university_record, coach_salary) == 16);
static_assert(offsetof(university_record, funds) == 20);
static_assert(offsetof(university_record, board_request_available) == 24);
static_assert(offsetof(university_record, alumni_request_available) == 28);
static_assert(offsetof(university_record, board_request_limit) == 32);
static_assert(offsetof(university_record, alumni_request_limit) == 36);
static_assert(offsetof(university_record, fame) == 40);
static_assert(offsetof(university_record, training_power) == 44);
static_assert(offsetof(university_record, target_rank) == 48);
static_assert(offsetof(university_record, camp_days) == 52);
static_assert(offsetof(university_record, new_year_history) == 56);
static_assert(offsetof(university_record, october_history) == 1256);
static_assert(offsetof(university_record, november_history) == 2456);
static_assert(offsetof(university_record, new_year_qualifier_history) == 3656);
static_assert(offsetof(university_record, november_qualifier_history) == 4856);
static_assert(offsetof(university_record, new_year_wins) == 6056);
static_assert(offsetof(university_record, new_year_appearances) == 6060);
static_assert(offsetof(university_record, new_year_best_rank) == 6064);
static_assert(offsetof(university_record, october_wins) == 6068);
static_assert(offsetof(university_record, october_appearances) == 6072);
static_assert(offsetof(university_record, october_best_rank) == 6076);
static_assert(offsetof(university_record, november_wins) == 6080);
static_assert(offsetof(university_record, november_appearances) == 6084);
static_assert(offsetof(university_record, november_best_rank) == 6088);
static_assert(offsetof(university_record, team_record_time) == 6092);
static_assert(offsetof(university_record, team_record_year) == 6104);
static_assert(offsetof(university_record, new_year_section_records) == 6116);
static_assert(offsetof(university_record, october_section_records) == 6616);
static_assert(offsetof(university_record, november_section_records) == 7116);
static_assert(offsetof(university_record, best_5000m) == 7616);
static_assert(offsetof(university_record, best_10000m) == 7652);
static_assert(offsetof(university_record, best_half) == 7688);
static_assert(offsetof(university_record, first_year_best_5000m) == 7724);
static_assert(offsetof(university_record, first_year_best_10000m) == 7756);
static_assert(offsetof(university_record, first_year_best_half) == 7788);
static_assert(offsetof(university_record, new_year_first_year_section_records) == 7820);
static_assert(offsetof(university_record, october_first_year_section_records) == 8240);
static_assert(offsetof(university_record, november_first_year_section_records) == 8660);
static_assert(offsetof(university_record, in_new_year) == 9080);
static_assert(offsetof(university_record, in_october) == 9084);
static_assert(offsetof(university_record, in_november) == 9088);
static_assert(offsetof(university_record, in_new_year_qualifier) == 9092);
static_assert(offsetof(university_record, in_november_qualifier) == 9096);
static_assert(offsetof(university_record, new_year_seed) == 9100);
static_assert(offsetof(university_record, november_seed) == 9104);
static_assert(offsetof(university_record, pad_9108) == 9108);
static_assert(offsetof(university_record, team_time) == 9112);
static_assert(offsetof(university_record, segment_times) == 9120);

// ---- facility ---------------------------------------------------------------------------

struct facility_record {
    // One 0-or-1 flag per university.
    int32_t owned[UNIVERSITY_COUNT];          // 1 = the university owns it
    // 101 bytes from offset 160, then three 101-byte descriptions from 261 to 563.
    char name[101];
    char description[3][101];
    int32_t training_effect;                  // 育成効果
    int32_t scouting_effect;                  // スカウト効果
    int32_t recovery_effect;                  // 疲労回復効果
    int32_t price;                            // 万円
    int32_t upkeep;                           // 万円 a year
    // The range check takes -MAX_GAME_YEAR to MAX_GAME_YEAR, so negative years load.
    int32_t year_acquired[UNIVERSITY_COUNT];  // the game year the holding counts from
    int32_t valid_years;
};
// 744 + 4 bytes of valid_years.
static_assert(sizeof(facility_record) == 748);
static_assert(offsetof(facility_record, owned) == 0);
static_assert(offsetof(facility_record, name) == 160);
static_assert(offsetof(facility_record, description) == 261);
static_assert(offsetof(facility_record, training_effect) == 564);
static_assert(offsetof(facility_record, scouting_effect) == 568);
static_assert(offsetof(facility_record, recovery_effect) == 572);
static_assert(offsetof(facility_record, price) == 576);
static_assert(offsetof(facility_record, upkeep) == 580);
static_assert(offsetof(facility_record, year_acquired) == 584);
static_assert(offsetof(facility_record, valid_years) == 744);

// ---- the league's record tables ---------------------------------------------------------
// Each table is a set of parallel columns (one array per field); the save file stores the
// columns one after another. Times are whole seconds.

// all_time_top10_*: rows of track_record_entry, place 0 the fastest; empty time 59940.
struct track_record_entry {
    // Columns of ten: 40 bytes per int32 column and 130 per name column, giving 460 bytes.
    int32_t time[TOP10];
    int32_t year[TOP10];
    int32_t month[TOP10];
    int32_t day[TOP10];
    char runner_name[TOP10][RECORD_NAME_BYTES];
    char university_name[TOP10][RECORD_NAME_BYTES];
    int32_t grade[TOP10];
};
static_assert(sizeof(track_record_entry) == 460);
static_assert(offsetof(track_record_entry, time) == 0);
static_assert(offsetof(track_record_entry, year) == 40);
static_assert(offsetof(track_record_entry, month) == 80);
static_assert(offsetof(track_record_entry, day) == 120);
static_assert(offsetof(track_record_entry, runner_name) == 160);
static_assert(offsetof(track_record_entry, university_name) == 290);
static_assert(offsetof(track_record_entry, grade) == 420);

// first_year_record_*: the best first-year time of a distance; empty time 59940.
struct first_year_record {
    // Two 13-byte names from offset 16 end at 42; two pad bytes round the size to 44.
    int32_t time;
    int32_t year;
    int32_t month;
    int32_t day;
    char runner_name[RECORD_NAME_BYTES];
    char university_name[RECORD_NAME_BYTES];
    char pad_42[2];
};
static_assert(sizeof(first_year_record) == 44);
static_assert(offsetof(first_year_record, time) == 0);
static_assert(offsetof(first_year_record, year) == 4);
static_assert(offsetof(first_year_record, month) == 8);
static_assert(offsetof(first_year_record, day) == 12);
static_assert(offsetof(first_year_record, runner_name) == 16);
static_assert(offsetof(first_year_record, university_name) == 29);
static_assert(offsetof(first_year_record, pad_42) == 42);

// section_top10_*: [section][place], [s][0] the section record; empty time 59940.
struct section_record_entry {
    // Each int32 column is 20 × 10 × 4 = 800 bytes, and each name column 20 × 10 × 13 = 2600.
    int32_t time[MAX_SECTIONS][TOP10];
    int32_t year[MAX_SECTIONS][TOP10];
    char runner_name[MAX_SECTIONS][TOP10][RECORD_NAME_BYTES];
    char university_name[MAX_SECTIONS][TOP10][RECORD_NAME_BYTES];
    int32_t grade[MAX_SECTIONS][TOP10];
};
static_assert(sizeof(section_record_entry) == 7600);
static_assert(offsetof(section_record_entry, time) == 0);
static_assert(offsetof(section_record_entry, year) == 800);
static_assert(offsetof(section_record_entry, runner_name) == 1600);
static_assert(offsetof(section_record_entry, university_name) == 4200);
static_assert(offsetof(section_record_entry, grade) == 6800);

// first_year_section_records_*: per section; empty time 360001.
struct first_year_section_record {
    // 80 bytes each of times and years, then two 260-byte name columns: 680 bytes.
    int32_t time[MAX_SECTIONS];
    int32_t year[MAX_SECTIONS];
    char runner_name[MAX_SECTIONS][RECORD_NAME_BYTES];
    char university_name[MAX_SECTIONS][RECORD_NAME_BYTES];
};
static_assert(sizeof(first_year_section_record) == 680);
static_assert(offsetof(first_year_section_record, time) == 0);
static_assert(offsetof(first_year_section_record, year) == 80);
static_assert(offsetof(first_year_section_record, runner_name) == 160);
static_assert(offsetof(first_year_section_record, university_name) == 420);

// course_record_*: the ekiden's team record; empty time 360001.
struct course_record {
    // A 13-byte name from offset 8 ends at 21; three pad bytes round the size to 24.
    int32_t time;
    int32_t year;
    char university_name[RECORD_NAME_BYTES];
    char pad_21[3];
};
static_assert(sizeof(course_record) == 24);
static_assert(offsetof(course_record, time) == 0);
static_assert(offsetof(course_record, year) == 4);
static_assert(offsetof(course_record, university_name) == 8);
static_assert(offsetof(course_record, pad_21) == 21);

// ---- per-school-year look-ups -----------------------------------------------------------
// A row's [grade - 1] exists only for grades 1 to 4; these answer "none" for any other grade
// (archive blank rows have grade 0), so no caller indexes out of the arrays.

bool has_school_year(const runner_record& r);
int history_place(const runner_record& r, const race_history& h);   // -1 none
double history_time(const runner_record& r, const race_history& h); // 360001.0 none
int history_entry(const runner_record& r, const race_history& h);   // -1 none
int meet_place_of(const runner_record& r, const meet_history& h);   // -1 none
double meet_time_of(const runner_record& r, const meet_history& h); // 360001.0 none
// The row of split_times (and the other per-step arrays) of the runner's school year, or
// nullptr for a row without one.
const double* split_times_of(const runner_record& r);
// Writers: they store only for a row with a school year and answer whether they did.
bool set_history_result(const runner_record& r, race_history& h, int place, double time);
// Writes only the entry column of the school year, leaving place and time as they were.
bool set_history_entry(const runner_record& r, race_history& h, int entry);
bool set_meet_result(const runner_record& r, meet_history& h, int place, double time);

// ---- texts read from files ----------------------------------------------------------------
// A record read from a file may lack the NUL of a text: these end every text within its field
// (names after at most 12 bytes), so nothing prints past a field.
void end_texts_in_fields(runner_record& r);
// Ends the university name, the 20 names of each of the six section tables, and the six track-best
// names.
void end_texts_in_fields(university_record& u);
