// The graduates browser over a small r.dat: ten graduates of a university and year with the
// panel of the one chosen, paging by year and university, the row keys, and leaving.
#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "core/graduate_archive.h"
#include "core/state.h"
#include "screens/utility_screens.h"
#include "support/archive_fixture.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// Turnovers of years 2 and 3, 400 rows each with the universities interleaved; in year 3
// university 5 sent only nine (its tenth row belongs to university 6).
void write_graduates() {
    std::filesystem::create_directories("data/r");
    const int fd = open(GRADUATE_ARCHIVE_PATH, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, 800 * (off_t)sizeof(runner_record)), 0);
    for (int i = 0; i < 800; ++i) {
        runner_record head = {};
        const int year = 2 + i / 400, u = i % 40;
        head.serial_id = i;
        snprintf(head.name, sizeof head.name, "G%d-%d-%d", year, u, i % 400 / 40);
        head.university = year == 3 && u == 5 && i % 400 / 40 == 9 ? 6 : u;
        head.graduation_year = year;
        head.grade = 4;
        make_row_sound(head);
        ASSERT_EQ(pwrite(fd, &head, sizeof head, i * (off_t)sizeof(runner_record)), (ssize_t)sizeof head);
    }
    close(fd);
}

struct GraduatesFixture {
    TempDir dir;
    GraduatesFixture() {
        set_up_season_world();
        current_year = 4;
        game_mode = MODE_SEASON;
        graduates_university = 3;
        graduates_year = 2;
        graduates_row = 0;
        player_university_page = 0;
        write_graduates();
    }
};

// Runs the browser over the script, then leaves it with "戻る(ENTER)＞＞".
void browse(Script s) {
    s.click(900, 5);
    run_with(s, [] { run_graduates_screen(); });
}

std::string at(int x, int y) { return last_frame_text_at(x, y); }

}  // namespace

TEST(Graduates, TenOfTheYearWithThePanelOfTheOneChosen) {
    GraduatesFixture f;
    browse(Script());
    for (int k = 0; k < 10; ++k) EXPECT_EQ(at(112, 128 + 24 * k), "G2-3-" + std::to_string(k)) << k;
    EXPECT_EQ(text_colour_at(112, 128), GREY);
    EXPECT_EQ(text_colour_at(112, 152), GREEN);
    EXPECT_EQ(at(300, 30), as_chars(u8"G2-3-0(2年卒)"));
    EXPECT_EQ(at(140, 85), as_chars(u8"2年卒"));
    EXPECT_EQ(text_colour_at(0, 128 + 24 * 3), GREY);   // the university shown
    EXPECT_EQ(text_colour(u8"卒業年指定"), GREEN);
    EXPECT_EQ(game_mode, MODE_SEASON);
}

TEST(Graduates, RowsYearsAndUniversities) {
    GraduatesFixture f;
    Script up;
    up.key(KEY_UP);
    browse(up);
    EXPECT_EQ(graduates_row, 9);
    EXPECT_EQ(at(300, 30), as_chars(u8"G2-3-9(2年卒)"));
    Script down;
    down.key(KEY_DOWN).click(130, 110);   // row 0, then 前年 at year 2: stays
    browse(down);
    EXPECT_EQ(graduates_row, 0);
    EXPECT_EQ(graduates_year, 2);
    graduates_row = 7;
    Script other;
    other.click(200, 110).click(5, 128 + 24 * 8);   // 次年, university 8: row 7 of its list
    browse(other);
    EXPECT_EQ(graduates_year, 3);
    EXPECT_EQ(graduates_university, 8);
    EXPECT_EQ(at(300, 30), as_chars(u8"G3-8-7(3年卒)"));
    Script nine;
    nine.click(5, 128 + 24 * 5);   // university 5 sent nine in year 3: no names, no panel
    browse(nine);
    EXPECT_EQ(at(112, 128), "");
    EXPECT_EQ(at(300, 30), "");
    EXPECT_EQ(at(140, 85), as_chars(u8"3年卒"));
    Script later;
    later.click(200, 110).click(200, 110);   // years still to come: no limit, nobody listed
    browse(later);
    EXPECT_EQ(graduates_year, 5);
    EXPECT_EQ(at(112, 128), "");
}

TEST(Graduates, TheFileIsReadOncePerChoiceNotPerRedraw) {
    GraduatesFixture f;
    Script s;
    s.key(KEY_DOWN).key(KEY_DOWN).click(112, 128 + 24 * 5);
    browse(s);
    EXPECT_EQ(graduates_row, 5);
    EXPECT_EQ(headless_flip_count(), 2 + 3);   // the notice and the page, then three redraws
    Script year;
    year.click(200, 110);
    browse(year);
    EXPECT_EQ(headless_flip_count(), 2 + 2);   // a new year is read again
}

TEST(Graduates, TheYearEntryAndEnter) {
    GraduatesFixture f;
    Script s;
    s.click(130, 70).number(3).wait(400).click(130, 70).number(5);   // 3, then Esc (max + 1)
    run_with(s, [] { run_graduates_screen(); });
    EXPECT_EQ(graduates_year, 3);
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_LT(headless_now_ms(), 3000);   // left at the Esc, not at the end of the script
    Script enter;
    enter.key(KEY_RETURN);
    run_with(enter, [] { run_graduates_screen(); });
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_LT(headless_now_ms(), 2000);
}

TEST(Graduates, AMissingOrTornFileListsNobody) {
    GraduatesFixture f;
    truncate(GRADUATE_ARCHIVE_PATH, 400 * (off_t)sizeof(runner_record) + 1000);   // year 3 torn away
    graduates_year = 3;
    browse(Script());
    EXPECT_EQ(at(112, 128), "");
    std::filesystem::remove(GRADUATE_ARCHIVE_PATH);
    graduates_year = 2;
    browse(Script());
    EXPECT_EQ(at(112, 128), "");
    std::string noise(20 * sizeof(runner_record), 0);   // random bytes
    uint64_t state = 99;
    for (char& c : noise) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        c = (char)(state >> 56);
    }
    f.dir.write(GRADUATE_ARCHIVE_PATH, noise);
    browse(Script());
    EXPECT_EQ(at(112, 128), "");
    EXPECT_EQ(game_mode, MODE_SEASON);
}

// The page is saved with the game, and a load refuses a row no game could hold: such a row never
// comes in (the year then holds nine, and a year of nine lists nobody).
TEST(Graduates, ARowNoGameCouldHoldIsLeftOut) {
    GraduatesFixture f;
    const int fd = open(GRADUATE_ARCHIVE_PATH, O_WRONLY);
    ASSERT_GE(fd, 0);
    const int32_t willpower = 150;   // G2-3-0, the first of university 3 in year 2
    ASSERT_EQ(pwrite(fd, &willpower, 4, 3 * (off_t)sizeof(runner_record) + offsetof(runner_record, willpower)), 4);
    close(fd);
    browse(Script());
    EXPECT_EQ(at(112, 128), "");
    for (const runner_record& r : graduates_page) EXPECT_NE(r.willpower, 150);
    EXPECT_NE(graduate_read_buffer.willpower, 150);
}
