// The authored courses and fame tables load and hold what the races need.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/state.h"
#include "entry/course_file.h"
#include "race/fame_table.h"
#include "race/road_race.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

namespace {

// A copy of the authored data in a temp folder (loading writes echo files beside the sections).
struct ContentFixture {
    TempDir dir;
    ContentFixture() {
        headless_reset();
        use_game_fonts();
        // The tests open files by paths such as data/meisei/<name>.txt, so the copy keeps the
        // data/ layout. Copying into a temp folder also keeps the echo files that loading writes
        // out of the assets tree.
        std::filesystem::copy(std::filesystem::path(SOURCE_DIR) / "assets/text/data", dir.dir / "data",
                              std::filesystem::copy_options::recursive);
    }
};

// Each step counts as 100 m. A half marathon of 211 steps gives 211 / 10.0 = 21.1 km.
double course_length_km() {
    int steps = 0;
    for (int s = 0; s < course_section_count; ++s) steps += course_section_lengths[s];
    return steps / 10.0;
}

}  // namespace

TEST(Content, EveryCourseLoadsWithTheCountItsEntriesNeed) {
    struct course_case {
        const char* folder;
        int sections;
        double min_km, max_km;
    };
    // The half-marathon rows use equal bounds, so their steps must sum to exactly 211. Both checks
    // hold then, because 211 / 10.0 and the literal 21.1 are the same double.
    const course_case cases[] = {
        {"ekiden01", 10, 210, 222}, {"ekiden10", 6, 43, 47}, {"ekiden11", 8, 104, 108},
        {"yosen01", 1, 21.1, 21.1}, {"half03", 1, 21.1, 21.1},
    };
    ContentFixture f;
    for (const course_case& c : cases) {
        // ASSERT ends the test on a failed load, since the section globals would otherwise still
        // hold the previous course.
        ASSERT_EQ(load_course_profile(c.folder), 1) << c.folder;
        EXPECT_EQ(course_section_count, c.sections) << c.folder;
        EXPECT_GE(course_length_km(), c.min_km) << c.folder;
        EXPECT_LE(course_length_km(), c.max_km) << c.folder;
        // Tracks the largest elevation change of a single step, in either direction, over every
        // step of every section.
        double steepest = 0;
        for (int s = 0; s < course_section_count; ++s) {
            // A zero-length section would add nothing to the total length yet still count as a
            // section, so each one must have steps.
            EXPECT_GT(course_section_lengths[s], 0) << c.folder << " " << s;
            for (int w = 0; w < course_section_lengths[s]; ++w)
                steepest = std::max(steepest, std::abs(course_elevation_steps[s][w]));
        }
        EXPECT_LT(steepest, 0.08) << c.folder;
    }
    // Every shipped course is one of them, so each passes the loader's checks.
    for (const auto& e : std::filesystem::directory_iterator(f.dir.dir / "data/kukansuu")) {
        const std::string folder = e.path().filename().string();
        const auto listed = [&](const course_case& c) { return folder == c.folder; };
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), listed)) << folder;
    }
}

TEST(Content, NewYearCourseClimbsAboveSevenHundredMetres) {
    ContentFixture f;
    ASSERT_EQ(load_course_profile("ekiden01"), 1);
    double summit = 0;
    // The loop runs one past the last step. That extra pass adds 0.0 instead of asking
    // altitude_at_step_start for a step the section lacks.
    for (int w = 0; w <= course_section_lengths[4]; ++w)
        summit = std::max(summit, w < course_section_lengths[4] ? altitude_at_step_start(4, w) : 0.0);
    EXPECT_GT(summit, 700);
    // Sections are counted from 0, so these are the starts of the sixth and seventh sections.
    EXPECT_GT(altitude_at_step_start(5, 0), 700);   // the descent starts high
    EXPECT_LT(altitude_at_step_start(6, 0), 100);
}

TEST(Content, FameTablesRewardWinning) {
    const char* files[] = {"ekiden01", "ekiden10", "ekiden11", "meisei5000", "meisei10000", "meiseihalf", "half03"};
    ContentFixture f;
    for (const char* name : files) {
        int32_t table[UNIVERSITY_COUNT];
        const std::string path = std::string("data/meisei/") + name + ".txt";
        ASSERT_EQ(read_fame_table_file(path.c_str(), table), 1) << name;
        // Each table must give first place at least 30, never rise further down the table, and end
        // with 0 for the fortieth entry.
        EXPECT_GE(table[0], 30) << name;
        EXPECT_GT(table[7], 0) << name;            // the eighth place and the section prize
        for (int i = 1; i < UNIVERSITY_COUNT; ++i) EXPECT_LE(table[i], table[i - 1]) << name << " " << i;
        EXPECT_EQ(table[39], 0) << name;
    }
}

TEST(Content, FameTableReadingRules) {
    TempDir dir;
    dir.write("fame.txt", "100\n5,7\n\nx\n" + std::string(50, '\n') + "9\n");
    int32_t table[UNIVERSITY_COUNT];
    // Starting every slot at -1 exposes any slot the reader leaves unset. table[39] coming back as
    // 0 shows that a blank line is stored as 0.
    for (int32_t& v : table) v = -1;
    ASSERT_EQ(read_fame_table_file("fame.txt", table), 1);
    EXPECT_EQ(table[0], 100);
    EXPECT_EQ(table[1], 7);   // the last number of a line wins
    // A blank line and a line with no number both give 0.
    EXPECT_EQ(table[2], 0);
    EXPECT_EQ(table[3], 0);
    EXPECT_EQ(table[39], 0);  // at most 40 lines are read
    // A missing file returns 0, unlike the 1 of a successful read.
    EXPECT_EQ(read_fame_table_file("missing.txt", table), 0);
}
