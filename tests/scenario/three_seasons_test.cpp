// Three whole seasons through the holiday skip with every race and meet of the calendar run for
// real: the archives, the record tables, the runners' values and the save file afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/save_file.h"
#include "race/archive.h"
#include "support/holiday_league.h"

namespace {


void expect_runner_values_in_range() {
    for (int slot = 0; slot < RUNNER_COUNT; slot++) {
        const runner_record& r = runners[slot];
        ASSERT_TRUE(r.grade >= 1 && r.grade <= 4) << slot;
        ASSERT_TRUE(r.university >= 0 && r.university < UNIVERSITY_COUNT) << slot;
        const int32_t traits[] = {r.recovery,        r.stability,        r.willpower,
                                  r.charisma,        r.wind_resistance,  r.heat_resistance,
                                  r.cold_resistance, r.uphill_aptitude,  r.downhill_aptitude,
                                  r.solo_running};
        for (int32_t t : traits) ASSERT_TRUE(t >= 0 && t <= 99) << slot << " trait " << t;
        ASSERT_TRUE(r.injured == 0 || r.injured == 1) << slot;
        ASSERT_GE(r.fatigue, 0) << slot;
        ASSERT_TRUE(growth_types[slot] >= 0 && growth_types[slot] <= 19) << slot;
    }
}

TEST(ThreeSeasons, EveryRaceArchivedOncePerSeasonAndTheSaveRoundTrips) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(4), 1);
    EXPECT_EQ(play_holiday_turns(3 * 36 + 4), 3 * 36);
    EXPECT_EQ(current_year, 4);
    EXPECT_EQ(current_month, 4);
    EXPECT_EQ(holiday_active, 0);

    for (const archive_kind& kind : archive_kinds) {
        char path[256];
        archive_path(path, sizeof path, kind, ARCHIVE_ALL);
        const int64_t size = (int64_t)std::filesystem::file_size(path);
        const int64_t record = archive_record_size(archive_rows(kind));
        EXPECT_EQ(size % record, 0) << kind.folder;
        EXPECT_EQ(size / record, 3) << kind.folder;
    }

    EXPECT_LT(all_time_top10_5000m.time[9], 59940);
    EXPECT_LT(all_time_top10_10000m.time[9], 59940);
    EXPECT_LT(all_time_top10_half.time[9], 59940);
    EXPECT_LT(course_record_new_year.time, 59940);
    EXPECT_LT(course_record_october.time, 59940);
    EXPECT_LT(course_record_november.time, 59940);
    expect_runner_values_in_range();

    ASSERT_EQ(save_game(), 1);
    const std::string saved = file_bytes("save/save.dat");
    const std::string saved2 = file_bytes("save/save2.dat");
    ASSERT_EQ(saved.size(), 177669081u);
    ASSERT_EQ(load_game(), 1);
    ASSERT_EQ(save_game(), 1);
    EXPECT_TRUE(file_bytes("save/save.dat") == saved) << "save, load, save gives the same bytes";
    EXPECT_TRUE(file_bytes("save/save2.dat") == saved2);

    // A save that says the archives hold all 1600 rows would have the next race take the
    // seasons' compact records for a torn tail and cut them: it is refused, nothing changed, and
    // the next race appends its record after the seasons' three.
    auto all_dat_bytes = [] {
        std::vector<std::string> bytes;
        for (const archive_kind& kind : archive_kinds) {
            char path[256];
            archive_path(path, sizeof path, kind, ARCHIVE_ALL);
            bytes.push_back(file_bytes(path));
        }
        return bytes;
    };
    const std::vector<std::string> archives_before = all_dat_bytes();
    {
        std::fstream f("save/save.dat", std::ios::in | std::ios::out | std::ios::binary);
        const int32_t full_form = 0;
        f.seekp(138088 + 4 * 7);   // state_extension slot 7
        f.write(reinterpret_cast<const char*>(&full_form), 4);
    }
    current_month = 5;
    EXPECT_EQ(load_game(), 0);
    EXPECT_TRUE(last_frame_has_text(u8"save.datの読み込みに失敗"));
    EXPECT_EQ(compact_archive, 1);
    EXPECT_EQ(current_month, 5) << "the game stays as it was";
    current_month = 4;
    holiday_active = 1;
    holiday_until_year = 5;
    season_screen = 999;
    game_mode = 55;
    EXPECT_EQ(play_holiday_turns(8), 8);   // past the November qualifier of June 15
    const std::vector<std::string> archives_after = all_dat_bytes();
    for (const archive_kind& kind : archive_kinds) {
        const size_t k = &kind - archive_kinds;
        const size_t appended = k == ARCHIVE_NOVEMBER_QUALIFIER ? archive_record_size(archive_rows(kind)) : 0;
        EXPECT_EQ(archives_after[k].size(), archives_before[k].size() + appended) << kind.folder;
        EXPECT_TRUE(archives_after[k].compare(0, archives_before[k].size(), archives_before[k]) == 0) << kind.folder;
    }
    headless_set_draw_pixels(1);
}

}  // namespace
