// The university screen: its common part and cursor keys, the facilities and finance page with
// the uniform colours, the battle-history page with its race titles, the rename and the runner
// list.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>
#include <sys/resource.h>

#include "core/state.h"
#include "core/uniform_colours.h"
#include "race/record_tables.h"
#include "screens/last_race_summary.h"
#include "screens/season_screens.h"
#include "screens/university_screen.h"
#include "season/facilities.h"
#include "support/archive_fixture.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

// Puts the shared globals into a known start: the season world, an empty facility table, cleared
// university records, no loaded models and all-zero uniform colours. University 0 is under the
// cursor on the facilities page (page 1), easy start is on, and the season screen is the
// university screen. The settei directory is made here because the colour tests write and read
// settei/unicolor.dat under it.
struct UniversityFixture {
    TempDir dir;
    UniversityFixture() {
        set_up_season_world();
        reset_facility_table();
        for (university_record& u : universities) reset_university_records(u);
        // -1 marks a slot with no loaded model; the model test puts it back after deleting its
        // model.
        for (int& m : university_models) m = -1;
        // Each of the six colour arrays holds UNIVERSITY_COUNT int32 entries, so sizeof(int32_t) *
        // UNIVERSITY_COUNT clears exactly one array.
        for (int32_t* colours : {uniform_top_red, uniform_top_green, uniform_top_blue, uniform_bottom_red,
                                 uniform_bottom_green, uniform_bottom_blue})
            memset(colours, 0, sizeof(int32_t) * UNIVERSITY_COUNT);
        university_cursor = 0;
        university_list_page = 0;
        university_screen_runner_page = 0;
        // Page 1 is the facilities and finance page, whose toggle reads 戦歴表示へ; the battle-history
        // tests set 0 instead.
        university_screen_page = 1;
        // With easy start on, U0's title carries (あなたが監督する大学); the first test switches it off to
        // see the other title.
        easy_start = 1;
        coach_rating = 0;
        game_mode = MODE_SEASON;
        season_screen = SCREEN_UNIVERSITY;
        std::filesystem::create_directories("settei");
        // Reset comes last, so a test's first frame and input queue carry nothing from the setup.
        headless_reset();
    }
};

// Text drawn at (x, y) in the last headless frame.
std::string at(int x, int y) { return last_frame_text_at(x, y); }

// Resetting first leaves only this draw in the last frame, so checks after a second draw see its
// text alone.
void draw() {
    headless_reset();
    draw_university_screen();
}

// Runs the screen over the script, then leaves it by the ニュース tab.
void run_screen(Script s) {
    // The tab click is queued after the script's own steps, so the screen loop runs them all and
    // then leaves with season_screen set to SCREEN_NEWS.
    s.click(812, 5);
    run_with(s, [] { run_university_screen(); });
}

}  // namespace

TEST(UniversityScreen, CommonPartShowsTheCursorUniversityAndItsRunners) {
    UniversityFixture f;
    draw();
    EXPECT_EQ(at(300, 30), as_chars(u8"U0(あなたが監督する大学)"));
    EXPECT_EQ(text_colour_at(300, 30), GREEN);
    EXPECT_EQ(at(300, 60), "ID 0");
    EXPECT_EQ(text_colour(u8"大学画面"), GREY);
    EXPECT_EQ(text_colour_at(0, 128), GREY);       // U0, the shown university
    EXPECT_EQ(text_colour_at(0, 152), GREEN);
    EXPECT_EQ(at(890, 128), "R30(4)");             // fourth-years first
    EXPECT_EQ(at(890, 128 + 24 * 19), "R29(3)");
    // Twenty rows a page, from y 128 down to 128 + 24 * 19, and the page counter reads 1/2 for
    // U0's runners.
    EXPECT_EQ(at(938, 104), "1/2");
    // With easy start off and the second runner page shown, the title changes and the rows run
    // from R10 down to R9.
    easy_start = 0;
    university_screen_runner_page = 1;
    draw();
    EXPECT_EQ(at(300, 30), as_chars(u8"U0(いばらの道からのあなたが監督する大学)"));
    EXPECT_EQ(at(890, 128), "R10(2)");
    EXPECT_EQ(at(890, 128 + 24 * 19), "R9(1)");
    // A university other than U0 shows its bare name.
    university_cursor = 5;
    draw();
    EXPECT_EQ(at(300, 30), "U5");
}

TEST(UniversityScreen, UpAndDownWrapAndTurnTheListPage) {
    UniversityFixture f;
    Script up;
    up.key(KEY_UP);
    run_screen(up);
    // Up from 0 wraps to the last university, 39, and turns the list to the page that holds it.
    EXPECT_EQ(university_cursor, 39);
    EXPECT_EQ(university_list_page, 1);
    EXPECT_EQ(season_screen, SCREEN_NEWS);
    Script down;
    down.key(KEY_DOWN);
    // The fixture is shared, so this run starts where the Up run stopped: Down from 39 wraps back
    // to 0 and page 0.
    run_screen(down);
    EXPECT_EQ(university_cursor, 0);
    EXPECT_EQ(university_list_page, 0);
    Script list;   // paging the list keeps the cursor; a name chooses the university
    list.click(80, 110).click(5, 128 + 24 * 3);
    run_screen(list);
    EXPECT_EQ(university_list_page, 1);
    // Page 1 starts at university 20, so the fourth row (index 3) is 20 + 3 = 23.
    EXPECT_EQ(university_cursor, 23);
}

TEST(UniversityScreen, RunnerRowsOpenThePlayerScreen) {
    UniversityFixture f;
    selected_runner = 77;
    Script s;
    s.click(970, 110).click(900, 128 + 24 * 2);    // 次頁, then the third row of page 2
    run_with(s, [] { run_university_screen(); });
    // Runner 12 is whoever the list puts in that row; the click stores that runner index and
    // switches to the player screen.
    EXPECT_EQ(selected_runner, 12);
    EXPECT_EQ(season_screen, SCREEN_PLAYER);
    for (int s = 0; s < 10; ++s) runners[s].university = 1;   // U0 keeps 30 runners
    selected_runner = 77;
    Script below;
    below.click(900, 128 + 24 * 15);               // page 2, row 16: no runner there
    run_with(below, [] { run_university_screen(); });
    // A click on an empty row leaves selected_runner untouched; season_screen still holds
    // SCREEN_PLAYER from the first run.
    EXPECT_EQ(selected_runner, 77);
    EXPECT_EQ(season_screen, SCREEN_PLAYER);
}

TEST(UniversityScreen, FacilitiesAndFinancePage) {
    UniversityFixture f;
    // It is year 3, with the RC dorm bought in year 1 and the scout in year 3, so the dorm has two
    // years used.
    current_year = 3;
    facilities[FACILITY_RC_DORM].owned[0] = 1;
    facilities[FACILITY_RC_DORM].year_acquired[0] = 1;
    facilities[FACILITY_SCOUT].owned[0] = 1;
    facilities[FACILITY_SCOUT].year_acquired[0] = 3;
    universities[0].coach_salary = 500;
    coach_lifetime_income = 1200;
    board_request_total = 30;
    alumni_request_total = 40;
    draw();
    // Remaining years are valid_years - (3 - 1).
    const int rc_years = facilities[FACILITY_RC_DORM].valid_years - 2;
    const std::string dorm = at(150, 112), years = as_chars(u8"(使用可能年数あと") + std::to_string(rc_years) + as_chars(u8"年)");
    // The row starts with the dorm's name, so only its tail is compared.
    EXPECT_TRUE(dorm.size() > years.size() && dorm.ends_with(years)) << dorm;
    EXPECT_EQ(at(150, 142), as_chars(u8"スポーツ特待制度なし"));
    EXPECT_EQ(at(150, 172), "");                                        // no nutritionist
    EXPECT_FALSE(at(150, 232).empty());                                 // the scout
    EXPECT_EQ(at(380, 60), as_chars(u8"資金残高 1000"));
    EXPECT_EQ(at(760, 60), as_chars(u8"あなたの年収 500"));
    // Lifetime income is shown with its sign.
    EXPECT_EQ(at(760, 80), as_chars(u8"あなたの生涯年収 +1200"));
    EXPECT_EQ(at(600, 120), as_chars(u8"ОＢ会おねだり総額 40"));
    EXPECT_EQ(at(190, 70), as_chars(u8"戦歴表示へ"));
    // For another university the income line reads 監督の年収 0 and the lifetime line is left out. With
    // no dorm bought for it, the row reads 寮なし.
    university_cursor = 1;
    draw();
    EXPECT_EQ(at(760, 60), as_chars(u8"監督の年収 0"));
    EXPECT_EQ(at(760, 80), "");
    EXPECT_EQ(at(150, 112), as_chars(u8"寮なし"));
}

// The runner model of the start-up, as it stands on the facilities page: the end-to-end test
// looks at the same pixels through the real window.
TEST(UniversityScreen, TheModelWearsTheUniform) {
    UniversityFixture f;
    // The test model goes into U0's slot; a negative handle means it failed to load, and the
    // ASSERT stops the test there.
    university_models[0] = plat_load_model(RUNTIME_DIR "/mmd/test00.pmx");
    ASSERT_GE(university_models[0], 0);
    camera_zoom = 10;
    // The far plane scales with the zoom: 1000 * 10 = 10000.
    plat_set_camera_near_far(50.0f, 1000.0f * (float)camera_zoom);
    // Turns the model a quarter turn (-π/2) about the y axis.
    plat_set_model_rotation(university_models[0], {0.0f, -1.5707964f, 0.0f});
    plat_attach_animation(university_models[0], 0, -1, 0);
    // The saved view matrix and light are filled from the platform's current ones before the
    // screen draws.
    const plat_matrix view = plat_get_view_matrix();
    memcpy(saved_view_matrix, view.m, sizeof saved_view_matrix);
    const plat_vec3 direction = plat_get_light_direction(), position = plat_get_light_position();
    memcpy(saved_light_direction, &direction, sizeof saved_light_direction);
    memcpy(saved_light_position, &position, sizeof saved_light_position);
    // The top is pure red 250 and the bottom pure blue 250, pushed onto the model by
    // apply_uniform_colours.
    uniform_top_red[0] = 250, uniform_top_green[0] = 0, uniform_top_blue[0] = 0;
    uniform_bottom_red[0] = 0, uniform_bottom_green[0] = 0, uniform_bottom_blue[0] = 250;
    apply_uniform_colours(0);
    draw();
    // Pixels are read as 0xRRGGBB with a zero top byte: the shirt needs red above 50 and no green
    // or blue.
    const uint32_t shirt = last_frame_pixel(409, 475);
    EXPECT_GT(shirt >> 16, 50u);
    EXPECT_EQ(shirt & 0xFFFFu, 0u) << std::hex << shirt;
    // Counts pure blue pixels (blue above 50, nothing above the low byte) over a 70 by 31 box
    // where the shorts stand; more than 100 must match.
    int shorts = 0;
    for (int y = 505; y <= 535; ++y)
        for (int x = 375; x <= 444; ++x) {
            const uint32_t c = last_frame_pixel(x, y);
            shorts += (c & 0xFFu) > 50 && (c >> 8) == 0;
        }
    EXPECT_GT(shorts, 100);
    // The screen places the model at (320, -70, 600).
    const plat_vec3 at = plat_get_model_position(university_models[0]);
    EXPECT_EQ(at.x, 320.0f);
    EXPECT_EQ(at.y, -70.0f);
    EXPECT_EQ(at.z, 600.0f);
    // Deletes the model and marks the slot empty again.
    plat_delete_model(university_models[0]);
    university_models[0] = -1;
}

TEST(UniversityScreen, UniformColourGoesToTheArraysAndTheFile) {
    UniversityFixture f;
    Script s;
    // The palette cell is found from its index 121 in rows of 51 cells, each 20 pixels wide. That
    // is column 121 % 51 = 19 and row 121 / 51 = 2, clicked at (385, 45).
    s.click(310, 690).click(20 * (121 % 51) + 5, 20 * (121 / 51) + 5).click(760, 655);   // (25, 0, 0), 決定
    run_screen(s);
    EXPECT_EQ(uniform_top_red[0], 25);
    EXPECT_EQ(uniform_top_green[0], 0);
    const std::string file = file_bytes("settei/unicolor.dat");
    // The 960 bytes are six arrays of 40 universities at 4 bytes each; the top red of university 0
    // is the first int32.
    ASSERT_EQ(file.size(), 960u);
    int32_t top_red0;
    memcpy(&top_red0, file.data(), 4);
    EXPECT_EQ(top_red0, 25);
    // "変更せずに戻る" changes nothing, on the battle-history page too
    university_screen_page = 0;
    Script back;
    // A second pick, this time left through (5, 605) without saving.
    back.click(510, 690).click(20 * 2 + 5, 5).click(5, 605);
    run_screen(back);
    EXPECT_EQ(uniform_bottom_blue[0], 0);
    // The file bytes match the earlier read exactly.
    EXPECT_EQ(file_bytes("settei/unicolor.dat"), file);
}

TEST(UniversityScreen, AFailedColourWriteKeepsTheOldFile) {
    UniversityFixture f;
    // 960 bytes of 0x07, the size of a full colour file, so any rewrite would show.
    const std::string old_file(960, '\x07');
    f.dir.write("settei/unicolor.dat", old_file);
    struct rlimit old_limit;
    getrlimit(RLIMIT_FSIZE, &old_limit);
    struct rlimit limit = old_limit;
    // A 100-byte file size limit makes the 960-byte write fail. SIGXFSZ is ignored so the process
    // gets a write error instead of being killed.
    limit.rlim_cur = 100;
    signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    Script s;
    // (5, 5) picks the first palette cell and 決定 tries the save; Space dismisses the failure
    // message.
    s.click(310, 690).click(5, 5).click(760, 655).key(KEY_SPACE);   // the message's key
    run_screen(s);
    // The limit and the signal are restored right after the run, so later tests write files
    // normally.
    setrlimit(RLIMIT_FSIZE, &old_limit);
    signal(SIGXFSZ, SIG_DFL);
    EXPECT_EQ(file_bytes("settei/unicolor.dat"), old_file);
    EXPECT_EQ(season_screen, SCREEN_NEWS);   // the screen went on after the message
}

TEST(UniversityScreen, RenameThroughTheTextEntry) {
    UniversityFixture f;
    Script s;
    // Clicking the name opens the text entry; the entry finishes with code 1, and the wait gives
    // the screen time to take the new name.
    s.click(310, 35).text(u8"新大学", 1).wait(1500);
    run_screen(s);
    EXPECT_STREQ(universities[0].name, "\x90\x56\x91\xe5\x8a\x77");   // 新大学 in CP932
    Script esc;
    // Ending the entry with code 2 leaves the earlier name in place.
    esc.click(310, 35).text(u8"別", 2).wait(1500);
    run_screen(esc);
    EXPECT_STREQ(universities[0].name, "\x90\x56\x91\xe5\x8a\x77");
}

TEST(UniversityScreen, BattleHistoryPage) {
    UniversityFixture f;
    university_screen_page = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) universities[u].fame = 100;
    universities[7].fame = 300;                 // 1st; U0 ties the rest and wins on its index
    universities[0].training_power = 50;
    // target_rank 4 shows as 5位, and history rank 3 as 4位: the shown rank is one more than the
    // stored one.
    universities[0].target_rank = 4;
    universities[0].new_year_seed = 1;
    universities[0].october_wins = 2;
    // No best rank shows as 99位.
    universities[0].october_best_rank = NO_BEST_RANK;
    universities[0].october_history.rank[1] = 3;
    coach_rating = 20;
    facilities[FACILITY_TRAINER].owned[0] = 1;
    for (runner_record& r : runners) r.best_5000 = NO_RECORD;
    // U0's time reads 15分01秒, since 901 = 15 × 60 + 1. Its ten runners at 901 s rank 2位 behind
    // U1's ten at 900 s.
    for (int s = 0; s < 10; ++s) runners[40 + s].best_5000 = 900;   // U1's ten best
    for (int s = 0; s < 10; ++s) runners[s].best_5000 = 901;        // U0's
    draw();
    EXPECT_EQ(at(190, 70), as_chars(u8"施設表示へ"));
    EXPECT_EQ(at(380, 60), as_chars(u8"名声 100(2位)"));
    // The training power shown is the university's 50 plus the coach rating 20 plus the trainer's
    // training effect.
    EXPECT_EQ(at(420, 84), std::string(as_chars(u8"育成力 ")) +
                               std::to_string(50 + 20 + facilities[FACILITY_TRAINER].training_effect));
    EXPECT_EQ(at(300, 84), as_chars(u8"目標順位 5位"));
    // The seed line also names the October entry; the second line stays empty.
    EXPECT_EQ(at(600, 60), as_chars(u8"正月駅伝シード(10月駅伝出場権もあり)"));
    EXPECT_EQ(at(600, 84), "");
    EXPECT_EQ(at(150, 132), as_chars(u8"優勝回数 2回"));
    EXPECT_EQ(at(150, 152), as_chars(u8"最高順位99位"));
    EXPECT_EQ(at(214, 200), as_chars(u8" 0位"));   // a holding it did not run
    EXPECT_EQ(at(214, 224), as_chars(u8" 4位"));
    EXPECT_EQ(at(300, 132), "");                   // the qualifiers have no counters
    EXPECT_EQ(at(370, 410), as_chars(u8"15分01秒"));
    EXPECT_EQ(at(440, 410), as_chars(u8"(2位)"));
    EXPECT_EQ(at(400, 350), as_chars(u8"999分00秒"));   // no university record yet
    EXPECT_EQ(text_colour(u8"11月駅伝予選"), GREEN);
    university_cursor = 1;
    draw();
    EXPECT_EQ(at(420, 84), as_chars(u8"育成力 0"));   // no coach rating for another university
}

TEST(UniversityScreen, RaceTitlesOpenTheSummaryOrTheRecords) {
    {   // did not take part: the notice, no archive read
        // Clicking the October title with no entry shows a notice, which Space dismisses, and
        // reads no archive.
        UniversityFixture f;
        university_screen_page = 0;
        Script s;
        s.click(160, 115).key(KEY_SPACE);
        run_screen(s);
        EXPECT_EQ(season_screen, SCREEN_NEWS);
        EXPECT_EQ(game_mode, MODE_SEASON);
    }
    {   // took part, but last.dat is not there: the message, and the game goes on
        UniversityFixture f;
        university_screen_page = 0;
        universities[0].november_history.rank[0] = 2;
        Script s;
        // A 100 ms hold on the November title, with a rank recorded, looks for the archive; its
        // absence brings a message that Space dismisses.
        s.hold_mouse(460, 115, 100).key(KEY_SPACE);
        run_screen(s);
        EXPECT_EQ(game_mode, MODE_SEASON);
        EXPECT_EQ(season_screen, SCREEN_NEWS);
    }
    {   // took part: the summary of last.dat, whose 戻る takes the click meant for a runner row
        UniversityFixture f;
        university_screen_page = 0;
        // Sets a rank entry for year 1's October ekiden and a month past October, then writes a
        // compact archive file for that race through the fixture.
        universities[0].october_history.rank[0] = 0;
        current_month = 12;   // after the October ekiden of year 1
        compact_archive = 1;
        write_fixture_record(archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_LAST, 0, {.year = 1});
        Script s;
        s.hold_mouse(160, 115, 100).click(900, 128).click(10, 20);
        run_screen(s);
        // The summary took its year, 1, from the archive.
        EXPECT_EQ(archive_year, 1);
        EXPECT_EQ(season_screen, SCREEN_NEWS);
        headless_reset();
        // The summary is drawn again on its own to check its title.
        draw_last_race_summary(0, RACE_OCTOBER_EKIDEN);
        EXPECT_TRUE(last_frame_has_text(u8"1年10月駅伝　U0 結果概要"));
    }
    {   // the right button opens the university's own records; on a qualifier nothing
        UniversityFixture f;
        university_screen_page = 0;
        Script s;
        // A right hold on the qualifier title at 610 opens nothing, so the next click lands on the
        // first runner row and opens the player screen.
        s.hold_mouse(610, 115, 100, PLAT_MOUSE_RIGHT).click(900, 128);
        run_with(s, [] { run_university_screen(); });
        EXPECT_EQ(season_screen, SCREEN_PLAYER);
        Script records;
        // A right hold on the title at 760 opens the records page, which takes the row click; (10,
        // 20) leaves it.
        records.hold_mouse(760, 115, 100, PLAT_MOUSE_RIGHT).click(900, 128).click(10, 20);
        run_screen(records);
        EXPECT_EQ(season_screen, SCREEN_NEWS);
        // Year 2 in the tenth section row (index 9) shows at y 410; y 440 lies past the last row.
        universities[0].new_year_section_records.year[9] = 2;
        headless_reset();
        draw_university_race_records(0, RACE_NEW_YEAR_EKIDEN);
        EXPECT_TRUE(last_frame_has_text(u8"正月駅伝　U0の大学記録"));
        EXPECT_EQ(at(150, 410), as_chars(u8" 2年"));
        EXPECT_EQ(at(200, 80), as_chars(u8"総合タイム 0年 100時間00分01秒"));
        EXPECT_EQ(at(450, 140), as_chars(u8"16時間39分00秒"));
        EXPECT_EQ(at(700, 140), "(1)");
        EXPECT_EQ(at(100, 440), "");   // ten rows
    }
}
