// A new game from the data files, easy and hard start: the league it builds, the seeds, the
// starting holdings, and a failure that leaves the old game's files alone.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/record_ranges.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "season/facilities.h"
#include "setup/new_game.h"
#include "support/headless_script.h"
#include "support/screen_fixture.h"

namespace {

namespace fs = std::filesystem;

// Each archive folder gets an old all.dat and last.dat. The tests check that all.dat is emptied or
// kept, and that last.dat is kept. ekiden10 is listed last.
const char* const ARCHIVE_FOLDERS[] = {"ekiden01", "yosen01", "half03", "yosen11", "ekiden11", "ekiden10"};


// The program's data files in a fresh folder, an old game's logs and archives beside them.
struct NewGameFolder : TempDir {
    // Copies the four data files a new game reads from RUNTIME_DIR into the temporary folder,
    // creating their directories first. It then writes old graduate, weather and archive files so
    // the tests can tell emptied files from untouched ones.
    NewGameFolder() {
        ensure_game_fonts();
        for (const char* name : {"data/name/name_mae.dat", "data/name/name_ato.dat",
                                 "data/meisei/shokiti.txt", "data/ikuseiryoku/shokiti.txt"}) {
            fs::create_directories(fs::path(name).parent_path());
            fs::copy_file(fs::path(RUNTIME_DIR) / name, name);
        }
        write("data/r/r.dat", "old graduates");
        write("data/tenki/tenki.dat", "old weather");
        for (const char* folder : ARCHIVE_FOLDERS) {
            write(std::string("data/kako/") + folder + "/all.dat", "old archive");
            write(std::string("data/kako/") + folder + "/last.dat", "old last race");
        }
        set_default_balance_settings();
        memset(special_training, 0, sizeof special_training);   // a new game keeps each slot's
        // Thirteen bytes hold a name of up to 12 bytes plus its terminator, giving U0 to U39.
        for (int u = 0; u < UNIVERSITY_COUNT; u++) snprintf(universities[u].name, 13, "U%d", u);
        for (int& m : university_models) m = -1;
        university_screen_page = 1;
        player_university = 0;
        game_mode = MODE_MENU;
        setup_in_progress = 0;
        holiday_active = 0;
    }
};

// The shared opening clicks: confirm the start, pick the new growth method, then (start_x,
// start_y) picks easy (410, 305) or hard (410, 505). A key then dismisses the introduction.
Script confirm_and_choose(int start_x, int start_y) {
    Script s;
    s.click(250, 376);            // 本当にスタート
    s.click(410, 305);            // the new growth method
    s.click(start_x, start_y);    // 楽ちん / いばらの道
    s.key(KEY_SPACE);             // the introduction
    return s;
}

Script easy_start_script() {
    Script s = confirm_and_choose(410, 305);
    s.click(895, 5);              // この大学で決定 (university 0)
    s.click(60, 305);             // はい
    s.number(0);                  // salary
    s.key(KEY_RETURN, 100);
    return s;
}

// A university's list row is clicked at y = 35 + 18 × university, so university 4 is at y 107. A
// salary of -5000 is then entered.
Script hard_start_script(int university) {
    Script s = confirm_and_choose(410, 505);
    s.click(410, 35 + 18 * university);
    s.click(60, 305);             // はい
    s.number(-5000);
    s.key(KEY_RETURN, 100);
    return s;
}

// Every university must end with 10 runners in each grade 1–4, which is 40 × 40 = 1600 runners and
// matches next_serial_id. per_grade has five columns so the grade can index it directly, leaving
// column 0 unused.
void expect_full_league() {
    int per_grade[UNIVERSITY_COUNT][5] = {};
    for (const runner_record& r : runners) {
        // An ASSERT inside a void helper returns only from the helper, so the test goes on to its
        // later checks.
        ASSERT_GE(r.university, 0);
        ASSERT_LT(r.university, UNIVERSITY_COUNT);
        ASSERT_GE(r.grade, 1);
        ASSERT_LE(r.grade, 4);
        per_grade[r.university][r.grade]++;
    }
    for (int u = 0; u < UNIVERSITY_COUNT; u++)
        for (int g = 1; g <= 4; g++) EXPECT_EQ(per_grade[u][g], 10) << "university " << u << " grade " << g;
    int new_year = 0, november = 0;
    for (const university_record& uni : universities) {
        new_year += uni.new_year_seed;
        november += uni.november_seed;
        // in_october must mirror the New Year seed for every university. The seed totals below are
        // 10 for the New Year and 8 for November.
        EXPECT_EQ(uni.in_october, uni.new_year_seed);
        EXPECT_EQ(uni.new_year_history.rank[99], -1);
        EXPECT_EQ(uni.best_5000m.time, 59940);
        EXPECT_GE(uni.fame, 1);
        EXPECT_GE(uni.training_power, 10);
    }
    EXPECT_EQ(new_year, 10);
    EXPECT_EQ(november, 8);
    EXPECT_EQ(next_serial_id, 1600);
    EXPECT_EQ(current_year, 1);
    EXPECT_EQ(current_month, 4);
    EXPECT_EQ(current_day, 5);
    EXPECT_EQ(game_mode, MODE_SEASON);
    EXPECT_EQ(season_screen, SCREEN_NEWS);
    EXPECT_EQ(setup_in_progress, 0);
    EXPECT_EQ(compact_archive, 1);
    EXPECT_EQ(growth_method, 1);
    EXPECT_EQ(all_time_top10_half.time[9], 59940);
    EXPECT_EQ(course_record_october.time, 360001);
}

// Dormitories, the course and the lodge were drawn to hold at least two more years; the
// admission systems and the staff hold for this year.
void expect_starting_holdings(int skipped) {
    // University skipped is left out, and -1 checks all of them. Rows 7, 8 and 9 must be held by
    // every university checked.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        if (u == skipped) continue;
        for (int row : {0, 1, 2, 10, 11}) {
            if (owns_facility(u, row) && row != 3) {
                EXPECT_GE(facility_remaining_years(u, row), 2) << u << "/" << row;
            }
        }
        for (int row = 4; row <= 9; row++) {
            if (owns_facility(u, row)) {
                EXPECT_EQ(facility_remaining_years(u, row), 1) << u << "/" << row;
            }
        }
        EXPECT_TRUE(owns_facility(u, 7) && owns_facility(u, 8) && owns_facility(u, 9)) << u;
    }
}

// Counts the holders of row 3 and leaves the last one found in *owner. The callers expect exactly
// one.
int luxury_owners(int* owner) {
    int n = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; u++)
        if (owns_facility(u, 3)) {
            *owner = u;
            n++;
        }
    return n;
}

// Each all.dat must be emptied to 0 bytes, while each last.dat keeps its old text.
void expect_logs_and_archives_emptied() {
    EXPECT_EQ(fs::file_size("data/r/r.dat"), 0u);
    EXPECT_EQ(fs::file_size("data/tenki/tenki.dat"), 0u);
    for (const char* folder : ARCHIVE_FOLDERS) {
        EXPECT_EQ(fs::file_size(std::string("data/kako/") + folder + "/all.dat"), 0u) << folder;
        EXPECT_EQ(file_bytes((std::string("data/kako/") + folder + "/last.dat").c_str()), "old last race");
    }
}

TEST(NewGame, EasyStartBuildsTheWholeLeague) {
    NewGameFolder folder;
    run_with(easy_start_script(), [] { start_new_game(); });
    expect_full_league();
    expect_starting_holdings(-1);
    expect_logs_and_archives_emptied();
    EXPECT_EQ(easy_start, 1);
    EXPECT_EQ(player_university, 0);
    EXPECT_EQ(universities[0].coach_salary, 0);
    EXPECT_EQ(universities[5].coach_salary, 700);
    EXPECT_EQ(runners[selected_runner].university, 0);
    int owner = -1;
    EXPECT_EQ(luxury_owners(&owner), 1);
    for (int row = 0; row <= 2; row++) EXPECT_FALSE(owns_facility(owner, row)) << "the hotel replaces its dormitory";
    // The choice's decision set every fund from the facilities, the hotel counting 12000.
    EXPECT_GE(universities[owner].funds, 2000 + 12000);
    // Seeds as dealt: 0 to 9 for the New Year, eight for November.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) EXPECT_EQ(universities[u].new_year_seed, u < 10 ? 1 : 0);
    // The November seeds are dealt to a fixed set that includes universities 12 and 23 as well as
    // some below 10.
    EXPECT_EQ(universities[12].november_seed, 1);
    EXPECT_EQ(universities[23].november_seed, 1);
}

// On a hard start the player's university 4 gives all three of its seed flags to university 39. It
// starts with funds 1000, a board limit of 3500, an alumni pool of 1000, the typed salary and no
// facilities.
TEST(NewGame, HardStartGivesASeededPlayersSeedsToTheLastUniversity) {
    NewGameFolder folder;
    run_with(hard_start_script(4), [] { start_new_game(); });
    expect_full_league();
    expect_starting_holdings(4);
    EXPECT_EQ(easy_start, 0);
    EXPECT_EQ(player_university, 4);
    EXPECT_EQ(university_cursor, 4);
    const university_record& own = universities[4];
    EXPECT_EQ(own.new_year_seed, 0);
    EXPECT_EQ(own.in_october, 0);
    EXPECT_EQ(own.november_seed, 0);
    EXPECT_EQ(universities[39].new_year_seed, 1);
    EXPECT_EQ(universities[39].in_october, 1);
    EXPECT_EQ(universities[39].november_seed, 1);
    EXPECT_EQ(own.funds, 1000);
    EXPECT_EQ(own.board_request_limit, 3500);
    EXPECT_EQ(own.alumni_request_available, 1000);
    EXPECT_EQ(own.coach_salary, -5000);
    for (int row = 0; row < FACILITY_SLOTS; row++) EXPECT_FALSE(owns_facility(4, row)) << row;
    int owner = -1;
    EXPECT_EQ(luxury_owners(&owner), 1);
    EXPECT_NE(owner, 4);
    // The player's runners are not pre-trained: they have run no growth step.
    int trained = 0;
    for (const runner_record& r : runners) {
        if (r.university == 4) EXPECT_EQ(r.ability_changes + r.limit_facings, 0);
        else if (r.grade == 4 && r.ability_changes + r.limit_facings > 0) trained++;
    }
    // The other 39 universities each have 10 fourth-years, 39 × 10 = 390, and all of them must
    // show growth steps.
    EXPECT_EQ(trained, 390) << "every other fourth-year ran three years of training";
}

// Each pass builds a fresh folder and removes one list. Serial id 4242 marks memory, so the check
// after the failure shows that neither the files nor the runners were touched.
TEST(NewGame, AMissingInitialValueListLeavesTheOldGamesFilesAlone) {
    for (const char* missing : {"data/meisei/shokiti.txt", "data/ikuseiryoku/shokiti.txt"}) {
        NewGameFolder folder;
        fs::remove(missing);
        runners[7].serial_id = 4242;
        game_mode = MODE_SEASON;
        run_with(easy_start_script(), [] { start_new_game(); });
        EXPECT_EQ(game_mode, MODE_QUIT) << missing;
        EXPECT_TRUE(last_frame_has_text("shokiti.txtの読み込みに失敗"));
        EXPECT_EQ(file_bytes("data/r/r.dat"), "old graduates") << missing;
        EXPECT_EQ(file_bytes("data/tenki/tenki.dat"), "old weather");
        for (const char* f : ARCHIVE_FOLDERS)
            EXPECT_EQ(file_bytes((std::string("data/kako/") + f + "/all.dat").c_str()), "old archive") << f;
        EXPECT_EQ(runners[7].serial_id, 4242) << "nothing in memory changed either";
    }
}

// Without its folder, ekiden10/all.dat cannot be written. Because ekiden01's archive and the
// graduate log still hold their old text, the write check must come before any emptying.
TEST(NewGame, AnArchiveThatCannotBeEmptiedStopsBeforeAnyIsEmptied) {
    NewGameFolder folder;
    fs::remove_all("data/kako/ekiden10");   // the last one emptied
    run_with(easy_start_script(), [] { start_new_game(); });
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_TRUE(last_frame_has_text("data/kako/ekiden10/all.datの書き込みに失敗"));
    EXPECT_EQ(file_bytes("data/r/r.dat"), "old graduates");
    EXPECT_EQ(file_bytes("data/kako/ekiden01/all.dat"), "old archive");
}

// Declining returns to MODE_MENU with memory and files unchanged.
TEST(NewGame, DecliningChangesNothing) {
    NewGameFolder folder;
    runners[7].serial_id = 4242;
    Script s;
    s.click(250, 305);   // やっぱりスタートしない
    run_with(s, [] { start_new_game(); });
    EXPECT_EQ(game_mode, MODE_MENU);
    EXPECT_EQ(runners[7].serial_id, 4242);
    EXPECT_EQ(file_bytes("data/r/r.dat"), "old graduates");
}

TEST(InitialValueList, FieldsLinesAndTheFortiethNewline) {
    TempDir dir;
    std::string text = "12.7\n1,2\nabc\n-3";   // the last line without a newline counts
    text += "\n";
    for (int u = 4; u < 40; u++) text += "5\n";
    text += "99\n";                           // a 41st line is ignored
    dir.write("list.txt", text);
    int values[UNIVERSITY_COUNT] = {};
    int has[UNIVERSITY_COUNT] = {};
    ASSERT_EQ(read_initial_value_list("list.txt", values, has), 1);
    EXPECT_EQ(values[0], 12);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(has[2], 0) << "a line without digits keeps the old value";
    EXPECT_EQ(values[3], -3);
    EXPECT_EQ(values[39], 5);
    EXPECT_EQ(read_initial_value_list("missing.txt", values, has), 0);

    // A two-line file with no final newline fills slots 0 and 1 and leaves slot 2 unflagged.
    dir.write("short.txt", "7\n8");
    int short_values[UNIVERSITY_COUNT] = {};
    int short_has[UNIVERSITY_COUNT] = {};
    read_initial_value_list("short.txt", short_values, short_has);
    EXPECT_EQ(short_values[1], 8) << "a last line without a newline still counts";
    EXPECT_EQ(short_has[2], 0);
}

}  // namespace

// An edited list cannot start a game whose saves no load would take.
TEST(NewGame, InitialValuesBeyondWhatASaveHoldsAreBounded) {
    NewGameFolder folder;
    // 9999999999 does not even fit in 32 bits, yet fame ends at FAME_CAP. Training power is
    // bounded on both sides by ±TRAINING_POWER_BOUND.
    folder.write("data/meisei/shokiti.txt", "9999999999\n12\n");
    folder.write("data/ikuseiryoku/shokiti.txt", "-7777777\n5000000\n");
    run_with(easy_start_script(), [] { start_new_game(); });
    EXPECT_EQ(universities[0].fame, FAME_CAP);
    EXPECT_EQ(universities[1].fame, 12);
    EXPECT_EQ(universities[0].training_power, -TRAINING_POWER_BOUND);
    EXPECT_EQ(universities[1].training_power, TRAINING_POWER_BOUND);
}
