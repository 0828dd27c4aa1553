// The easy start's choice of university: the seed checks and their messages, the funds of the
// decision, the dormitory cycle, the rank swap, the Up key and renaming.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "setup/university_choice.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"

namespace {

// Valid years for each facility row, used to fill facilities[row].valid_years in the world below.
const int VALID_YEARS[FACILITY_ROWS] = {100, 30, 40, 30, 1, 1, 1, 1, 1, 1, 20, 30};

// University u's runners are slots u, u + 40, ...; university 0 is the fastest and 39 the
// slowest by potential half time. Seeds as a new game deals them.
void reset_choice_world() {
    // Runner slot s belongs to university s % 40 and has grade 4 - s / 400, so slots 0–399 are
    // fourth-years. Its potential half time is 3600 + 10 × university + s / 40: slot 0 gets 3600,
    // slot 39 gets 3990, and slot 40 gets 3601.
    ensure_game_fonts();
    std::memset(runners, 0, sizeof runners);
    std::memset(universities, 0, sizeof universities);
    std::memset(facilities, 0, sizeof facilities);
    for (int s = 0; s < RUNNER_COUNT; s++) {
        runners[s].university = s % UNIVERSITY_COUNT;
        runners[s].grade = 4 - s / 400;
        runners[s].potential_half = 3600 + 10 * (s % UNIVERSITY_COUNT) + s / 40;
    }
    static const int NOVEMBER[] = {0, 1, 2, 4, 7, 9, 12, 23};
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        snprintf(universities[u].name, sizeof universities[u].name, "U%d", u);
        universities[u].new_year_seed = universities[u].in_october = u < 10;
        universities[u].board_request_limit = universities[u].alumni_request_limit = 4000;
        // The funds of 123 are a marker: a refused decision must leave them unchanged.
        universities[u].funds = 123;
    }
    for (int u : NOVEMBER) universities[u].november_seed = 1;
    for (int row = 0; row < FACILITY_ROWS; row++) {
        facilities[row].valid_years = VALID_YEARS[row];
        snprintf(facilities[row].name, sizeof facilities[row].name, "F%d", row);
    }
    for (int& m : university_models) m = -1;
    current_year = 1;
    university_cursor = 0;
    university_list_page = 0;
    university_screen_page = 1;
    setup_in_progress = 1;
    game_mode = MODE_SEASON;
}

// Gives a New Year seed to the first new_year universities and a November seed to the first
// november universities.
void set_seed_counts(int new_year, int november) {
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        universities[u].new_year_seed = u < new_year;
        universities[u].november_seed = u < november;
    }
}

const int DECIDE_X = 895, DECIDE_Y = 5;

// The New Year count is checked first. With both counts wrong, one key moves on to the November
// message, which is why that case needs three frame flips instead of two.
TEST(UniversityChoice, SeedMessagesComeNewYearFirstAndTheScreenStays) {
    struct Case {
        int new_year, november, keys;
        const char* last_page;
        int flips;
    };
    const Case cases[] = {
        {9, 7, 0, "正月駅伝のシード校数が 9 校になってしまっています　10校にしてください", 2},
        {9, 7, 1, "11月駅伝のシード校数が 7 校になってしまっています　8校にしてください", 3},
        {10, 7, 0, "11月駅伝のシード校数が 7 校になってしまっています　8校にしてください", 2},
        {11, 8, 0, "正月駅伝のシード校数が 11 校になってしまっています　10校にしてください", 2},
    };
    for (const Case& c : cases) {
        reset_choice_world();
        set_seed_counts(c.new_year, c.november);
        Script s;
        s.click(DECIDE_X, DECIDE_Y);
        for (int k = 0; k < c.keys; k++) s.key(KEY_SPACE);
        s.end_program();   // during the wait of the page shown last
        run_with(s, [] { run_university_choice(); });
        EXPECT_TRUE(last_frame_has_text(c.last_page)) << c.new_year << "/" << c.november << "/" << c.keys;
        EXPECT_TRUE(last_frame_has_text("Hit any key"));
        EXPECT_EQ(headless_flip_count(), c.flips) << c.new_year << "/" << c.november;
        EXPECT_EQ(universities[0].funds, 123) << "no money moves on a refused decision";
    }
}

// The decision sets every university's funds to 2000 plus an amount for each row it holds.
// University 0 holds rows 1, 3 and 10 (1000 + 12000 + 600). University 7 holds rows 6, 8 and 11,
// adding 12200 in all.
TEST(UniversityChoice, DecisionSetsEveryFundFromTheFacilitiesOwned) {
    reset_choice_world();
    facilities[1].owned[0] = facilities[3].owned[0] = facilities[10].owned[0] = 1;
    facilities[6].owned[7] = facilities[11].owned[7] = facilities[8].owned[7] = 1;
    Script s;
    s.click(DECIDE_X, DECIDE_Y);
    run_with(s, [] { run_university_choice(); });
    EXPECT_EQ(universities[0].funds, 2000 + 1000 + 12000 + 600);
    EXPECT_EQ(universities[7].funds, 2000 + 11000 + 1200);
    EXPECT_EQ(universities[5].funds, 2000);
    EXPECT_EQ(universities[0].board_request_limit, 4000) << "limits are not touched";
    EXPECT_EQ(game_mode, MODE_SEASON) << "returned by the decision, not the window";
}

// Each click at (200, 115) steps the dormitory through rows 0 to 3 and then to none. A dormitory
// gained keeps its year_acquired, which is -7 here.
TEST(UniversityChoice, DormitoryLineCyclesThroughTheFourAndNone) {
    // Clicks from no dormitory: row 0, 1, 2, 3, then none again.
    for (int clicks = 1; clicks <= 5; clicks++) {
        reset_choice_world();
        facilities[1].year_acquired[0] = -7;
        Script s;
        for (int k = 0; k < clicks; k++) s.click(200, 115);
        s.click(DECIDE_X, DECIDE_Y);
        run_with(s, [] { run_university_choice(); });
        for (int row = 0; row < 4; row++)
            EXPECT_EQ(facilities[row].owned[0], row == clicks - 1 ? 1 : 0) << clicks << " row " << row;
        EXPECT_EQ(facilities[1].year_acquired[0], -7) << "a dormitory gained keeps its year";
    }
    EXPECT_TRUE(last_frame_has_text("寮なし"));
}

int count_of(int u) {
    int n = 0;
    for (const runner_record& r : runners) n += r.university == u;
    return n;
}

// University 2 is rank 3 by half potential. Typing 40 swaps all of its runners with the slowest
// university, 39: slots 2 + 40k and 39 + 40k trade places, and so do the two ranks.
TEST(UniversityChoice, RankSwapMovesAllFortyRunnersEachWay) {
    reset_choice_world();
    university_cursor = 2;   // rank 3
    Script s;
    s.number(40);            // the slowest: university 39
    s.click(975, 275);
    s.click(DECIDE_X, DECIDE_Y);
    run_with(s, [] { run_university_choice(); });
    for (int k = 0; k < 40; k++) {
        EXPECT_EQ(runners[2 + 40 * k].university, 39);
        EXPECT_EQ(runners[39 + 40 * k].university, 2);
    }
    EXPECT_EQ(count_of(2), 40);
    EXPECT_EQ(count_of(39), 40);
    EXPECT_EQ(half_potential_rank(2), 40);
    EXPECT_EQ(half_potential_rank(39), 3);
}

// An answer of 41, or the university's own rank of 3, moves no runner, and the decision then
// returns MODE_SEASON. An answer of 0 also moves none but ends in MODE_QUIT.
TEST(UniversityChoice, RankEntryOutsideOneToFortyIsACancel) {
    struct Case {
        int answer;
        int game_mode_after;
    };
    const Case cases[] = {{41, MODE_SEASON}, {0, MODE_QUIT}, {3, MODE_SEASON}};  // 3: its own rank
    for (const Case& c : cases) {
        reset_choice_world();
        university_cursor = 2;
        Script s;
        s.number(c.answer);
        s.click(975, 275);
        s.click(DECIDE_X, DECIDE_Y);
        run_with(s, [] { run_university_choice(); });
        EXPECT_EQ(count_of(2), 40) << c.answer;
        EXPECT_EQ(runners[2].university, 2) << c.answer;
        EXPECT_EQ(game_mode, c.game_mode_after) << c.answer;
    }
}

// Up from university 0 wraps to 39 and turns to the second list page, shown as 2/2. There
// university 39 is row 19, drawn at y = 128 + 24 × 19.
TEST(UniversityChoice, UpFromTheFirstUniversityShowsTheLastOnPageTwo) {
    reset_choice_world();
    Script s;
    s.key(KEY_UP);
    run_with(s, [] { run_university_choice(); });
    EXPECT_EQ(university_cursor, 39);
    EXPECT_EQ(university_list_page, 1);
    EXPECT_TRUE(last_frame_has_text("2/2"));
    EXPECT_EQ(last_frame_text_at(0, 128 + 24 * 19), "U39");
    EXPECT_EQ(text_colour_at(0, 128 + 24 * 19), GREY) << "the shown university is grey in the list";
    EXPECT_EQ(text_colour_at(0, 128), GREEN);
}

// The name keeps at most 12 bytes and never splits a two-byte character. Six two-byte characters
// fill it exactly. Eleven letters followed by a two-byte character would need 13 bytes, so the
// last character is dropped. Final state 2 is Esc and keeps U0.
TEST(UniversityChoice, RenameTakesTheFieldCutOnACharacterBoundary) {
    struct Case {
        const char* typed;
        int final_state;
        const char* name_cp932;
    };
    const Case cases[] = {
        {"あいうえおか", 1, "\x82\xa0\x82\xa2\x82\xa4\x82\xa6\x82\xa8\x82\xa9"},  // 12 bytes, whole
        {"ABCDEFGHIJKあ", 1, "ABCDEFGHIJK"},  // あ would split at byte 12
        {"新しい名", 2, "U0"},                // Esc keeps the name
    };
    for (const Case& c : cases) {
        reset_choice_world();
        Script s;
        s.text(c.typed, c.final_state);
        s.click(310, 35);
        s.wait(1200);
        s.click(DECIDE_X, DECIDE_Y);
        run_with(s, [] { run_university_choice(); });
        EXPECT_STREQ(universities[0].name, c.name_cp932) << c.typed;
        EXPECT_EQ(universities[0].name[12], '\0');
    }
}

// With screen page 0 the detail block is hidden, yet its clicks still work. Turning the New Year
// seed off also clears in_october.
TEST(UniversityChoice, DetailControlsWorkWhileTheBlockIsHidden) {
    reset_choice_world();
    university_screen_page = 0;
    Script s;
    s.click(650, 185);   // New Year seed off
    s.click(650, 215);   // November seed off
    s.click(200, 175);   // row 7 on
    s.end_program();
    run_with(s, [] { run_university_choice(); });
    EXPECT_EQ(universities[0].new_year_seed, 0);
    EXPECT_EQ(universities[0].in_october, 0);
    EXPECT_EQ(universities[0].november_seed, 0);
    EXPECT_EQ(facilities[7].owned[0], 1);
    EXPECT_FALSE(last_frame_has_text("変更"));
}

}  // namespace
