// The uniform colour picker: tiles at their corners, the lower tile on a shared edge, typed
// values as typed, and confirming the last pick.
#include <gtest/gtest.h>

#include "core/state.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"
#include "ui/color_picker.h"

namespace {

// Every case starts the same way: the fonts are made and the season mode is set before the picker
// is opened.
void start_picker() {
    ensure_game_fonts();
    game_mode = MODE_SEASON;
}

struct TileCase {
    const char* name;
    int x, y;
    int red, green, blue;
};

TEST(ColourPicker, TheClickedTileBecomesTheColour) {
    // Tiles are 20 px squares, 51 to a row, and the expected colours read the tile index as three
    // base-11 digits, each times 25. Tile 121 is red digit 1 at (385, 45), and tile 1330 has all
    // digits 10, giving 250 each.
    const TileCase cases[] = {
        {"tile 0 at its corner", 0, 0, 0, 0, 0},
        {"tile 1 inside", 30, 10, 0, 0, 25},
        {"shared edge of tiles 0 and 1 goes to tile 0", 20, 10, 0, 0, 0},
        {"the last tile, 1330", 85, 525, 250, 250, 250},
        {"tile 51 starts the second row", 5, 25, 0, 100, 175},  // 51 = 4 * 11 + 7
        {"tile 121 is the first with red", 20 * (121 % 51) + 5, 20 * (121 / 51) + 5, 25, 0, 0},
    };
    for (const TileCase& c : cases) {
        start_picker();
        // A starting value of 7 matches no tile, so a stored pick cannot be mistaken for the old
        // value.
        picked_red = picked_green = picked_blue = 7;
        Script s;
        s.click(c.x, c.y);
        s.click(760, 655);   // 決定
        int answer = -1;
        run_with(s, [&] { answer = pick_uniform_color(); });
        EXPECT_EQ(answer, 1) << c.name;
        EXPECT_EQ(picked_red, c.red) << c.name;
        EXPECT_EQ(picked_green, c.green) << c.name;
        EXPECT_EQ(picked_blue, c.blue) << c.name;
    }
}

TEST(ColourPicker, TilesAndSwatchAreDrawnWhereTheyBelong) {
    start_picker();
    picked_red = 12;
    picked_green = 34;
    picked_blue = 56;
    Script s;
    s.click(5, 605);   // 変更せずに戻る
    int answer = -1;
    run_with(s, [&] { answer = pick_uniform_color(); });
    EXPECT_EQ(answer, 0);
    // Tile 1330 is index 4 in row 26, so it covers x 80-99 and y 520-539, and x 100 lies past it.
    EXPECT_EQ(last_frame_pixel(80, 520), 0xFAFAFAu) << "tile 1330";
    EXPECT_EQ(last_frame_pixel(99, 539), 0xFAFAFAu);
    EXPECT_EQ(last_frame_pixel(100, 520), 0u) << "nothing right of the last tile";
    // The swatch shows the current pick, here 12, 34 and 56 as 0x0C, 0x22 and 0x38.
    EXPECT_EQ(last_frame_pixel(450, 650), 0x0C2238u) << "the swatch";
    EXPECT_TRUE(last_frame_has_text("現在の選択色 R=12 G=34 B=56"));
    EXPECT_EQ(text_colour("決定"), GREEN);
}

TEST(ColourPicker, TypedValuesStandAsTypedAndConfirmingKeepsThem) {
    start_picker();
    Script s;
    // The three queued numbers answer the R, G and B entries, in that order, that the RGB button
    // opens.
    s.number(255).number(3).number(128);
    s.click(810, 735);   // RGB数値入力
    s.click(760, 655);   // 決定
    int answer = -1;
    run_with(s, [&] { answer = pick_uniform_color(); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(picked_red, 255);
    EXPECT_EQ(picked_green, 3);
    EXPECT_EQ(picked_blue, 128);

    // The next call opens on that colour; confirming at once answers it again.
    Script again;
    again.click(760, 655);
    run_with(again, [&] { answer = pick_uniform_color(); });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(picked_red, 255);
    EXPECT_EQ(picked_blue, 128);
}

TEST(ColourPicker, ProgramEndingDuringTheEntriesAnswersZero) {
    start_picker();
    picked_red = picked_green = picked_blue = 1;
    Script s;
    s.number(9).number(-1);   // G entry cut short: min - 1
    s.click(810, 735);
    int answer = -1;
    run_with(s, [&] { answer = pick_uniform_color(); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(picked_red, 9);
    // Entries are stored one by one as they are answered, so the red typed before the cut is kept
    // while green and blue keep their old 1.
    EXPECT_EQ(picked_green, 1) << "an answer outside the range is not stored";
    EXPECT_EQ(headless_number_request_count(), 2) << "the B entry is not asked";
    EXPECT_EQ(game_mode, MODE_QUIT);
}

}  // namespace
