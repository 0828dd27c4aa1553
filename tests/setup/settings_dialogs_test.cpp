// The settings dialogs write their files as the player leaves them, the growth-type editor
// keeps its sums, and quitting saves first in season.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/settings_files.h"
#include "core/state.h"
#include "setup/settings_dialogs.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"

namespace {



// A temporary folder with an empty settei directory, with the game on the title menu.
struct SettingsFolder : TempDir {
    SettingsFolder() {
        ensure_game_fonts();
        std::filesystem::create_directories("settei");
        game_mode = MODE_MENU;
    }
};

// The globals set here become the file contents, so each created file must equal them as raw
// 32-bit ints.
TEST(SettingsFiles, MissingFilesAreCreatedWithTheDefaultsByteForByte) {
    SettingsFolder folder;
    special_training_effect = 0;
    limit_facing_index = 33;
    provisional_limit_setting = 0;
    injury_fatigue_threshold = 50;
    injury_roll_range = 500;
    injury_recovery_percent = 6;
    read_balance_settings();
    read_uniform_colours_file();
    EXPECT_EQ(file_bytes("settei/tokkunkoukasettei.dat"), int32s({0}));
    EXPECT_EQ(file_bytes("settei/meishousettei.dat"), int32s({0}));
    EXPECT_EQ(file_bytes("settei/genkaichokumensisuusettei.dat"), int32s({33}));
    EXPECT_EQ(file_bytes("settei/karijougensettei.dat"), int32s({0}));
    EXPECT_EQ(file_bytes("settei/kegasettei.dat"), int32s({50, 500}));
    EXPECT_EQ(file_bytes("settei/kegakaifukusettei.dat"), int32s({6}));
    const std::string growth = file_bytes("settei/seichouryokusettei.dat");
    // The growth file is 100 ints. It holds 20 rates (bytes 0–79), then 20 rows of four powers at
    // 16 bytes each, so byte 80 + 16 × 10 is row 10. Row 1 starts with 310, right after row 0's
    // four 100s, and each row sums to 400, for example 30 + 170 + 30 + 170.
    ASSERT_EQ(growth.size(), 400u);
    EXPECT_EQ(growth.substr(0, 12), int32s({50, 5, 5}));
    EXPECT_EQ(growth.substr(40, 12), int32s({5, 0, 0}));
    EXPECT_EQ(growth.substr(80, 20), int32s({100, 100, 100, 100, 310}));
    EXPECT_EQ(growth.substr(80 + 16 * 10, 16), int32s({30, 170, 30, 170}));
    EXPECT_EQ(growth.substr(80 + 16 * 19, 16), int32s({100, 100, 100, 100}));
    const std::string colours = file_bytes("settei/unicolor.dat");
    // The colour file is 240 ints: six channel blocks of 40 universities, at byte 4 × (40 ×
    // channel + university). Bottom green of university 39 is channel 4, giving 4 × 199 = 640 +
    // 156.
    ASSERT_EQ(colours.size(), 960u);
    EXPECT_EQ(colours.substr(0, 4), int32s({0}));         // top red of university 0
    EXPECT_EQ(colours.substr(160, 4), int32s({255}));     // top green
    EXPECT_EQ(colours.substr(640 + 156, 4), int32s({255})); // bottom green of university 39
}

// Leaving through the back button at y back_y + 5 writes the current value even when nothing
// changed. A value with no listed choice, 5 for the coach rating, draws no current-setting line at
// (10, 60).
TEST(ChoiceDialogs, LeavingUnchangedStillWritesTheValue) {
    struct Case {
        void (*dialog)();
        int32_t* variable;
        int value;
        int back_y;
        const char* path;
        const char* current_line;
    };
    const Case cases[] = {
        {run_coach_rating_dialog, &coach_rating, 20, 100, "settei/meishousettei.dat",
         "現在の設定は かなり名将(育成力プラス20) です。"},
        {run_coach_rating_dialog, &coach_rating, 5, 100, "settei/meishousettei.dat", nullptr},
        {run_special_training_effect_dialog, &special_training_effect, 2, 200, "settei/tokkunkoukasettei.dat",
         "現在の設定は Bまではガンガン上がるです。"},
    };
    for (const Case& c : cases) {
        SettingsFolder folder;
        *c.variable = c.value;
        Script s;
        s.click(20, c.back_y + 5);
        run_with(s, [&] { c.dialog(); });
        EXPECT_EQ(file_bytes(c.path), int32s({c.value})) << c.path;
        EXPECT_EQ(*c.variable, c.value);
        if (c.current_line) EXPECT_TRUE(last_frame_has_text(c.current_line)) << c.current_line;
        else EXPECT_TRUE(last_frame_text_at(10, 60).empty()) << "no line for an unlisted value";
    }
}

// Clicking a choice shows a confirmation. A key dismisses it, and only then is -10 written.
TEST(ChoiceDialogs, AChoiceIsConfirmedThenWritten) {
    SettingsFolder folder;
    coach_rating = 0;
    Script s;
    s.click(20, 305);   // クズ
    s.key(KEY_SPACE);
    run_with(s, [] { run_coach_rating_dialog(); });
    EXPECT_EQ(coach_rating, -10);
    EXPECT_EQ(file_bytes("settei/meishousettei.dat"), int32s({-10}));
    EXPECT_TRUE(last_frame_has_text("あなたはクズ(育成力マイナス10)になりました。"));
}

// Closing the window during the dialog writes no file and sets MODE_QUIT.
TEST(ChoiceDialogs, ClosingTheWindowWritesNothing) {
    SettingsFolder folder;
    Script s;
    s.end_program();
    run_with(s, [] { run_window_mode_dialog(); });
    EXPECT_FALSE(std::filesystem::exists("settei/windowmode.dat"));
    EXPECT_EQ(game_mode, MODE_QUIT);
}

// 100 is one past this dialog's maximum, so it answers as Esc: no file, and the value stays 33.
// For the injury pair the first answer, 70, is kept while the Esc on the second keeps 500, and
// both are written.
TEST(NumberDialogs, EscWritesNothingAndTheInjuryPairKeepsItsFirstAnswer) {
    SettingsFolder folder;
    limit_facing_index = 33;
    run_with(Script{}.number(100), [] { run_limit_facing_index_dialog(); });  // Esc: max + 1
    EXPECT_FALSE(std::filesystem::exists("settei/genkaichokumensisuusettei.dat"));
    EXPECT_EQ(limit_facing_index, 33);
    run_with(Script{}.number(1), [] { run_limit_facing_index_dialog(); });
    EXPECT_EQ(file_bytes("settei/genkaichokumensisuusettei.dat"), int32s({1}));

    injury_fatigue_threshold = 50;
    injury_roll_range = 500;
    run_with(Script{}.number(70).number(1000001), [] { run_injury_setting_dialog(); });
    EXPECT_EQ(file_bytes("settei/kegasettei.dat"), int32s({70, 500}));
    EXPECT_TRUE(last_frame_has_text("現在の1つ目の値は 70 、2つ目の値は 500 です。"));
}

// Row 0's powers 397 + 1 + 1 + 1 = 400 are accepted, while row 1's sum of 4 is refused with a
// message the key dismisses. Raising rate 0 from the default 50 to 60 makes the rates total 110,
// so the back button is refused until the rate returns to 50.
TEST(GrowthTypeEditor, PowersMustSumTo400AndRatesTo100) {
    SettingsFolder folder;
    set_default_growth_types();
    Script s;
    s.number(397).number(1).number(1).number(1);
    s.click(300, 155);          // row 0's powers: accepted
    s.number(1).number(1).number(1).number(1);
    s.click(300, 185);          // row 1's powers: refused, sum 4
    s.key(KEY_SPACE);
    s.number(60);
    s.click(170, 155);          // row 0's rate: 60, the rates now sum to 110
    s.click(20, 45);            // 戻る refused
    s.key(KEY_SPACE);
    s.number(50);
    s.click(170, 155);          // back to a sum of 100
    s.click(20, 45);            // 戻る accepted
    run_with(s, [] { run_growth_type_dialog(); });
    EXPECT_EQ(growth_type_powers[0][0], 397);
    EXPECT_EQ(growth_type_powers[0][3], 1);
    EXPECT_EQ(growth_type_powers[1][0], 310) << "1, 1, 1, 1 is refused";
    EXPECT_EQ(growth_type_rates[0], 50);
    const std::string file = file_bytes("settei/seichouryokusettei.dat");
    ASSERT_EQ(file.size(), 400u);
    EXPECT_EQ(file.substr(0, 4), int32s({50}));
    EXPECT_EQ(file.substr(80, 16), int32s({397, 1, 1, 1}));
    EXPECT_EQ(game_mode, MODE_MENU) << "left by 戻る";
}

// The first case is refused at row 1's power sum of 4. The second adds 1 to rate 0 so the rates
// total 101, and the back button is refused. end_program closes the window during each message, so
// the file is never written.
TEST(GrowthTypeEditor, TheRefusalsShowTheirSums) {
    const struct {
        int rate;
        int click_x, click_y;
        const char* message;
    } cases[] = {
        {0, 300, 185, "成長力の合計は400にしてください。合計が 4 になってました。"},
        {1, 20, 45, "選択率の合計は100にしてください。現在合計が 101 になっています。"},
    };
    for (const auto& c : cases) {
        SettingsFolder folder;
        set_default_growth_types();
        growth_type_rates[0] += c.rate;
        Script s;
        s.number(1).number(1).number(1).number(1);
        s.click(c.click_x, c.click_y);
        s.end_program();
        run_with(s, [] { run_growth_type_dialog(); });
        EXPECT_TRUE(last_frame_has_text(c.message)) << c.message;
        EXPECT_FALSE(std::filesystem::exists("settei/seichouryokusettei.dat"));
    }
}

// A plain file named save stops the save folder from being created. The failed save keeps the game
// in MODE_SEASON rather than quitting.
TEST(QuitDialog, AFailedSaveInSeasonDoesNotQuit) {
    SettingsFolder folder;
    folder.write("save", "");   // a plain file where the save folder belongs: no save can be written
    game_mode = MODE_SEASON;
    Script s;
    s.click(10, 376);   // 本当に終了
    s.key(KEY_SPACE);   // the failure message
    run_with(s, [] { run_quit_dialog(); });
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_TRUE(last_frame_has_text_containing("の書き込みに失敗"));
}

// From the title menu the dialog quits straight away and the save folder stays empty.
TEST(QuitDialog, TheTitleMenuQuitsWithoutSaving) {
    SettingsFolder folder;
    std::filesystem::create_directories("save");
    game_mode = MODE_MENU;
    Script s;
    s.click(10, 376);
    run_with(s, [] { run_quit_dialog(); });
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_TRUE(std::filesystem::is_empty("save"));
}

}  // namespace
