// The saved game: exact sizes, a byte-exact round trip, damaged saves refused without touching
// the game, and failed saves that leave the old save whole. One good save is made for the
// whole suite (each is 178 MB).
#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "core/record_ranges.h"
#include "core/save_file.h"
#include "core/state.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"
#include "support/saved_game.h"

namespace fs = std::filesystem;

namespace {

// Colour that every refusal message of the damaged-save cases must be drawn in, checked along with
// its position.
const unsigned GREY = 0xC8C8C8;

// Builds the same in-memory season for the suite's good save and for each unsound-game case, so
// every case starts from one known state. The coach rating of 20 differs from what a load takes
// from the settings file, so a load that replaced it shows up.
void fill_season_state() {
    fill_saved_game();
    coach_rating = 20;
}

// Patches remember the bytes they replaced, so a table of cases can undo each one instead of
// copying the 178 MB save again.
struct patched_bytes {
    // File the patch went into; save.dat or save2.dat.
    std::string path;
    // Byte offset from the start of that file where the patch begins.
    int64_t offset;
    // The bytes that were there before the patch, as many as were written.
    std::string old;
};
// Every patch made since the last undo_patches, kept across test cases until that call clears it.
std::vector<patched_bytes> patches;

// Opens with "r+b", so the file must already exist and is neither created nor truncated. When old
// is given, the bytes about to be overwritten are read into it first, and they are exactly size
// bytes long.
void write_at(const char* path, int64_t offset, const void* bytes, size_t size, std::string* old) {
    FILE* f = fopen(path, "r+b");
    ASSERT_NE(f, nullptr);
    if (old) {
        old->resize(size);
        fseek(f, offset, SEEK_SET);
        ASSERT_EQ(fread(old->data(), size, 1, f), 1u);
    }
    // The read moved the position past the bytes, and C requires a seek between a read and a write
    // on an update stream. Without this seek the new bytes would land size bytes too late.
    fseek(f, offset, SEEK_SET);
    fwrite(bytes, size, 1, f);
    fclose(f);
}

// The record is pushed before writing so that write_at fills its old buffer in place through
// back(). Nothing else is pushed during the call, so that reference stays valid.
void patch_bytes(const char* path, int64_t offset, const void* bytes, size_t size) {
    patches.push_back({path, offset, {}});
    write_at(path, offset, bytes, size, &patches.back().old);
}

// 1 when every change since the last call was a patch, and all of them are undone.
bool undo_patches() {
    // Writes each remembered block back in the order the patches were made, passing no old buffer
    // so nothing new is recorded.
    for (const patched_bytes& p : patches) write_at(p.path.c_str(), p.offset, p.old.data(), p.old.size(), nullptr);
    // False on the first case and after cases that only removed or resized a file. In those cases
    // the caller has to copy the whole good save back.
    bool undone = !patches.empty();
    patches.clear();
    return undone;
}
// Writes the int32 in host byte order, as the save is read in this process.
void patch(const char* path, int64_t offset, int32_t value) { patch_bytes(path, offset, &value, 4); }
// Always patches save/save.dat, writing three consecutive int32s. Aimed at CURRENT_YEAR_AT, it
// sets the save's own year, month and day in one patch, because month and day follow the year at
// +4 and +8.
void patch_date(int64_t offset, int32_t year, int32_t month, int32_t day) {
    const int32_t date[3] = {year, month, day};
    patch_bytes("save/save.dat", offset, date, sizeof date);
}
// Writes the 8 bytes of the double as it is held in memory, for the time and pace fields.
void patch_double(const char* path, int64_t offset, double value) {
    patch_bytes(path, offset, &value, 8);
}

// Returns -999 when the file is missing or holds fewer than 4 bytes at the offset. An expectation
// against a real value then fails instead of reading an unset int.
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
constexpr int64_t EVENT_DONE_AT = SAVED_EVENT_DONE_AT;
// The prepared flag is the int32 right after the event-done flag. Cases set one or both of them.
constexpr int64_t EVENT_PREPARED_AT = EVENT_DONE_AT + 4;
constexpr int64_t CURRENT_YEAR_AT = SAVED_CURRENT_YEAR_AT;
constexpr int64_t CURRENT_MONTH_AT = CURRENT_YEAR_AT + 4;
constexpr int64_t CURRENT_DAY_AT = CURRENT_YEAR_AT + 8;
constexpr int64_t FONT_NORMAL_AT = 167172;
constexpr int64_t RUNNERS_AT = SAVED_RUNNERS_AT;
// 86105600 is 1600 × 53816, so the snapshot table starts right after the 1600 runner slots.
constexpr int64_t SNAPSHOT_AT = RUNNERS_AT + 86105600;
constexpr int64_t UNIVERSITIES_AT = SAVED_UNIVERSITIES_AT;
// 2284800 is 40 × 57120, so the university snapshot starts right after the 40 university records.
constexpr int64_t UNIVERSITIES_SNAPSHOT_AT = UNIVERSITIES_AT + 2284800;
constexpr int64_t FACILITIES_AT = 192;
constexpr int64_t NEXT_SERIAL_ID_AT = 167248;
constexpr int64_t RACE_CLOCK_AT = 166336;
constexpr int64_t ARCHIVE_ELEVATION_AT = 221772;
constexpr int64_t COURSE_RECORD_NEW_YEAR_NAME_AT = 296250;
constexpr int64_t UNIVERSITY_ORDER_AT = 137928;
constexpr int64_t STATE_EXTENSION_AT = 138088;
constexpr int64_t TEAM_DISPLAY_RANK_AT = 166668;
constexpr int64_t FIRST_YEAR_RECORD_5000M_AT = 269896;
constexpr int64_t FIRST_YEAR_RECORD_10000M_AT = 269938;
constexpr int64_t FIRST_YEAR_SECTIONS_NEW_YEAR_AT = 270022;
constexpr int64_t FIRST_YEAR_SECTIONS_OCTOBER_AT = 270702;
constexpr int64_t TOP10_5000M_AT = 272062;
constexpr int64_t TOP10_10000M_AT = 272522;
constexpr int64_t TOP10_HALF_AT = 272982;
constexpr int64_t SECTION_TOP10_NEW_YEAR_AT = 273442;
constexpr int64_t SECTION_TOP10_OCTOBER_AT = 281042;
constexpr int64_t SECTION_TOP10_NOVEMBER_AT = 288642;
constexpr int64_t COURSE_RECORD_NOVEMBER_AT = 296284;
// Columns of a record table: int32[10] each (time, year, month, day, ..., grade after the names),
// and in a section table int32[20][10] (time, year, ..., grade).
constexpr int64_t TOP10_GRADE = 4 * 40 + 2 * 130;
// One int32[20][10] column is 20 × 10 × 4 = 800 bytes, so adding this to a section table's start
// skips its first column and reaches the year column.
constexpr int64_t SECTION_YEAR = 800;
constexpr int64_t SECTION_GRADE = 2 * 800 + 2 * 2600;

// Runner slots are 53816 bytes apart, and field is an offsetof in runner_record, so the on-disk
// slot is laid out like the struct. Example: the serial id of slot 1599 is read at RUNNERS_AT +
// 53816 × 1599 + 0.
constexpr int64_t runner_at(int64_t table, int slot, size_t field) {
    return table + 53816LL * slot + (int64_t)field;
}
// University records are 57120 bytes apart. field is an offsetof in university_record, so the disk
// layout follows the struct here too.
constexpr int64_t university_at(int64_t table, int u, size_t field) {
    return table + 57120LL * u + (int64_t)field;
}

// Each test plays in a folder of its own, holding a copy of the suite's one good save.
struct SaveFile : ::testing::Test {
    // Holds good.dat and good2.dat for the whole suite. good() names them by this folder's full
    // path, so they stay reachable while each test works in its own folder.
    static std::unique_ptr<TempDir> suite_dir;
    std::unique_ptr<TempDir> dir;
    // Makes the one good save from the filled season. It then moves the pair out of save/ so each
    // test can copy it into a save/ of its own.
    static void SetUpTestSuite() {
        suite_dir = std::make_unique<TempDir>();
        fs::create_directories("save");
        // The settings file exists before any save or load, because load_game takes the coach
        // rating from it.
        suite_dir->write("settei/meishousettei.dat", std::string("\x0a\0\0\0", 4));
        headless_reset();
        use_game_fonts();
        fill_season_state();
        // ASSERT_EQ here stops the suite's setup if saving fails, so no test runs against a
        // missing good pair.
        ASSERT_EQ(save_game(), 1);
        fs::rename("save/save.dat", "good.dat");
        fs::rename("save/save2.dat", "good2.dat");
    }
    static void TearDownTestSuite() { suite_dir.reset(); }
    // The reset comes first, so the frame a test inspects holds only what that test drew. Each
    // test then gets a fresh folder, the same settings file and byte-identical copies of the good
    // pair.
    void SetUp() override {
        headless_reset();
        dir = std::make_unique<TempDir>();
        fs::create_directories("save");
        dir->write("settei/meishousettei.dat", std::string("\x0a\0\0\0", 4));
        fs::copy_file(good("good.dat"), "save/save.dat");
        fs::copy_file(good("good2.dat"), "save/save2.dat");
    }
    // Drops the test's folder along with whatever the test did to it.
    void TearDown() override { dir.reset(); }
    static std::string good(const char* name) { return (suite_dir->dir / name).string(); }
    // The good save, again in place of a damaged one.
    static void restore_good_save() {
        // overwrite_existing lets a damaged file be replaced. A file a case removed is simply
        // created again.
        fs::copy_file(good("good.dat"), "save/save.dat", fs::copy_options::overwrite_existing);
        fs::copy_file(good("good2.dat"), "save/save2.dat", fs::copy_options::overwrite_existing);
    }
};
// Out-of-class definition that the static member needs. It starts empty until SetUpTestSuite.
std::unique_ptr<TempDir> SaveFile::suite_dir;

TEST_F(SaveFile, SaveLoadSaveGivesTheSameBytesAtTheExactSizes) {
    // save2.dat at 6400 bytes is 1600 int32s, one growth type per index. The growth-type offsets
    // below are index × 4.
    EXPECT_EQ(fs::file_size("save/save.dat"), 177669081u);
    EXPECT_EQ(fs::file_size("save/save2.dat"), 6400u);
    EXPECT_EQ(int_at("save/save.dat", CURRENT_YEAR_AT), 3);
    EXPECT_EQ(int_at("save/save.dat", RUNNERS_AT + 53816 * 1599), 1599);  // serial_id of the last slot

    // Change the game, then load it back and save again.
    current_year = 9;
    // Each value set here differs from the good save, so each expectation after the load shows
    // that load_game overwrote it.
    runners[1599].fatigue = 5;
    growth_types[0] = 19;
    universities[3].funds = 0;
    int live_font = font_normal;
    // This patch is never undone. The later byte-exact comparison therefore also shows that the
    // save writes the live handle, not the one read from disk.
    patch("save/save.dat", FONT_NORMAL_AT, 4242);  // another run's handle
    window_mode = 0;
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(current_year, 3);
    // Value the filled season gives runner 1599, read back from disk.
    EXPECT_EQ(runners[1599].fatigue, 1599 % 77);
    EXPECT_EQ(growth_types[0], 0);
    EXPECT_EQ(universities[3].funds, 123456);
    EXPECT_EQ(font_normal, live_font) << "the live handles stay";
    EXPECT_EQ(window_mode, 0) << "the window mode in force stays";
    EXPECT_EQ(coach_rating, 10) << "the coach rating follows its settings file";
    EXPECT_TRUE(last_frame_has_text(u8"走り込み中です…"));

    // The saved coach rating and window mode were the ones of the saving run.
    coach_rating = 20;
    // The load kept the live window mode, so the mode the good save recorded is put back from the
    // low byte of save.dat's first int32. The resave can then match byte for byte.
    window_mode = (char)(int_at(good("good.dat").c_str(), 0) & 0xFF);
    // A file of the player's inside save/ that the save must carry over, since save_game works
    // through save.tmp and save.old beside the folder.
    dir->write("save/notes.txt", "the player's own");
    ASSERT_EQ(save_game(), 1);
    EXPECT_TRUE(files_equal("save/save.dat", good("good.dat").c_str()));
    EXPECT_TRUE(files_equal("save/save2.dat", good("good2.dat").c_str()));
    EXPECT_EQ(file_bytes("save/notes.txt"), "the player's own") << "save/ keeps the player's files";
    // Neither working name may be left after a successful save.
    EXPECT_FALSE(fs::exists("save.tmp"));
    EXPECT_FALSE(fs::exists("save.old"));
}

// The game loads through a save/ that links to a folder elsewhere, but refuses to save: the
// exchange would put a folder in the link's place.
TEST_F(SaveFile, ALinkedSaveFolderLoadsAndRefusesToSaveSayingWhy) {
    // The real folder becomes "elsewhere", and save/ becomes a link to it.
    fs::rename("save", "elsewhere");
    fs::create_directory_symlink("elsewhere", "save");
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(current_year, 3);
    headless_reset();
    // Reset first so the two message lines read below come from this save only.
    EXPECT_EQ(save_game(), 0);
    EXPECT_EQ(last_frame_text_at(100, 100), as_chars(u8"save.datの書き込みに失敗"));
    EXPECT_EQ(last_frame_text_at(100, 120), as_chars(u8"saveがフォルダではありません（リンクには保存できません）"));
    // The refused save left the link in place and its target's save.dat unchanged.
    EXPECT_TRUE(fs::is_symlink("save"));
    EXPECT_TRUE(files_equal("elsewhere/save.dat", good("good.dat").c_str()));
    EXPECT_FALSE(fs::exists("save.tmp"));
    EXPECT_FALSE(fs::exists("save.old"));
}

TEST_F(SaveFile, MissingSave2MeansGrowthTypeZeroAndCreatesIt) {
    // With save2.dat gone the load still succeeds: every growth type is read as 0 and save2.dat is
    // written again at its full size.
    fs::remove("save/save2.dat");
    growth_types[5] = 7;
    ASSERT_EQ(load_game(), 1);
    EXPECT_EQ(growth_types[5], 0);
    EXPECT_EQ(fs::file_size("save/save2.dat"), 6400u);
    EXPECT_EQ(int_at("save/save2.dat", 5 * 4), 0);
}

TEST_F(SaveFile, DamagedSavesAreRefusedAndTheGameStaysAsItWas) {
    // One way to damage the pair, the message the refusal must show, and the action that does the
    // damage.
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
        // One field out of the range that play keeps it in, each in its own save.
        {"stability -2,000,000,000", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(RUNNERS_AT, 800, offsetof(runner_record, stability)), -2000000000); }},
        {"a blank snapshot row of university 40", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(SNAPSHOT_AT, 100, offsetof(runner_record, university)), 40); }},
        {"willpower 100 in a snapshot row", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(SNAPSHOT_AT, 5, offsetof(runner_record, willpower)), 100); }},
        {"condition 101", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(RUNNERS_AT, 3, offsetof(runner_record, condition)), 101); }},
        {"fatigue -1", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(RUNNERS_AT, 4, offsetof(runner_record, fatigue)), -1); }},
        {"injured 2", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(RUNNERS_AT, 5, offsetof(runner_record, injured)), 2); }},
        {"pace K not a number", u8"save.datの読み込みに失敗",
         [] { patch_double("save/save.dat", runner_at(RUNNERS_AT, 10, offsetof(runner_record, pace_quadratic)), NAN); }},
        {"pace J of 10 m/s", u8"save.datの読み込みに失敗",
         [] { patch_double("save/save.dat", runner_at(RUNNERS_AT, 11, offsetof(runner_record, pace_linear)), 0.1e-4); }},
        {"training target 1600", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(RUNNERS_AT, 12, offsetof(runner_record, training_target)), 1600); }},
        {"limit breaks -1", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(RUNNERS_AT, 13, offsetof(runner_record, limit_breaks)), -1); }},
        {"section entry 20", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", runner_at(RUNNERS_AT, 14, offsetof(runner_record, november_ekiden.entry) + 4), 20); }},
        {"a name without its NUL", u8"save.datの読み込みに失敗",
         [] { patch_bytes("save/save.dat", runner_at(RUNNERS_AT, 15, offsetof(runner_record, name)), "ABCDEFGHIJKLMNOP", 16); }},
        {"camp days 41", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", university_at(UNIVERSITIES_AT, 5, offsetof(university_record, camp_days)), 41); }},
        {"fame above the cap", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", university_at(UNIVERSITIES_AT, 0, offsetof(university_record, fame)), 2147480001); }},
        {"history rank 40 in a snapshot university", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", university_at(UNIVERSITIES_SNAPSHOT_AT, 2, offsetof(university_record, new_year_history) + 12), 40); }},
        {"a facility owned twice", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", FACILITIES_AT + 748 * 4 + 4 * 9, 2); }},
        {"a record-table name without its NUL", u8"save.datの読み込みに失敗",
         [] { patch_bytes("save/save.dat", COURSE_RECORD_NEW_YEAR_NAME_AT, "ABCDEFGHIJKLM", 13); }},
        {"year 0", u8"save.datの読み込みに失敗", [] { patch("save/save.dat", CURRENT_YEAR_AT, 0); }},
        {"race clock not a number", u8"save.datの読み込みに失敗",
         [] { patch_double("save/save.dat", RACE_CLOCK_AT, NAN); }},
        {"an archived course rising 2000 steps a step", u8"save.datの読み込みに失敗",
         [] { patch_double("save/save.dat", ARCHIVE_ELEVATION_AT + 8 * 5, 2000); }},
        {"no serial ids left", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", NEXT_SERIAL_ID_AT, 2147483647); }},
        // The league-wide tables, one field of each.
        {"archives of the full form", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", STATE_EXTENSION_AT + 4 * 7, 0); }},
        {"a lifetime income past its bound", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", STATE_EXTENSION_AT + 4 * 0, 2147483647); }},
        {"a board request total of -1", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", STATE_EXTENSION_AT + 4 * 4, -1); }},
        {"an alumni request total past its cap", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", STATE_EXTENSION_AT + 4 * 5, 2000000001); }},
        {"university 40 in the order", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", UNIVERSITY_ORDER_AT + 4 * 39, 40); }},
        {"a display rank of -2", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", TEAM_DISPLAY_RANK_AT + 4 * 3, -2); }},
        {"an all-time 5000 m time of INT_MIN", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", TOP10_5000M_AT + 4 * 2, INT32_MIN); }},
        {"an all-time 10000 m grade 99", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", TOP10_10000M_AT + TOP10_GRADE + 4 * 9, 99); }},
        {"an all-time half month 99", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", TOP10_HALF_AT + 2 * 40 + 4 * 9, 99); }},
        {"a first-year 5000 m time of -1", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", FIRST_YEAR_RECORD_5000M_AT, -1); }},
        {"a first-year 10000 m day 99", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", FIRST_YEAR_RECORD_10000M_AT + 12, 99); }},
        {"a New Year section top-ten time past the no-time mark", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", SECTION_TOP10_NEW_YEAR_AT + 4 * 55, 360002); }},
        {"an October section top-ten year of -1", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", SECTION_TOP10_OCTOBER_AT + SECTION_YEAR + 4 * 199, -1); }},
        {"a November section top-ten grade 5", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", SECTION_TOP10_NOVEMBER_AT + SECTION_GRADE, 5); }},
        {"a first-year New Year section year of -5", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", FIRST_YEAR_SECTIONS_NEW_YEAR_AT + 80 + 4 * 19, -5); }},
        {"a first-year October section time of INT_MIN", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", FIRST_YEAR_SECTIONS_OCTOBER_AT + 4 * 4, INT32_MIN); }},
        {"a November course record of INT_MIN", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", COURSE_RECORD_NOVEMBER_AT, INT32_MIN); }},
        // Records dated after the save's own date (December 25 of year 3; June with the month
        // set back): its date is damaged.
        {"a runner's best 5000 m a month after the save", u8"save.datの読み込みに失敗",
         [] {
             // With the month set to 6, the patched date of July in year 3 falls a month after the
             // save.
             patch("save/save.dat", CURRENT_MONTH_AT, 6);
             patch_date(runner_at(RUNNERS_AT, 20, offsetof(runner_record, best_5000_date)), 3, 7, DAY_EARLY);
         }},
        {"a runner's recent downhill run ten days after the save", u8"save.datの読み込みに失敗",
         [] {
             // Month and day together put the save on June DAY_EARLY of year 3, so a run dated
             // June DAY_MIDDLE lies later in the same month.
             patch("save/save.dat", CURRENT_MONTH_AT, 6);
             patch("save/save.dat", CURRENT_DAY_AT, DAY_EARLY);
             patch_date(runner_at(RUNNERS_AT, 1599, offsetof(runner_record, recent_downhill_date)), 3, 6, DAY_MIDDLE);
         }},
        {"a university's best half of a later year", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", university_at(UNIVERSITIES_AT, 9, offsetof(university_record, best_half) + 4), 4); }},
        {"a university's October section record of a later year", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", university_at(UNIVERSITIES_AT, 39, offsetof(university_record, october_section_records) + 80 + 4 * 3), 4); }},
        {"an all-time 10000 m row of a later year", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", TOP10_10000M_AT + 40 + 4 * 9, 4); }},
        {"a New Year section top ten of a later year", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", SECTION_TOP10_NEW_YEAR_AT + SECTION_YEAR + 4 * 7, 4); }},
        {"a November course record of a later year", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", COURSE_RECORD_NOVEMBER_AT + 4, 4); }},
        // Set back onto a race already run: the save's turn is still to be played.
        {"a runner's best 5000 m on the save's turn before its event", u8"save.datの読み込みに失敗",
         [] { patch_date(runner_at(RUNNERS_AT, 20, offsetof(runner_record, best_5000_date)), 3, 12, DAY_LATE); }},
        {"an October section record of the year on the October ekiden's turn before the race", u8"save.datの読み込みに失敗",
         [] {
             // Puts the save on October DAY_EARLY of year 3 in one patch. The event-done flag
             // stays as in the good save, so that turn's race has not run.
             patch_date(CURRENT_YEAR_AT, 3, 10, DAY_EARLY);
             // Writes year 3 into the university's October section records, claiming a result from
             // the race still to come.
             patch("save/save.dat", university_at(UNIVERSITIES_AT, 39, offsetof(university_record, october_section_records) + 80), 3);
         }},
        {"an October ekiden result of the school year in September", u8"save.datの読み込みに失敗",
         [] {
             // September comes before October's race, so no runner can yet hold an October ekiden
             // place.
             patch("save/save.dat", CURRENT_MONTH_AT, 9);
             patch("save/save.dat", runner_at(RUNNERS_AT, 20, offsetof(runner_record, october_ekiden.place)), 3);
         }},
        {"a fame 10000 m result on the turn of the meet before it", u8"save.datの読み込みに失敗",
         [] {
             // The save's date becomes May DAY_MIDDLE of year 3, and a fame 10000 m time appears
             // before that meet is run.
             patch_date(CURRENT_YEAR_AT, 3, 5, DAY_MIDDLE);
             patch_double("save/save.dat", runner_at(RUNNERS_AT, 20, offsetof(runner_record, fame_10000.time)), 1800.0);
         }},
        {"a New Year ekiden run and no runner holding its result", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", CURRENT_MONTH_AT, 2); }},
        {"its event run and never prepared", u8"save.datの読み込みに失敗",
         [] { patch("save/save.dat", EVENT_DONE_AT, 1); }},
    };
    // Each case starts from the good pair: patched bytes are undone cheaply, and a full copy is
    // made only when there was nothing to undo.
    for (const damage& d : cases) {
        if (!undo_patches()) restore_good_save();
        d.apply();
        // These values all differ from the good save's, for example year 77 against 3 and runner
        // 800's university 2. Any of them changing means the refused load wrote into the game.
        current_year = 77;
        game_mode = MODE_MENU;
        player_university = 1;
        runners[800].university = 2;
        growth_types[100] = 3;
        // d.what names the failing case in every message, because one test covers them all.
        EXPECT_EQ(load_game(), 0) << d.what;
        const core_record* message = last_frame_text(d.message);
        EXPECT_NE(message, nullptr) << d.what;
        // Guarded so that a missing message is reported once above instead of dereferencing null.
        if (message) {
            EXPECT_EQ(message->x1, 100) << d.what;
            EXPECT_EQ(message->y1, 100) << d.what;
            EXPECT_EQ(message->colour, GREY) << d.what;
        }
        EXPECT_EQ(current_year, 77) << d.what;
        EXPECT_EQ(game_mode, MODE_MENU) << d.what;
        EXPECT_EQ(player_university, 1) << d.what;
        EXPECT_EQ(runners[800].university, 2) << d.what;
        EXPECT_EQ(growth_types[100], 3) << d.what;
    }
}

// Play dates a record with the turn of its race, which a save made on that turn after its event
// holds; an archived race or a graduate page read back from disk may be of any year. From the
// New Year ekiden to the spring turnover its runners hold its result.
TEST_F(SaveFile, RecordsOfTheSaveDayAndArchivedRowsOfAnyYearLoad) {
    // Marking the event both done and prepared makes the turn's race already run. The December
    // DAY_LATE best time, refused among the damaged cases, must now load.
    patch("save/save.dat", EVENT_DONE_AT, 1);
    patch("save/save.dat", EVENT_PREPARED_AT, 1);
    patch_date(runner_at(RUNNERS_AT, 20, offsetof(runner_record, best_5000_date)), 3, 12, DAY_LATE);
    // The first entry of the October top-ten year column, dated the save's own year.
    patch("save/save.dat", SECTION_TOP10_OCTOBER_AT + SECTION_YEAR, 3);
    patch("save/save.dat", university_at(UNIVERSITIES_AT, 9, offsetof(university_record, best_half) + 4), 3);
    // A snapshot row dated year 9, far after the save's year 3, loads because archived rows may be
    // of any year.
    patch_date(runner_at(SNAPSHOT_AT, 5, offsetof(runner_record, best_half_date)), 9, 1, DAY_EARLY);
    // The same holds for a snapshot university's team record year.
    patch("save/save.dat", university_at(UNIVERSITIES_SNAPSHOT_AT, 2, offsetof(university_record, team_record_year)), 9);
    EXPECT_EQ(load_game(), 1);
    EXPECT_EQ(runners[20].best_5000_date.day, DAY_LATE);
    EXPECT_EQ(runners_snapshot[5].best_half_date.year, 9);
    // Puts every patched byte back so the next group starts from the good save.
    undo_patches();

    // The October case that is refused without the flags, now loaded with the event done and
    // prepared, and with a runner holding a place.
    patch_date(CURRENT_YEAR_AT, 3, 10, DAY_EARLY);
    patch("save/save.dat", EVENT_DONE_AT, 1);
    patch("save/save.dat", EVENT_PREPARED_AT, 1);
    patch("save/save.dat", university_at(UNIVERSITIES_AT, 39, offsetof(university_record, october_section_records) + 80), 3);
    patch("save/save.dat", runner_at(RUNNERS_AT, 20, offsetof(runner_record, october_ekiden.place)), 3);
    EXPECT_EQ(load_game(), 1) << "the October ekiden run on the save's turn";
    undo_patches();

    // February alone is refused among the damaged cases. One runner with a New Year ekiden time of
    // 3900.0 makes it load.
    patch("save/save.dat", CURRENT_MONTH_AT, 2);
    patch_double("save/save.dat", runner_at(RUNNERS_AT, 20, offsetof(runner_record, new_year_ekiden.time)), 3900.0);
    EXPECT_EQ(load_game(), 1) << "February, one runner of the New Year ekiden";
    undo_patches();
}

// The per-step arrays are read straight into their tables; a refused save takes its own back
// out, leaving them blank as at the title menu.
TEST_F(SaveFile, ARefusedSaveLeavesNoneOfItsPerStepValuesBehind) {
    // With rows of MAX_STEPS doubles, the byte offset 8 × (MAX_STEPS + 3) is split_times[1][3],
    // the element checked below.
    patch_double("save/save.dat", runner_at(RUNNERS_AT, 800, offsetof(runner_record, split_times) + 8 * (MAX_STEPS + 3)), 123.0);
    // 8 × 5 bytes in is segment_times[0][5].
    patch_double("save/save.dat", university_at(UNIVERSITIES_AT, 3, offsetof(university_record, segment_times) + 8 * 5), 456.0);
    // Damage read after the per-step arrays, so the load has already filled them in before
    // refusing.
    patch("save/save.dat", runner_at(RUNNERS_AT, 800, offsetof(runner_record, stability)), -2000000000);
    // A live value the refused load must not touch.
    runners[800].stability = 40;
    EXPECT_EQ(load_game(), 0);
    // Both values the load read are back to 0.0, not the 123.0 and 456.0 from disk.
    EXPECT_EQ(runners[800].split_times[1][3], 0.0);
    EXPECT_EQ(universities[3].segment_times[0][5], 0.0);
    EXPECT_EQ(runners[800].stability, 40);
    undo_patches();
}

// A game made unsound in memory is not written over a pair the load accepts: the old pair keeps
// every byte, and the message says why.
TEST_F(SaveFile, AGameTheLoadWouldRefuseIsNotSaved) {
    struct unsound {
        const char* what;
        std::function<void()> apply;
    };
    const unsound cases[] = {
        {"a pace that is no number", [] { runners[7].pace_quadratic = NAN; }},
        {"a race time that is no number", [] { runners[8].october_ekiden.time[runners[8].grade - 1] = NAN; }},
        {"a team time below 0", [] { universities[2].team_time = -1; }},
        {"a year past the last", [] { current_year = MAX_GAME_YEAR + 1; }},
        {"growth type 20", [] { growth_types[3] = 20; }},
    };
    for (const unsound& c : cases) {
        SCOPED_TRACE(c.what);
        // Refilled on every pass so each case carries only its own fault.
        fill_season_state();
        c.apply();
        // The two message lines checked below must come from this save alone.
        headless_reset();
        EXPECT_EQ(save_game(), 0);
        EXPECT_EQ(last_frame_text_at(100, 100), as_chars(u8"save.datの書き込みに失敗"));
        EXPECT_EQ(last_frame_text_at(100, 120), as_chars(u8"ゲームの状態が壊れているため保存しませんでした"));
        // The good pair on disk keeps every byte.
        EXPECT_TRUE(files_equal("save/save.dat", good("good.dat").c_str()));
        EXPECT_TRUE(files_equal("save/save2.dat", good("good2.dat").c_str()));
        EXPECT_FALSE(fs::exists("save.tmp"));
    }
}

TEST_F(SaveFile, AFailedSaveLeavesTheOldSaveWhole) {
    // Year 5 and growth type 11 differ from the good save. A save that got through anyway would
    // show up in the year and growth-type checks.
    fill_season_state();
    current_year = 5;
    growth_types[0] = 11;

    // The folder the new pair is written into cannot be made: a file or a link holds its name,
    // and every name it could step aside to (save.kept to save.kept.1000) is taken. Nothing is
    // written through the link.
    fs::create_directory("elsewhere");
    // Index 1 maps to the bare name save.kept, so 1000 names are filled: save.kept and save.kept.2
    // to save.kept.1000.
    for (int n = 1; n <= 1000; ++n) dir->write(n == 1 ? "save.kept" : "save.kept." + std::to_string(n), "");
    // The same refusal is checked with save.tmp as a plain file and then as a link to "elsewhere".
    for (bool link : {false, true}) {
        SCOPED_TRACE(link ? "a link" : "a file");
        if (link) fs::create_directory_symlink("elsewhere", "save.tmp");
        else dir->write("save.tmp", "a file of the same name");
        headless_reset();
        EXPECT_EQ(save_game(), 0);
        EXPECT_TRUE(last_frame_has_text(u8"save.datの書き込みに失敗"));
        // fs::remove deletes the link itself, not its target, so the next round and the disk-full
        // part start without save.tmp.
        fs::remove("save.tmp");
        EXPECT_EQ(int_at("save/save.dat", CURRENT_YEAR_AT), 3);
        // Growth type 0 is still 0 on disk, not the 11 in memory.
        EXPECT_EQ(int_at("save/save2.dat", 0), 0) << "save2.dat is not replaced alone";
    }
    // "elsewhere" is still empty after the link round.
    EXPECT_TRUE(fs::is_empty("elsewhere"));
    EXPECT_FALSE(fs::is_symlink("save"));

    // The disk fills up part way through the runners.
    headless_reset();
    // Ignoring SIGXFSZ makes a write past the file-size limit fail with an error, instead of the
    // signal ending the test process.
    signal(SIGXFSZ, SIG_IGN);
    rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    rlimit small = old_limit;
    // 100 << 20 is 104857600 bytes, below the 177669081 bytes save.dat needs, so writing it must
    // fail partway. Only the soft limit is lowered, so the old one can be set back without
    // privilege.
    small.rlim_cur = 100 << 20;
    setrlimit(RLIMIT_FSIZE, &small);
    int saved = save_game();
    // The limit is put back before any expectation, so nothing later runs under it.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(last_frame_has_text(u8"save.datの書き込みに失敗"));
    // The old save.dat keeps its full size and every byte.
    EXPECT_EQ(fs::file_size("save/save.dat"), 177669081u);
    EXPECT_TRUE(files_equal("save/save.dat", good("good.dat").c_str()));
    EXPECT_TRUE(files_equal("save/save2.dat", good("good2.dat").c_str()));
    EXPECT_FALSE(fs::exists("save.tmp")) << "what the failed save wrote is gone";
}

}  // namespace
