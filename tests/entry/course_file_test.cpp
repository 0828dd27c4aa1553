// Course loading: counts, line ends, fields, limits, the echo file and the failures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "core/state.h"
#include "entry/course_file.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string lines(int count, const char* value = "0.01") {
    std::string out;
    for (int i = 0; i < count; ++i) out += std::string(value) + "\n";
    return out;
}

struct CourseFixture {
    TempDir dir;
    CourseFixture() {
        headless_reset();
        use_game_fonts();
        game_mode = MODE_SEASON;
    }
    void count(const std::string& text) { dir.write("data/kukansuu/ekiden10/kukansuu.txt", text); }
    void section(int n, const std::string& text) {
        char name[64];
        snprintf(name, sizeof name, "data/hyoukousa/ekiden10/%02d.txt", n);
        dir.write(name, text);
    }
};

}  // namespace

TEST(CourseFile, SectionFilesLoadLineByLine) {
    struct section_case {
        const char* name;
        std::string text;
        int steps;
        double first, last;
    };
    const section_case cases[] = {
        {"LF", "0.01\n-0.005\n0.02\n", 3, 0.01, 0.02},
        {"CRLF", "0.01\r\n-0.005\r\n0.02\r\n", 3, 0.01, 0.02},
        {"comma line keeps its last field", "0.01,0.02\n0.03\n", 2, 0.02, 0.03},
        {"last line without newline is not counted", "0.01\n0.02\n0.03", 2, 0.01, 0.02},
        {"301 lines keep 300 steps", lines(300) + "0.5\n", 300, 0.01, 0.01},
        {"+ is skipped, e is skipped", "+0.05\n0.1e-3\n", 2, 0.05, 0.1},
    };
    for (const section_case& c : cases) {
        CourseFixture f;
        f.count("1");
        f.section(1, c.text);
        ASSERT_EQ(load_course_profile("ekiden10"), 1) << c.name;
        EXPECT_EQ(course_section_count, 1) << c.name;
        EXPECT_EQ(course_section_lengths[0], c.steps) << c.name;
        EXPECT_DOUBLE_EQ(course_elevation_steps[0][0], c.first) << c.name;
        EXPECT_DOUBLE_EQ(course_elevation_steps[0][c.steps - 1], c.last) << c.name;
        if (c.steps == 300) {
            EXPECT_EQ(course_elevation_steps[0][299], 0.01) << "the 301st line is not read";
        }
    }
}

TEST(CourseFile, CountsAndTheirLimits) {
    struct count_case {
        const char* text;
        int loads, sections;
    };
    const count_case cases[] = {
        {"10", 1, 10},          // without a newline
        {"3\n", 1, 3},
        {"25\n", 1, 20},        // cut to 20
        {"x 2, 4\n", 1, 4},     // the last number wins
        {"0\n", 0, 0},
        {"-3\n", 0, 0},
        {"no digit\n", 0, 0},
        {"99999999999999999999\n", 1, 20},
    };
    for (const count_case& c : cases) {
        CourseFixture f;
        f.count(c.text);
        for (int n = 1; n <= 20; ++n) f.section(n, "0.01\n0.02\n");
        EXPECT_EQ(load_course_profile("ekiden10"), c.loads) << c.text;
        EXPECT_EQ(course_section_count, c.sections) << c.text;
        EXPECT_EQ(game_mode, c.loads ? MODE_SEASON : MODE_QUIT) << c.text;
        if (!c.loads) {
            EXPECT_TRUE(last_frame_has_text(u8"kukansuu.txtの読み込みに失敗")) << c.text;
        }
    }
}

TEST(CourseFile, TablesAreClearedBetweenCourses) {
    CourseFixture f;
    f.count("2\n");
    f.section(1, lines(250, "0.03"));
    f.section(2, lines(10, "0.04"));
    ASSERT_EQ(load_course_profile("ekiden10"), 1);
    f.dir.write("data/kukansuu/ekiden11/kukansuu.txt", "1\n");
    f.dir.write("data/hyoukousa/ekiden11/01.txt", "0.01\n\n0.02\n");   // an empty line counts
    ASSERT_EQ(load_course_profile("ekiden11"), 1);
    EXPECT_EQ(course_section_count, 1);
    EXPECT_EQ(course_section_lengths[0], 3);
    EXPECT_EQ(course_elevation_steps[0][1], 0.0);    // not the 0.03 of the other course
    EXPECT_EQ(course_elevation_steps[0][3], 0.0);
    EXPECT_EQ(course_section_lengths[1], 0);
    EXPECT_EQ(course_elevation_steps[1][0], 0.0);
}

TEST(CourseFile, EchoFileBytes) {
    CourseFixture f;
    f.count("1\n");
    f.section(1, "0.01\n-0.005\r\n0.01,0.02\n\n");
    ASSERT_EQ(load_course_profile("ekiden10"), 1);
    EXPECT_EQ(read_all(f.dir.dir / "data/hyoukousa/ekiden10/test01.txt"),
              "kukanbangou=0 gyousuu=0 0.0100000000\n"
              "kukanbangou=0 gyousuu=1 -0.0050000000\n"
              "kukanbangou=0 gyousuu=2 0.0100000000,kukanbangou=0 gyousuu=2 0.0200000000\n"
              "\n");
}

TEST(CourseFile, FailuresNameTheirFile) {
    {
        CourseFixture f;
        EXPECT_EQ(load_course_profile("ekiden10"), 0);
        EXPECT_TRUE(last_frame_has_text(u8"kukansuu.txtの読み込みに失敗"));
        EXPECT_EQ(game_mode, MODE_QUIT);
    }
    {
        CourseFixture f;
        f.count("2\n");
        f.section(1, "0.01\n");
        EXPECT_EQ(load_course_profile("ekiden10"), 0);
        EXPECT_TRUE(last_frame_has_text(u8"/hyoukousa/ekiden10/02.txtの読み込みに失敗"));
    }
    {
        CourseFixture f;
        f.count("1\n");
        f.section(1, "");   // a section without steps
        EXPECT_EQ(load_course_profile("ekiden10"), 0);
        EXPECT_TRUE(last_frame_has_text(u8"/hyoukousa/ekiden10/01.txtの読み込みに失敗"));
    }
    for (const char* wall : {"1000.5\n", "0.1\n-2000\n"}) {   // no course climbs or falls so
        CourseFixture f;
        f.count("1\n");
        f.section(1, wall);
        EXPECT_EQ(load_course_profile("ekiden10"), 0) << wall;
        EXPECT_TRUE(last_frame_has_text(u8"/hyoukousa/ekiden10/01.txtの読み込みに失敗")) << wall;
    }
    {
        CourseFixture f;
        f.count("1\n");
        f.section(1, "0.01\n");
        std::filesystem::create_directory(f.dir.dir / "data/hyoukousa/ekiden10/test01.txt");
        EXPECT_EQ(load_course_profile("ekiden10"), 0);
        EXPECT_TRUE(last_frame_has_text(u8"test_01.txtの書き込みに失敗"));
    }
}

// A last line without a newline is stored one past the steps and is no step: however steep,
// it is not run and the course loads; only beyond any rise the save and the race archives take
// is it refused.
TEST(CourseFile, AnUnterminatedLastLineIsNoStep) {
    struct tail_case {
        const char* text;
        int loads, steps;
        double stored;
    };
    const tail_case cases[] = {
        {"0.01\n0.02\n0.5", 1, 2, 0.5},
        {"0.01\n-0.9", 1, 1, -0.9},
        {"0.01\n1000", 1, 1, 1000},
        {"0.01\n1000.5", 0, 0, 0},
    };
    for (const tail_case& c : cases) {
        CourseFixture f;
        f.count("1\n");
        f.section(1, c.text);
        EXPECT_EQ(load_course_profile("ekiden10"), c.loads) << c.text;
        EXPECT_EQ(course_section_lengths[0], c.steps) << c.text;
        EXPECT_EQ(course_elevation_steps[0][c.steps], c.stored) << c.text;
        EXPECT_EQ(last_frame_has_text(u8"/hyoukousa/ekiden10/01.txtの読み込みに失敗"), c.loads == 0) << c.text;
    }
}

TEST(CourseFile, LongAndOddFields) {
    CourseFixture f;
    f.count("1\n");
    // A field of 104 bytes ends after 100 and goes on as the next field of the line, which wins:
    // a one and 99 zeros, then 0.05 (uncut, the field would be 1e100).
    f.section(1, "1" + std::string(99, '0') + "0.05\n" + "0.1.2\n" + "0.1-2\n");
    ASSERT_EQ(load_course_profile("ekiden10"), 1);
    EXPECT_EQ(course_section_lengths[0], 3);
    EXPECT_DOUBLE_EQ(course_elevation_steps[0][0], 0.05);
    EXPECT_DOUBLE_EQ(course_elevation_steps[0][1], 0.1);
    EXPECT_DOUBLE_EQ(course_elevation_steps[0][2], 0.1);
}
