// The saved game: exact sizes, a byte-exact round trip, damaged saves refused without touching
// the game, and failed saves that leave the old save whole. One good save is made for the
// whole suite (each is 178 MB).
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "core/save_file.h"
#include "core/state.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

namespace fs = std::filesystem;

namespace {

const unsigned GREY = 0xC8C8C8;

// A game in season with something in every big table.
void fill_season_state() {
    for (int i = 0; i < RUNNER_COUNT; i++) {
        runner_record& r = runners[i];
        r.serial_id = i;
        r.university = i % 40;
        r.grade = 1 + (i / 40) % 4;
        r.fatigue = i % 77;
        r.split_times[r.grade - 1][i % 300] = 17.5 + i;
        growth_types[i] = i % 20;
        special_training[i] = i % 11;
    }
    runners_snapshot[5].grade = 2;
    universities[3].funds = 123456;
    universities[39].segment_times[19][299] = 42.0;
    game_mode = MODE_SEASON;
    season_screen = SCREEN_NEWS;
    current_year = 3;
    current_month = 12;
    current_day = DAY_LATE;
    player_university = 7;
    selected_runner = 1599;
    university_cursor = 39;
    course_section_count = 10;
    all_time_top10_half.time[9] = 3700;
    strcpy(course_record_october.university_name, "ABC");
    state_extension[1599] = 0;
    coach_rating = 20;
}

bool files_equal(const char* a, const char* b) {
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    static char ba[1 << 20], bb[1 << 20];
    for (;;) {
        fa.read(ba, sizeof ba);
        fb.read(bb, sizeof bb);
        if (fa.gcount() != fb.gcount() || memcmp(ba, bb, fa.gcount()) != 0) return false;
        if (fa.gcount() == 0) return true;
    }
}

void patch(const char* path, int64_t offset, int32_t value, int32_t* old = nullptr) {
    FILE* f = fopen(path, "r+b");
    ASSERT_NE(f, nullptr);
    fseek(f, offset, SEEK_SET);
    if (old) {
        ASSERT_EQ(fread(old, 4, 1, f), 1u);
        fseek(f, offset, SEEK_SET);
    }
    fwrite(&value, 4, 1, f);
    fclose(f);
}

int32_t int_at(const char* path, int64_t offset) {
    int32_t v = 0;
    FILE* f = fopen(path, "rb");
    if (!f) return -999;
    fseek(f, offset, SEEK_SET);
    if (fread(&v, 4, 1, f) != 1) v = -999;
    fclose(f);
    return v;
}

// Offsets in save.dat of the blocks the cases damage.
constexpr int64_t PLAYER_UNIVERSITY_AT = 123180;
constexpr int64_t GAME_MODE_AT = 167188;
constexpr int64_t CURRENT_YEAR_AT = 167228;
constexpr int64_t FONT_NORMAL_AT = 167172;
constexpr int64_t RUNNERS_AT = 296305;

struct SaveFile : ::testing::Test {
    static std::unique_ptr<TempDir> dir;
    static void SetUpTestSuite() {
        dir = std::make_unique<TempDir>();
        fs::create_directories("save");
        dir->write("settei/meishousettei.dat", std::string("\x0a\0\0\0", 4));
        headless_reset();
        use_game_fonts();
        fill_season_state();
        ASSERT_EQ(save_game(), 1);
        fs::copy_file("save/save.dat", "good.dat");
        fs::copy_file("save/save2.dat", "good2.dat");
    }
    static void TearDownTestSuite() { dir.reset(); }
    void SetUp() override {
        headless_reset();
        fs::copy_file("good.dat", "save/save.dat", fs::copy_options::overwrite_existing);
        fs::copy_file("good2.dat", "save/save2.dat", fs::copy_options::overwrite_existing);
    }
};
std::unique_ptr<TempDir> SaveFile::dir;

TEST_F(SaveFile, SaveLoadSaveGivesTheSameBytesAtTheExactSizes) {
    EXPECT_EQ(fs::file_size("save/save.dat"), 177669081u);
    EXPECT_EQ(fs::file_size("save/save2.dat"), 6400u);
    EXPECT_EQ(int_at("save/save.dat", CURRENT_YEAR_AT), 3);
    EXPECT_EQ(int_at("save/save.dat", RUNNERS_AT + 53816 * 1599), 1599);  // serial_id of the last slot

    // Change the game, then load it back and save again.
    current_year = 9;
    runners[1599].fatigue = 5;
    growth_types[0] = 19;
    universities[3].funds = 0;
    int live_font = font_normal;
    patch("save/save.dat", FONT_NORMAL_AT, 4242);  // another run's handle
    window_mode = 0;
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(current_year, 3);
    EXPECT_EQ(runners[1599].fatigue, 1599 % 77);
    EXPECT_EQ(growth_types[0], 0);
    EXPECT_EQ(universities[3].funds, 123456);
    EXPECT_EQ(font_normal, live_font) << "the live handles stay";
    EXPECT_EQ(window_mode, 0) << "the window mode in force stays";
    EXPECT_EQ(coach_rating, 10) << "the coach rating follows its settings file";
    EXPECT_TRUE(last_frame_has_text(u8"走り込み中です…"));

    // The saved coach rating and window mode were the ones of the saving run.
    coach_rating = 20;
    window_mode = (char)(int_at("good.dat", 0) & 0xFF);
    ASSERT_EQ(save_game(), 1);
    EXPECT_TRUE(files_equal("save/save.dat", "good.dat"));
    EXPECT_TRUE(files_equal("save/save2.dat", "good2.dat"));
    EXPECT_FALSE(fs::exists("save/save.dat.tmp"));
}

TEST_F(SaveFile, MissingSave2MeansGrowthTypeZeroAndCreatesIt) {
    fs::remove("save/save2.dat");
    growth_types[5] = 7;
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(growth_types[5], 0);
    EXPECT_EQ(fs::file_size("save/save2.dat"), 6400u);
    EXPECT_EQ(int_at("save/save2.dat", 5 * 4), 0);
}

TEST_F(SaveFile, DamagedSavesAreRefusedAndTheGameStaysAsItWas) {
    struct damage {
        const char* what;
        const char8_t* message;
        std::function<void()> apply;
    };
    const damage cases[] = {
        {"missing", u8"save.datの読み込みに失敗", [] { fs::remove("save/save.dat"); }},
        {"one byte short", u8"save.datの読み込みに失敗",
         [] { fs::resize_file("save/save.dat", 177669080); }},
        {"one byte long", u8"save.datの読み込みに失敗",
         [] { fs::resize_file("save/save.dat", 177669082); }},
        {"growth type 20", u8"save2.datの読み込みに失敗",
         [] { patch("save/save2.dat", 4 * 100, 20); }},
        {"save2 one byte short", u8"save2.datの読み込みに失敗",
         [] { fs::resize_file("save/save2.dat", 6399); }},
        {"mode 7", u8"save.datの読み込みに失敗", [] { patch("save/save.dat", GAME_MODE_AT, 7); }},
        {"player university 40", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", PLAYER_UNIVERSITY_AT, 40); }},
        {"runner of university 40", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", RUNNERS_AT + 53816 * 800 + 20, 40); }},
    };
    for (const damage& d : cases) {
        SetUp();
        d.apply();
        current_year = 77;
        game_mode = MODE_MENU;
        player_university = 1;
        runners[800].university = 2;
        growth_types[100] = 3;
        EXPECT_EQ(load_game(), 0) << d.what;
        const core_record* message = last_frame_text(d.message);
        ASSERT_NE(message, nullptr) << d.what;
        EXPECT_EQ(message->x1, 100);
        EXPECT_EQ(message->y1, 100);
        EXPECT_EQ(message->colour, GREY);
        EXPECT_EQ(current_year, 77) << d.what;
        EXPECT_EQ(game_mode, MODE_MENU) << d.what;
        EXPECT_EQ(player_university, 1) << d.what;
        EXPECT_EQ(runners[800].university, 2) << d.what;
        EXPECT_EQ(growth_types[100], 3) << d.what;
    }
}

TEST_F(SaveFile, AFailedSaveLeavesTheOldSaveWhole) {
    fill_season_state();
    current_year = 5;
    growth_types[0] = 11;

    // The temporary file cannot be created where the save goes.
    fs::create_directories("save/save.dat.tmp");
    EXPECT_EQ(save_game(), 0);
    EXPECT_TRUE(last_frame_has_text(u8"save.datの書き込みに失敗"));
    fs::remove("save/save.dat.tmp");
    EXPECT_EQ(int_at("save/save.dat", CURRENT_YEAR_AT), 3);
    EXPECT_EQ(int_at("save/save2.dat", 0), 0) << "save2.dat is not replaced alone";
    EXPECT_FALSE(fs::exists("save/save2.dat.tmp"));

    // The disk fills up part way through the runners.
    headless_reset();
    signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    small.rlim_cur = 100 << 20;
    setrlimit(RLIMIT_FSIZE, &small);
    int saved = save_game();
    setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(last_frame_has_text(u8"save.datの書き込みに失敗"));
    EXPECT_EQ(fs::file_size("save/save.dat"), 177669081u);
    EXPECT_TRUE(files_equal("save/save.dat", "good.dat"));
    EXPECT_TRUE(files_equal("save/save2.dat", "good2.dat"));
    EXPECT_FALSE(fs::exists("save/save.dat.tmp"));
    EXPECT_FALSE(fs::exists("save/save2.dat.tmp"));
}

}  // namespace
