// The previous-race menu: which buttons are green and answer at which dates, the year entry, a
// year without a holding, and the advance rule of the season screens.
#include <gtest/gtest.h>

#include <string>

#include "archive/previous_races.h"
#include "support/archive_fixture.h"
#include "support/archived_race.h"

namespace {

// The buttons in table order: student half, October ekiden, November qualifier, November
// ekiden, New Year qualifier, New Year ekiden.
const int BUTTON_Y[6] = {80, 170, 200, 230, 260, 290};

void at_date(int year, int month, int day) {
    current_year = year;
    current_month = month;
    current_day = day;
}

// The menu from a fresh press, then the script from 500 ms.
void menu(const std::function<void(Script&)>& script) {
    Script s;
    s.at(100).key(KEY_F).at(500);
    script(s);
    game_mode = MODE_SEASON;
    season_screen = SCREEN_PREVIOUS_RACES;
    run_with(s, [] { run_previous_races_screen(); });
}

// '1' for each green button of a column (x 400: 前回, x 800: 過去) of the menu's last frame.
std::string green_buttons(int x) {
    std::string out;
    for (int y : BUTTON_Y) out += text_colour_at(x, y) == GREEN ? '1' : '0';
    return out;
}

}  // namespace

TEST(PreviousRaces, ButtonsTurnGreenTheTurnAfterTheFirstHolding) {
    struct date_case {
        int year, month, day;
        const char* latest;   // 前回 green, in table order
        const char* past;     // 過去 green
    };
    const date_case cases[] = {
        {1, 4, 5, "000000", "000000"},    {1, 6, 15, "000000", "000000"},
        {1, 6, 25, "001000", "000000"},   {1, 10, 5, "001000", "000000"},
        {1, 10, 15, "011000", "000000"},  {1, 10, 25, "011010", "000000"},
        {1, 11, 5, "011010", "000000"},   {1, 11, 15, "011110", "000000"},
        {2, 1, 5, "011110", "000000"},    {2, 1, 15, "011111", "000000"},
        {2, 3, 5, "011111", "000000"},    {2, 3, 15, "111111", "000000"},
        {2, 6, 15, "111111", "000000"},   {2, 6, 25, "111111", "001000"},
        {2, 10, 5, "111111", "001000"},   {2, 10, 15, "111111", "011000"},
        {2, 10, 25, "111111", "011010"},  {2, 11, 15, "111111", "011110"},
        {3, 1, 5, "111111", "011110"},    {3, 1, 15, "111111", "011111"},
        {3, 3, 5, "111111", "011111"},    {3, 3, 15, "111111", "111111"},
    };
    ensure_game_fonts();
    for (const date_case& c : cases) {
        at_date(c.year, c.month, c.day);
        menu([](Script&) {});
        EXPECT_EQ(green_buttons(400), c.latest) << c.year << "/" << c.month << "/" << c.day;
        EXPECT_EQ(green_buttons(800), c.past) << c.year << "/" << c.month << "/" << c.day;
    }
}

TEST(PreviousRaces, ButtonsOpenTheirHoldingFromTheirDate) {
    TempDir dir;
    make_live_race(october_ekiden_event, 10);
    write_archived(october_ekiden_event, 1);
    make_road_race(new_year_qualifier_event, 30, 12);
    write_archived(new_year_qualifier_event, 1);
    at_date(1, 10, 15);
    // 前回10月駅伝 opens the latest October ekiden.
    menu([](Script& s) { s.click(410, 178); });
    EXPECT_EQ(last_frame_text_at(0, 30), utf8(u8"1年10月駅伝"));
    // 前回正月駅伝予選 is not usable before 10/25: nothing opens.
    menu([](Script& s) { s.click(410, 268); });
    EXPECT_TRUE(last_frame_has_text(u8"前回大会"));
    at_date(1, 10, 25);
    menu([](Script& s) { s.click(410, 268); });
    EXPECT_EQ(last_frame_text_at(0, 30), utf8(u8"2年正月の予選"));
    // The grey 過去10月駅伝 answers from the 前回 date: the year entry, then that year's race.
    at_date(1, 10, 15);
    menu([](Script& s) { s.number(1).click(810, 178); });
    EXPECT_EQ(headless_last_number_request().max, 1);
    EXPECT_EQ(headless_last_number_request().min, 1);
    EXPECT_EQ(last_frame_text_at(0, 30), utf8(u8"1年10月駅伝"));
}

TEST(PreviousRaces, YearEntryCancelledOrNotHeld) {
    struct year_case {
        const char* name;
        int answer;
        const char8_t* shown;   // a text of the last frame
    };
    // The student half's 過去 on 3/15 of year 2 (after Esc, its 前回); it was held in year 2
    // only. Esc answers 3.
    const year_case cases[] = {
        {"Esc: the menu goes on", 3, u8"2年学生ハーフ"},
        {"a year without a holding", 1, u8"データが見つかりません。Hit Any Key"},
        {"window closing in the entry: the game ends", 0, u8"過去学生ハーフ"},
    };
    TempDir dir;
    make_road_race(student_half_event, 40, 1);
    write_archived(student_half_event, 2);
    for (const year_case& c : cases) {
        at_date(2, 3, 15);
        menu([&](Script& s) {
            s.number(c.answer).click(810, 88);
            if (c.answer == 3) s.click(410, 88);
        });
        EXPECT_EQ(headless_number_request_count(), 1) << c.name;
        EXPECT_TRUE(last_frame_has_text(c.shown)) << c.name;
    }
}

TEST(PreviousRaces, EnterAdvancesOnlyAPreparedTurn) {
    ensure_game_fonts();
    at_date(1, 10, 15);
    for (int prepared = 0; prepared < 2; ++prepared) {
        event_prepared = prepared;
        menu([](Script& s) { s.key(KEY_RETURN); });
        EXPECT_EQ(game_mode, prepared ? MODE_ADVANCE_TURN : MODE_SEASON) << prepared;
        EXPECT_EQ(season_screen, prepared ? SCREEN_PREVIOUS_RACES : SCREEN_NEWS) << prepared;
    }
    event_prepared = 0;
}

TEST(PreviousRaces, DamagedTornOrMissingArchivesComeBackToTheMenu) {
    struct bad_case {
        const char* name;
        std::function<void(const archive_kind&)> spoil;
        int past;              // 1: the 過去 button with year 1, else 前回
        const char8_t* shown;  // after the notice
    };
    const int32_t no_sections = 0;
    const bad_case cases[] = {
        {"last.dat missing", [](const archive_kind& k) {
             char path[260];
             archive_path(path, sizeof path, k, ARCHIVE_LAST);
             std::filesystem::remove(path);
         }, 0, u8"data/kako/ekiden10/last.datの読み込みに失敗"},
        {"last.dat torn", [](const archive_kind& k) {
             char path[260];
             archive_path(path, sizeof path, k, ARCHIVE_LAST);
             std::filesystem::resize_file(path, archive_record_size(archive_rows(k)) / 2);
         }, 0, u8"前回大会"},
        {"no sections in the record", [&](const archive_kind& k) {
             damage_fixture_record(k, ARCHIVE_ALL, 0, offsetof(archive_header, section_count), &no_sections, 4);
         }, 1, u8"前回大会"},
    };
    const archive_kind& october = archive_kinds[ARCHIVE_OCTOBER_EKIDEN];
    for (const bad_case& c : cases) {
        TempDir dir;
        make_live_race(october_ekiden_event, 10);
        write_archived(october_ekiden_event, 1);
        c.spoil(october);
        at_date(1, 10, 15);
        menu([&](Script& s) {
            if (c.past) s.number(1).click(810, 178);
            else s.click(410, 178);
            s.key(KEY_F);   // the notice's key
        });
        EXPECT_TRUE(last_frame_has_text(c.shown)) << c.name;
        EXPECT_FALSE(last_frame_has_text(u8"1年10月駅伝")) << c.name;
    }
}
