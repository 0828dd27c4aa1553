// Damaged October course files met by a season in the holiday skip: each is refused when the
// October ekiden loads it, naming the file and leaving every file as it was (the course's echo
// aside, which every load writes), or its race runs with every time positive and inside what
// the save and the archives take, and the autosave after it loads.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "core/save_file.h"
#include "race/archive.h"
#include "race/archive_reader.h"
#include "support/holiday_league.h"

namespace fs = std::filesystem;

namespace {

const char* const OCTOBER_FIRST_SECTION = "data/hyoukousa/ekiden10/01.txt";

size_t bytes_hash(const char* path) {
    size_t h = 0;
    if (FILE* f = fopen(path, "rb")) {
        static char buffer[1 << 20];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, f)) > 0;)
            h = h * 1099511628211ULL ^ std::hash<std::string_view>{}(std::string_view(buffer, n));
        fclose(f);
    }
    return h;
}

// Every file of the game's folder by path, each as a hash of its bytes; the kept copies and the
// echo files are left out.
std::map<std::string, size_t> folder_files() {
    std::map<std::string, size_t> files;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(".")) {
        const std::string path = e.path().lexically_normal().string();
        const std::string name = e.path().filename().string();
        const bool echo = path.rfind("data/hyoukousa/", 0) == 0 && name.rfind("test", 0) == 0;
        if (e.is_regular_file() && !echo && path.rfind("kept/", 0) != 0) files[path] = bytes_hash(path.c_str());
    }
    return files;
}

// The first count lines of the section become value (the section as shipped has more).
std::string with_lines(const std::string& shipped, int count, const std::string& value) {
    std::istringstream in(shipped);
    std::string out, line;
    for (int n = 0; std::getline(in, line); ++n) out += (n < count ? value : line) + "\n";
    return out;
}

int64_t october_records() {
    const int64_t records = archive_record_count(archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_ALL);
    return records < 0 ? 0 : records;   // no file before the first October ekiden
}

// Every section time, split time and team time of the October ekiden just run.
void expect_times_the_save_takes(const char* what) {
    int entrants = 0;
    for (const runner_record& r : runners) {
        const int s = history_entry(r, r.october_ekiden);
        if (s < 0) continue;
        ++entrants;
        const double t = history_time(r, r.october_ekiden);
        EXPECT_TRUE(t > 0 && t < NO_TIME_D) << what << " section " << s << ": " << t;
        for (int w = 0; w < course_section_lengths[s]; ++w) {
            const double step = r.split_times[r.grade - 1][w];
            ASSERT_TRUE(step > 0 && std::isfinite(step)) << what << " section " << s << " step " << w;
        }
    }
    EXPECT_GT(entrants, 0) << what;
    for (const university_record& u : universities) {
        if (u.in_october != 1) continue;
        const double t = u.october_history.team_time[0];
        EXPECT_TRUE(t > 0 && t < NO_TIME_D) << what << " " << u.name << ": " << t;
    }
}

}  // namespace

TEST(DamagedCourse, EachIsRefusedOrItsRaceRunsWithTimesTheSaveTakes) {
    struct damage {
        const char* what;
        int lines;            // the first lines of section 1 that become value; 0: all of them
        const char* value;
        bool refused;
    };
    // The number reader keeps only digits, '-' and '.', and reads what they spell as atof does:
    // "1e5" is 15, "1.2.3" is 1.2, and "NaN" holds no digit, so it is a flat step.
    const damage damages[] = {
        {"10 lines of 0.3", 10, "0.3", true},
        {"20 lines of 0.25", 20, "0.25", true},
        {"a line of 1e5", 1, "1e5", true},
        {"a line of 1.2.3", 1, "1.2.3", true},
        {"a line just over the climb", 1, "0.1501", true},
        {"a line just over the fall", 1, "-0.1501", true},
        {"a line of NaN", 1, "NaN", false},
        {"every line the steepest climb", 0, "0.15", false},
        {"every line the steepest fall", 0, "-0.15", false},
    };

    TempDir dir;
    ASSERT_EQ(start_holiday_league(2), 1);
    play_until(1, 10, DAY_EARLY);
    ASSERT_EQ(today(), date_code(1, 10, DAY_EARLY));
    game_mode = MODE_ADVANCE_TURN;
    ASSERT_EQ(save_game(), 1);
    fs::create_directories("kept");
    fs::copy("save", "kept/save", fs::copy_options::recursive);
    fs::copy("data", "kept/data", fs::copy_options::recursive);
    const std::string shipped = file_bytes(OCTOBER_FIRST_SECTION);
    ASSERT_FALSE(shipped.empty());

    bool played = false;   // a race run changes the archives and the save: they are put back
    for (const damage& d : damages) {
        if (played) {
            fs::remove_all("save");
            fs::remove_all("data");
            fs::copy("kept/save", "save", fs::copy_options::recursive);
            fs::copy("kept/data", "data", fs::copy_options::recursive);
        }
        played = !d.refused;
        headless_reset();
        headless_set_draw_pixels(0);
        ASSERT_EQ(load_game(), 1) << d.what;
        season_screen = SCREEN_HOLIDAY_STEP;
        const int lines = d.lines ? d.lines : MAX_STEPS;
        dir.write(OCTOBER_FIRST_SECTION, with_lines(shipped, lines, d.value));
        const std::map<std::string, size_t> before = folder_files();
        const int64_t archived = october_records();

        game_mode = MODE_ADVANCE_TURN;
        advance_turn();
        if (d.refused) {
            EXPECT_EQ(game_mode, MODE_QUIT) << d.what;
            EXPECT_TRUE(last_frame_has_text(u8"/hyoukousa/ekiden10/01.txtの読み込みに失敗")) << d.what;
            EXPECT_EQ(today(), date_code(1, 10, DAY_EARLY)) << d.what;
            EXPECT_TRUE(folder_files() == before) << d.what;
            continue;
        }
        ASSERT_EQ(today(), date_code(1, 10, DAY_MIDDLE)) << d.what;
        ASSERT_EQ(october_records(), archived + 1) << d.what;
        expect_times_the_save_takes(d.what);
        EXPECT_EQ(load_archive_snapshot(archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_ALL, archived), 1) << d.what;
        play_until(1, 10, DAY_LATE);   // the New Year qualifier, then the autosave
        ASSERT_EQ(today(), date_code(1, 10, DAY_LATE)) << d.what;
        current_year = 0;
        EXPECT_EQ(load_game(), 1) << d.what;
        EXPECT_EQ(today(), date_code(1, 10, DAY_LATE)) << d.what;
    }
}
