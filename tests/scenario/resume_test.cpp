// A season killed mid-turn, once right after a race archive was appended and once right after
// the spring turnover appended its graduates, then resumed from its autosave and played on:
// every race archive, the weather log and the graduates file end as an uninterrupted run leaves
// them, one record for each race held, turn played and graduate.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/save_file.h"
#include "core/weather_log.h"
#include "race/archive.h"
#include "support/holiday_league.h"
#include "support/saved_game.h"

namespace fs = std::filesystem;

namespace {

// Plays holiday turns until the date is the given one.
void play_to(int year, int month, int day) {
    play_until(year, month, day);
    ASSERT_EQ(today(), date_code(year, month, day));
}

long long size_of(const char* path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : (long long)size;
}

// Forks the game, lets it play on and kills it with SIGKILL as soon as written() holds; then
// starts as the program does and continues from the save, holding the given date.
void kill_when_then_resume(const std::function<bool()>& written, int year, int month, int day) {
    pid_t child = fork();
    if (child == 0) {
        play_to(9, 4, 5);
        _exit(0);
    }
    while (!written()) {
        ASSERT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the game ended before the write";
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    finish_interrupted_save();
    current_year = 0;
    ASSERT_EQ(load_game(), 1) << (last_frame_texts().empty() ? "" : last_frame_texts()[0]);
    ASSERT_EQ(today(), date_code(year, month, day)) << "the kill came after the next autosave";
    ASSERT_EQ(game_mode, MODE_ADVANCE_TURN);
    season_screen = SCREEN_HOLIDAY_STEP;   // the menu's continue, still in the holiday skip
}

struct holding {
    archive_id archive;
    int month, day;
};
const holding holdings[] = {
    {ARCHIVE_NEW_YEAR_EKIDEN, 1, DAY_EARLY},     {ARCHIVE_STUDENT_HALF, 3, DAY_EARLY},
    {ARCHIVE_NOVEMBER_QUALIFIER, 6, DAY_MIDDLE}, {ARCHIVE_OCTOBER_EKIDEN, 10, DAY_EARLY},
    {ARCHIVE_NEW_YEAR_QUALIFIER, 10, DAY_MIDDLE}, {ARCHIVE_NOVEMBER_EKIDEN, 11, DAY_EARLY},
};

// The files as an uninterrupted run from April 5 of year 1 leaves them before the current date:
// one weather record per turn in play order, one archive record per race, 400 graduates a spring.
void expect_files_of_an_uninterrupted_run() {
    FILE* f = fopen(WEATHER_LOG_PATH, "rb");
    ASSERT_NE(f, nullptr);
    int year = 1, month = 4, day = DAY_EARLY, turns = 0, springs = 0;
    int held[ARCHIVE_KINDS] = {};
    weather_log_entry e;
    while (date_code(year, month, day) < today()) {
        ASSERT_EQ(fread(&e, sizeof e, 1, f), 1u) << "record " << turns;
        ASSERT_EQ(date_code(e.year, e.month, e.day), date_code(year, month, day)) << "record " << turns;
        for (const holding& h : holdings) held[h.archive] += h.month == month && h.day == day;
        springs += month == 3 && day == DAY_LATE;
        turns++;
        day = day == DAY_LATE ? DAY_EARLY : day + 10;
        if (day == DAY_EARLY) month = month == 12 ? 1 : month + 1;
        if (day == DAY_EARLY && month == 1) year++;
    }
    EXPECT_EQ(fread(&e, sizeof e, 1, f), 0u) << "more weather records than turns";
    fclose(f);
    for (const archive_kind& kind : archive_kinds) {
        const int k = (int)(&kind - archive_kinds);
        char path[256];
        archive_path(path, sizeof path, kind, ARCHIVE_ALL);
        EXPECT_EQ(size_of(path), held[k] * archive_record_size(archive_rows(kind))) << kind.folder;
    }
    EXPECT_EQ(size_of("data/r/r.dat"), springs * 400LL * (long long)sizeof(runner_record));
}

TEST(Resume, AKilledTurnPlayedAgainLeavesEveryFileAsAnUninterruptedRun) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(3), 1);
    fs::create_directories("settei");

    // The autosave of September 15 holds September 25; the October ekiden is then appended.
    play_to(1, 9, DAY_LATE);
    char october[256];
    archive_path(october, sizeof october, archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_ALL);
    const long long one_race = archive_record_size(archive_rows(archive_kinds[ARCHIVE_OCTOBER_EKIDEN]));
    kill_when_then_resume([&] { return size_of(october) >= one_race; }, 1, 9, DAY_LATE);
    play_to(1, 11, DAY_EARLY);
    expect_files_of_an_uninterrupted_run();

    // The autosave of March 15 holds March 25, whose turnover appends 400 graduates.
    play_to(2, 3, DAY_LATE);
    const long long one_spring = 400LL * (long long)sizeof(runner_record);
    kill_when_then_resume([&] { return size_of("data/r/r.dat") >= one_spring; }, 2, 3, DAY_LATE);
    play_to(2, 5, DAY_EARLY);
    expect_files_of_an_uninterrupted_run();
    headless_set_draw_pixels(1);
}

std::string bytes_of(const char* path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// The logs and archives a later turn must not cut: the weather log, the graduates, every all.dat.
std::vector<std::string> logged_files() {
    std::vector<std::string> paths = {WEATHER_LOG_PATH, "data/r/r.dat"};
    for (const archive_kind& kind : archive_kinds) {
        char path[256];
        archive_path(path, sizeof path, kind, ARCHIVE_ALL);
        paths.push_back(path);
    }
    return paths;
}

// A save of year 2 whose year reads 1 holds races run after its date: it is refused, and the
// game plays on from where it stood without cutting a log. A genuine save of year 1 loads and
// plays its turns again.
TEST(Resume, ASaveDatedBeforeItsOwnRecordsIsRefusedAGenuineOlderSaveReRuns) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(3), 1);
    fs::create_directories("settei");
    play_to(1, 6, DAY_LATE);
    fs::copy("save", "older");
    play_to(2, 4, DAY_LATE);
    std::vector<std::string> before;
    for (const std::string& path : logged_files()) before.push_back(bytes_of(path.c_str()));

    {
        std::fstream f("save/save.dat", std::ios::in | std::ios::out | std::ios::binary);
        const int32_t year = 1;
        f.seekp(SAVED_CURRENT_YEAR_AT);
        f.write(reinterpret_cast<const char*>(&year), 4);
    }
    EXPECT_EQ(load_game(), 0);
    EXPECT_TRUE(last_frame_has_text(u8"save.datの読み込みに失敗"));
    ASSERT_EQ(today(), date_code(2, 4, DAY_LATE));
    game_mode = MODE_ADVANCE_TURN;
    advance_turn();
    const std::vector<std::string> paths = logged_files();
    for (size_t i = 0; i < paths.size(); ++i) {
        const std::string now = bytes_of(paths[i].c_str());
        const size_t appended = i == 0 ? sizeof(weather_log_entry) : 0;   // April 25's weather
        EXPECT_EQ(now.size(), before[i].size() + appended) << paths[i];
        EXPECT_TRUE(now.compare(0, before[i].size(), before[i]) == 0) << paths[i];
    }

    fs::copy("older", "save", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    ASSERT_EQ(load_game(), 1);
    ASSERT_EQ(today(), date_code(1, 6, DAY_LATE));
    game_mode = MODE_ADVANCE_TURN;
    advance_turn();
    const std::string weather = bytes_of(WEATHER_LOG_PATH);
    const size_t kept = 8 * sizeof(weather_log_entry);   // April 5 to June 15, then June 25 again
    EXPECT_EQ(weather.size(), kept + sizeof(weather_log_entry));
    EXPECT_TRUE(weather.compare(0, kept, before[0], 0, kept) == 0);
    headless_set_draw_pixels(1);
}

}  // namespace

namespace {

// Autosaves of year 2 with their date set back onto the race or turnover their turn has already
// run: each is refused, and nothing on disk changes; so is one whose turn flags say the race has
// run but was never entered, which no game writes. Each genuine autosave still loads.
struct set_back {
    int month;              // the autosave's, on the late third
    int to_month, to_day;   // its date set back to
    int32_t event_run;      // event_done set, event_prepared left at 0
};
const set_back set_backs[] = {
    {1, 1, DAY_EARLY, 0},     // the New Year ekiden
    {1, 1, DAY_EARLY, 1},
    {3, 3, DAY_EARLY, 0},     // the student half
    {4, 3, DAY_LATE, 0},      // the spring turnover
    {6, 6, DAY_MIDDLE, 0},    // the November qualifier
    {10, 10, DAY_MIDDLE, 0},  // the New Year qualifier
    {10, 10, DAY_MIDDLE, 1},
    {11, 11, DAY_MIDDLE, 0},  // the half meet
    {12, 11, DAY_LATE, 0},    // the 10000 m meet
};

void set_saved_int(int64_t at, int32_t value) {
    std::fstream f("save/save.dat", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(reinterpret_cast<const char*>(&value), sizeof value);
}

void set_saved_day(int month, int day, int32_t event_run, int32_t event_entered) {
    set_saved_int(SAVED_CURRENT_YEAR_AT + 4, month);
    set_saved_int(SAVED_CURRENT_YEAR_AT + 8, day);
    set_saved_int(SAVED_EVENT_DONE_AT, event_run);
    set_saved_int(SAVED_EVENT_DONE_AT + 4, event_entered);
}

void use_autosave(int month) {
    fs::copy("autosave" + std::to_string(month), "save",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

// Every runner entered in the race holds a time of it.
int entrants_without_a_time(race_history runner_record::*race) {
    int missing = 0;
    for (const runner_record& r : runners)
        missing += history_entry(r, r.*race) != -1 && (r.*race).time[r.grade - 1] == NO_TIME_D;
    return missing;
}

TEST(Resume, ASaveSetBackOntoARaceItHasRunIsRefused) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(3), 1);
    fs::create_directories("settei");
    for (const set_back& s : set_backs) {
        if (today() >= date_code(2, s.month, DAY_LATE)) continue;
        play_to(2, s.month, DAY_LATE);
        fs::copy("save", "autosave" + std::to_string(s.month));
    }
    std::vector<std::string> before;
    for (const std::string& path : logged_files()) before.push_back(bytes_of(path.c_str()));

    for (const set_back& s : set_backs) {
        use_autosave(s.month);
        set_saved_day(s.to_month, s.to_day, s.event_run, 0);
        EXPECT_EQ(load_game(), 0) << "set back from month " << s.month << ", event run " << s.event_run;
        EXPECT_TRUE(last_frame_has_text(u8"save.datの読み込みに失敗")) << s.month;
        use_autosave(s.month);
        EXPECT_EQ(load_game(), 1) << "the autosave of month " << s.month;
        EXPECT_EQ(today(), date_code(2, s.month, DAY_LATE));
    }
    const std::vector<std::string> paths = logged_files();
    for (size_t i = 0; i < paths.size(); ++i) EXPECT_EQ(bytes_of(paths[i].c_str()), before[i]) << paths[i];

    // A game quit on a race's turn after the race: it loads and plays the turn on, the race as run.
    const struct {
        int month, to_day;
        race_history runner_record::*race;
    } quits[] = {{1, DAY_EARLY, &runner_record::new_year_ekiden},
                 {10, DAY_MIDDLE, &runner_record::new_year_qualifier}};
    for (const auto& q : quits) {
        use_autosave(q.month);
        set_saved_day(q.month, q.to_day, 1, 1);
        ASSERT_EQ(load_game(), 1) << "quit in month " << q.month;
        game_mode = MODE_ADVANCE_TURN;
        advance_turn();
        EXPECT_EQ(today(), date_code(2, q.month, q.to_day + 10));
        EXPECT_EQ(entrants_without_a_time(q.race), 0) << "quit in month " << q.month;
    }
    headless_set_draw_pixels(1);
}

}  // namespace
