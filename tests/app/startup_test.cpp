// Start-up order, its failures and exit codes, the title, the main loop's dispatch and the
// holiday step.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/startup.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "season/holiday.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"

namespace {

// The colour value that grey() text is recorded with in the headless frames.
const unsigned GREY = 0xC8C8C8;

struct StartUp : ::testing::Test {
    TempDir dir;
    void SetUp() override {
        headless_reset();
        set_default_balance_settings();
        dir.write("settei/windowmode.dat", "\x01");
    }
};

// Without windowmode.dat the program returns 0 before flipping a single frame.
TEST_F(StartUp, WithoutWindowModeFileEndsSilently) {
    std::filesystem::remove("settei/windowmode.dat");
    EXPECT_EQ(run_program(), 0);
    EXPECT_EQ(headless_flip_count(), 0);
}

TEST_F(StartUp, MissingUniversityNamesShowsTheMessageAndEnds) {
    // windowmode.dat is present but name_univ.txt is not, so start-up reports the missing list in
    // grey at (100, 100) and leaves game_mode at 1.
    EXPECT_EQ(run_program(), 0);
    const core_record* r = last_frame_text("name_univ.txt読み込みに失敗");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->x1, 100);
    EXPECT_EQ(r->y1, 100);
    EXPECT_EQ(r->colour, GREY);
    EXPECT_EQ(game_mode, 1);
}

TEST_F(StartUp, TextTitleAndDefaultSettingsFiles) {
    dir.write("data/name/name_univ.txt", "A\nB\n");
    EXPECT_EQ(run_program(), 0);
    // The script is empty, so the program ends in the menu; the title was the first frame.
    EXPECT_EQ(file_bytes("settei/tokkunkoukasettei.dat"), int32s({0}));
    EXPECT_EQ(file_bytes("settei/meishousettei.dat"), int32s({0}));
    EXPECT_EQ(file_bytes("settei/genkaichokumensisuusettei.dat"), int32s({33}));
    EXPECT_EQ(file_bytes("settei/karijougensettei.dat"), int32s({0}));
    EXPECT_EQ(file_bytes("settei/kegasettei.dat"), int32s({50, 500}));
    EXPECT_EQ(file_bytes("settei/kegakaifukusettei.dat"), int32s({6}));
    std::string growth = file_bytes("settei/seichouryokusettei.dat");
    // The 400 bytes are 100 int32 values; bytes 96 to 111 are values 24 to 27.
    ASSERT_EQ(growth.size(), 400u);
    EXPECT_EQ(growth.substr(0, 8), int32s({50, 5}));
    EXPECT_EQ(growth.substr(80 + 16, 16), int32s({310, 30, 30, 30}));
    std::string colours = file_bytes("settei/unicolor.dat");
    // The 960 bytes are 240 int32 values. Byte 160 is value 40, which the message names as the top
    // green of university 0, while value 0 is 0.
    ASSERT_EQ(colours.size(), 960u);
    EXPECT_EQ(colours.substr(160, 4), int32s({255})) << "top green of university 0";
    EXPECT_EQ(colours.substr(0, 4), int32s({0}));
}

TEST_F(StartUp, TitleScreenWithoutPicture) {
    // No title.jpg exists in the test directory, so the title is drawn as text along with the hint
    // about placing the picture.
    use_game_fonts();
    show_title_screen();
    const core_record* title = last_frame_text("Tollibrae");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->x1, 435);
    EXPECT_EQ(title->y1, 30);
    EXPECT_EQ(title->colour, GREY);
    EXPECT_EQ(title->font_size, 40);
    const core_record* key = last_frame_text("Hit Any Key");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->x1, 462);
    EXPECT_EQ(key->y1, 708);
    EXPECT_EQ(key->font_size, 24);
    EXPECT_TRUE(last_frame_has_text_containing("title.jpgを実行ファイルと同じフォルダに入れると"));
    const core_record* disclaimer = headless_find_text_containing("※このゲームに登場する人物");
    ASSERT_NE(disclaimer, nullptr);
    EXPECT_EQ(disclaimer->x1, 10);
    EXPECT_EQ(disclaimer->y1, 756);
    EXPECT_EQ(disclaimer->colour, GREY);
    EXPECT_EQ(disclaimer->font_size, 12);
}

TEST_F(StartUp, RunProgramShowsTheTitleFirst) {
    dir.write("data/name/name_univ.txt", "A\n");
    EXPECT_EQ(run_program(), 0);
    EXPECT_GE(headless_flip_count(), 2) << "the title, then the menu";
}

// A write killed between its temporary file and the rename leaves the temporary behind; the next
// start removes the game's own and nothing else.
TEST_F(StartUp, RemovesTheTemporariesOfInterruptedWritesAndNoOtherFile) {
    dir.write("data/name/name_univ.txt", "A\n");
    // Each leftover is a game file name with .tmp appended. The other files differ by directory,
    // suffix or base name, and they must keep their bytes.
    const char* const leftovers[] = {"data/kako/ekiden10/last.dat.tmp", "data/kako/half03/last.dat.tmp",
                                     "settei/kegasettei.dat.tmp", "settei/unicolor.dat.tmp",
                                     "save/save2.dat.tmp"};
    const char* const not_ours[] = {"data/kako/ekiden10/notes.tmp", "data/kako/ekiden10/last.dat.bak",
                                    "settei/mine.dat.tmp"};
    for (const char* path : leftovers) dir.write(path, "torn");
    for (const char* path : not_ours) dir.write(path, "the player's own");
    EXPECT_EQ(run_program(), 0);
    for (const char* path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const char* path : not_ours) EXPECT_EQ(file_bytes(path), "the player's own") << path;
}

TEST_F(StartUp, UniversityNamesFollowTheListRules) {
    // CRLF lines, a name cut on a character boundary, a last line without newline not taken.
    dir.write("data/name/name_univ.txt",
              "\x93\x8c\x90\xbc\x91\xe5\x8a\x77\r\n"           // 東西大学
              "ABCDEFGHIJK\x82\xa0\n"                          // 11 bytes + あ: cut to 11
              "tail");
    // The list has only two lines that are taken, so university 2's name must survive the load
    // unchanged.
    strcpy(universities[2].name, "keep");
    Script s;
    s.end_program();
    s.apply();
    run_program();
    EXPECT_STREQ(universities[0].name, "\x93\x8c\x90\xbc\x91\xe5\x8a\x77");
    EXPECT_STREQ(universities[1].name, "ABCDEFGHIJK");
    EXPECT_STREQ(universities[2].name, "keep");
}

TEST_F(StartUp, WindowModeByteSelectsTheMode) {
    dir.write("data/name/name_univ.txt", "A\n");
    // Only byte 1 selects window mode; 0 and any other byte, here 2, select full screen.
    const struct { const char* byte; int window; } cases[] = {{"\x01", 1}, {"\x00", 0}, {"\x02", 0}};
    for (const auto& c : cases) {
        headless_reset();
        dir.write("settei/windowmode.dat", std::string(c.byte, 1));
        // Forces full screen before each run, so a window mode left by the previous case cannot
        // pass the check.
        plat_change_window_mode(0);
        Script s;
        s.end_program();
        s.apply();
        run_program();
        EXPECT_EQ(plat_is_window_mode(), c.window) << int(c.byte[0]);
    }
}

// ---- main loop ----

struct MainLoop : ::testing::Test {
    // The main-loop tests load the game fonts and reset the platform, but they write no files.
    void SetUp() override {
        headless_reset();
        use_game_fonts();
    }
};

TEST_F(MainLoop, QuitModeReturnsAtOnce) {
    // Mode 1 is the quit mode: the loop returns without drawing a frame.
    game_mode = 1;
    game_main_root();
    EXPECT_EQ(headless_flip_count(), 0);
}

TEST_F(MainLoop, UnexpectedModeShowsTheErrorAndQuits) {
    // None of these modes is dispatched by game_main_root. Each shows the red error at (140, 200)
    // with Hit Any Key under it, waits for the scripted Space and quits.
    const int modes[] = {2, 9, -1, -7};
    for (int mode : modes) {
        headless_reset();
        use_game_fonts();
        game_mode = mode;
        Script s;
        s.key(KEY_SPACE);
        s.apply();
        game_main_root();
        char expected[64];
        snprintf(expected, sizeof expected, "エラー: game_main_root内で想定外のmode%d", mode);
        const core_record* r = last_frame_text(expected);
        ASSERT_NE(r, nullptr) << mode;
        EXPECT_EQ(r->x1, 140);
        EXPECT_EQ(r->y1, 200);
        EXPECT_EQ(r->colour, 0xFF0000u);
        EXPECT_EQ(last_frame_text_at(240, 240), "Hit Any Key");
        EXPECT_EQ(game_mode, 1);
    }
}

TEST_F(MainLoop, UnknownSeasonScreenIdlesUntilThePlatformEnds) {
    // Mode 10 dispatches on season_screen, and screen 7 draws nothing. Nothing is flipped, and the
    // loop keeps pumping and sleeping until the headless platform ends it, by which time the clock
    // has passed 2000 ms.
    game_mode = 10;
    season_screen = 7;
    game_main_root();
    EXPECT_EQ(headless_flip_count(), 0);
    EXPECT_EQ(game_mode, 1);
    EXPECT_GE(headless_now_ms(), 2000) << "it slept and pumped until the end";
}

TEST_F(MainLoop, HolidayStepShowsTheSkipAndAsksForATurn) {
    // Year 3 month 8 is the end of the holiday and year 2 month 11 is the current date. The step
    // shows both and asks for a turn through mode 55, while the holiday and the screen stay as
    // they were.
    season_screen = 999;
    holiday_active = 1;
    holiday_until_year = 3;
    holiday_until_month = 8;
    current_year = 2;
    current_month = 11;
    run_holiday_step();
    EXPECT_EQ(last_frame_text_at(140, 200), "3年8月までルンルン休暇中(ESCキーで中断)");
    EXPECT_EQ(last_frame_text_at(140, 240), "現在2年11月");
    EXPECT_EQ(game_mode, 55);
    EXPECT_EQ(holiday_active, 1);
    EXPECT_EQ(season_screen, 999);
}

TEST_F(MainLoop, EscHeldEndsTheHolidayYetATurnStillRuns) {
    season_screen = 999;
    holiday_active = 1;
    // Escape is down from 0 to 50 ms, and Space comes at 300 ms to pass the Hit Any Key. The
    // holiday ends and the screen moves to 3, yet mode 55 still runs the turn.
    headless_key_down(0, KEY_ESCAPE);
    headless_key_up(50, KEY_ESCAPE);
    headless_tap_key(300, KEY_SPACE);
    run_holiday_step();
    EXPECT_EQ(last_frame_text_at(140, 200), "ルンルン休暇を中断して復帰しました！");
    EXPECT_EQ(last_frame_text_at(140, 240), "Hit Any Key");
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(season_screen, 3);
    EXPECT_EQ(game_mode, 55);
}

TEST_F(MainLoop, InactiveWindowIgnoresEscDuringTheHoliday) {
    season_screen = 999;
    holiday_active = 1;
    plat_change_window_mode(1);
    // The window turns inactive at time 0, so the Escape pressed then is not taken as an
    // interrupt.
    headless_window_active(0, 0);
    headless_key_down(0, KEY_ESCAPE);
    headless_advance_ms(10);
    plat_process_messages();
    run_holiday_step();
    EXPECT_EQ(holiday_active, 1);
    EXPECT_EQ(game_mode, 55);
}

}  // namespace
