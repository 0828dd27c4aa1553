// A September save of year 1, every runner in it edited to a value no play gives: each is
// refused at the load, or plays through the October ekiden and the New Year qualifier, every time
// of them finite and above 0, to an October 25 save that loads again.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "core/record_ranges.h"
#include "core/save_file.h"
#include "race/archive_reader.h"
#include "support/holiday_league.h"
#include "support/saved_game.h"

namespace fs = std::filesystem;

namespace {

struct edit {
    const char* what;
    bool loads;
    void (*runner)(runner_record&);
    void (*university)(university_record&);
};

// The ends of the pace model and of fatigue, written out so that an end moved by one fails:
// K in 1e-9 from -1000 to 6000, J in 1e-4 from 1400 to 2000, fatigue up to 1500. The ends are
// written as the game writes them (K x 1e-9); one unit past them is divided, which gives the
// double nearest its value (6001 x 1e-9 rounds up, past 6001e-9).
constexpr double K_LOWEST = -1000 * 1e-9, K_HIGHEST = 6000 * 1e-9;
constexpr double J_LOWEST = 1400 * 1e-4, J_HIGHEST = 2000 * 1e-4;
constexpr int32_t FATIGUE_HIGHEST = 1500;

const edit edits[] = {
    {"K one under", false, [](runner_record& r) { r.pace_quadratic = -1001 / 1e9; }, nullptr},
    {"K one over", false, [](runner_record& r) { r.pace_quadratic = 6001 / 1e9; }, nullptr},
    {"J one under", false, [](runner_record& r) { r.pace_linear = 1399 / 1e4; }, nullptr},
    {"J one over", false, [](runner_record& r) { r.pace_linear = 2001 / 1e4; }, nullptr},
    {"fatigue one over", false, [](runner_record& r) { r.fatigue = FATIGUE_HIGHEST + 1; }, nullptr},
    // The ends of what a save holds, which growth and the races push against.
    {"the fastest pace, a limit of 0", true,
     [](runner_record& r) {
         r.pace_quadratic = K_LOWEST;
         r.pace_linear = J_LOWEST;
         r.provisional_limit = PROVISIONAL_LIMIT_MIN;
     },
     nullptr},
    {"the strongest kick, growing under the lowest training power", true,
     [](runner_record& r) {
         r.pace_quadratic = K_HIGHEST;
         r.pace_linear = J_LOWEST;
     },
     [](university_record& u) { u.training_power = -TRAINING_POWER_BOUND; }},
    {"the slowest runner, the counters at their bound", true,
     [](runner_record& r) {
         r.pace_quadratic = K_HIGHEST;
         r.pace_linear = J_HIGHEST;
         r.fatigue = FATIGUE_HIGHEST;
         r.condition = 1;
         r.limit_breaks = r.limit_facings = r.ability_changes = MAX_COUNT;
     },
     [](university_record& u) { u.october_wins = u.october_appearances = MAX_COUNT; }},
};

// Rewrites count records of save.dat from at on, each through change.
template <class Record>
void edit_records(FILE* f, int64_t at, int count, void (*change)(Record&)) {
    static Record record;
    for (int k = 0; change && k < count; ++k) {
        const long offset = (long)(at + (int64_t)k * (int64_t)sizeof record);
        fseek(f, offset, SEEK_SET);
        ASSERT_EQ(fread(&record, sizeof record, 1, f), 1u);
        change(record);
        fseek(f, offset, SEEK_SET);
        ASSERT_EQ(fwrite(&record, sizeof record, 1, f), 1u);
    }
}

// Applies the edit to every live runner and university of save/save.dat.
void edit_save(const edit& e) {
    FILE* f = fopen("save/save.dat", "r+b");
    ASSERT_NE(f, nullptr);
    edit_records(f, SAVED_RUNNERS_AT, RUNNER_COUNT, e.runner);
    edit_records(f, SAVED_UNIVERSITIES_AT, UNIVERSITY_COUNT, e.university);
    fclose(f);
}

bool sound(double t) { return std::isfinite(t) && t > 0 && t < NO_TIME_D; }

// Every entrant's time and every taking-part team's time of a race, and its last.dat, which a
// read must take.
void expect_sound_race(archive_id id, int32_t university_record::*taking_part,
                       event_history university_record::*team_history) {
    const archive_kind& kind = archive_kinds[id];
    int entrants = 0;
    for (const runner_record& r : runners) {
        if (history_entry(r, r.*kind.history) < 0) continue;
        ++entrants;
        ASSERT_TRUE(sound(history_time(r, r.*kind.history))) << kind.folder << " " << r.name;
    }
    EXPECT_GT(entrants, 0) << kind.folder;
    for (const university_record& u : universities) {
        if (u.*taking_part != 1) continue;
        const double team_time = (u.*team_history).team_time[0];
        ASSERT_TRUE(std::isfinite(team_time) && team_time > 0) << kind.folder << " " << u.name;
    }
    EXPECT_EQ(load_archive_snapshot(kind, ARCHIVE_LAST, 0), 1) << kind.folder;
}

TEST(EditedSaves, EachIsRefusedAtTheLoadOrPlaysOnToASaveThatLoads) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(2), 1);
    fs::create_directories("settei");
    play_until(1, 9, DAY_LATE);
    ASSERT_EQ(today(), date_code(1, 9, DAY_LATE));
    fs::copy("save", "september");
    for (const edit& e : edits) {
        SCOPED_TRACE(e.what);
        fs::copy("september", "save", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        edit_save(e);
        headless_reset();
        ASSERT_EQ(load_game(), e.loads ? 1 : 0);
        if (!e.loads) {
            EXPECT_TRUE(last_frame_has_text(u8"save.datの読み込みに失敗"));
            continue;
        }
        season_screen = SCREEN_HOLIDAY_STEP;   // the menu's continue, still in the holiday skip
        play_until(1, 10, DAY_LATE);
        ASSERT_EQ(today(), date_code(1, 10, DAY_LATE));
        expect_sound_race(ARCHIVE_OCTOBER_EKIDEN, &university_record::in_october,
                          &university_record::october_history);
        expect_sound_race(ARCHIVE_NEW_YEAR_QUALIFIER, &university_record::in_new_year_qualifier,
                          &university_record::new_year_qualifier_history);
        current_year = 0;
        ASSERT_EQ(load_game(), 1) << "the October 25 save";
        EXPECT_EQ(today(), date_code(1, 10, DAY_LATE));
    }
    headless_set_draw_pixels(1);
}

}  // namespace
