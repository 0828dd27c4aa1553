// The ekiden race functions end to end on small courses: a golden race of each ekiden that
// repeats byte for byte, the checks made before a race changes anything, a team short of a
// runner, the holiday skip and the progress screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/state.h"
#include "race/archive.h"
#include "race/archive_reader.h"
#include "race/ekiden_race.h"
#include "race/events.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"
#include "support/race_world.h"

namespace {

// This is 64-bit FNV-1a: each byte is XORed in, then the value is multiplied by the FNV prime. It
// wraps modulo 2^64 through unsigned arithmetic. It reduces a multi-megabyte archive or summary to
// one number that can be pinned below.
uint64_t fnv1a(const std::string& bytes) {
    uint64_t h = 14695981039346656037ULL;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ULL;
    return h;
}

// The file is read in binary so the bytes compare exactly. If the file cannot be opened the result
// is empty, and the size assertion on the archive then fails.
std::string read_all(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The universities as the race ranked them: by final place, then those without one in index
// order (the live view shown after the race reuses university_order for its own frames).
struct final_order {
    int at[UNIVERSITY_COUNT] = {};
    // The pointer to member selects which event's history to rank by, so one type serves all three
    // ekidens.
    explicit final_order(event_history university_record::*history) {
        int n = 0;
        // For each place from 0 to 39, every university is scanned, and those holding that place
        // are appended in index order.
        for (int place = 0; place < UNIVERSITY_COUNT; ++place)
            for (int u = 0; u < UNIVERSITY_COUNT; ++u)
                if ((universities[u].*history).rank[0] == place) at[n++] = u;
        // Universities with a negative rank[0] did not finish, and they fill the tail in index
        // order.
        for (int u = 0; u < UNIVERSITY_COUNT; ++u)
            if ((universities[u].*history).rank[0] < 0) at[n++] = u;
    }
    int operator[](int i) const { return at[i]; }
};

// Six sections of 30 steps: a climb, a descent and flat road; ten teams of six.
struct EkidenFixture {
    TempDir dir;
    // The default seed of 11 is the one the pinned hashes in the golden test were taken with.
    explicit EkidenFixture(uint64_t seed = 11) {
        headless_reset();
        headless_seed_random(seed);
        use_game_fonts();
        make_race_world(3);
        current_year = 1;
        enter_teams(october_ekiden_event, 10, 6);
        write_course("ekiden10", 6, 30);
        // These are fame values for places 0 to 9, one per line, matching the ten teams entered.
        dir.write("data/meisei/ekiden10.txt", "150\n110\n85\n65\n50\n40\n35\n30\n25\n20\n");
        // The archive folder must exist before the race. Removing it is one of the failures the
        // pre-race check test provokes.
        std::filesystem::create_directories(dir.dir / "data/kako/ekiden10");
    }
    // kukansuu.txt holds the section count. Each section then gets a file, 01.txt upward, with one
    // elevation change per step.
    void write_course(const char* folder, int sections, int steps) {
        dir.write(std::string("data/kukansuu/") + folder + "/kukansuu.txt", std::to_string(sections) + "\n");
        for (int n = 1; n <= sections; ++n) {
            std::string text;
            for (int w = 0; w < steps; ++w)
                text += n == 2 ? "0.03\n" : n == 3 ? "-0.03\n" : (w % 5 ? "0.002\n" : "-0.004\n");
            char name[80];
            snprintf(name, sizeof name, "data/hyoukousa/%s/%02d.txt", folder, n);
            dir.write(name, text);
        }
    }
    // Builds one line per university in final order and one per runner entered in the event. Times
    // are printed to six decimals, so any drift in the models changes the text and therefore its
    // hash.
    static std::string summary(const road_event& e) {
        std::string out;
        char line[160];
        const final_order ranked(e.team_history);
        for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
            const university_record& u = universities[ranked[i]];
            snprintf(line, sizeof line, "%d %s %.6f rank %d fame %d\n", i, u.name, u.team_time,
                     (u.*e.team_history).rank[0], u.fame);
            out += line;
        }
        for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
            const runner_record& r = runners[slot];
            const race_history& h = r.*e.history;
            // A negative entry means the runner has no section in this event, so the runner is
            // left out.
            if (history_entry(r, h) < 0) continue;
            snprintf(line, sizeof line, "%d s%d p%d %.6f f%d\n", slot, history_entry(r, h), history_place(r, h),
                     history_time(r, h), r.fatigue);
            out += line;
        }
        return out;
    }
    // The New Year ekiden of the next January: twenty teams of ten on ten sections of 20 steps.
    void new_year_field() {
        // Clearing in_october means the in_october values checked after the race come only from
        // the New Year result.
        for (int u = 0; u < UNIVERSITY_COUNT; ++u) universities[u].in_october = 0;
        enter_teams(new_year_ekiden_event, 20, 10);
        // Clears the October entries made by the constructor, leaving runners entered only in this
        // event.
        for (runner_record& r : runners) clear_history(r.october_ekiden);
        write_course("ekiden01", 10, 20);
        dir.write("data/meisei/ekiden01.txt", "300\n230\n180\n140\n110\n90\n75\n60\n");
        std::filesystem::create_directories(dir.dir / "data/kako/ekiden01");
        // Year 2, month 1 is the January after the first year's October.
        current_year = 2;
        current_month = 1;
    }
    // The November ekiden: fifteen teams of eight on eight sections of 20 steps.
    void november_field() {
        for (runner_record& r : runners) clear_history(r.october_ekiden);
        enter_teams(november_ekiden_event, 15, 8);
        write_course("ekiden11", 8, 20);
        dir.write("data/meisei/ekiden11.txt", "200\n150\n115\n90\n70\n55\n45\n40\n");
        std::filesystem::create_directories(dir.dir / "data/kako/ekiden11");
        current_month = 11;
    }
};

}  // namespace

// Each ekiden run twice from the same draws gives the same results and archive bytes.
TEST(EkidenRace, GoldenRaceRepeatsByteForByte) {
    // field reshapes a fresh fixture for the event, and run is the race function under test. The
    // three numbers pin the expected last.dat size and the two hashes.
    struct golden_case {
        const road_event& event;
        void (*field)(EkidenFixture&);
        void (*run)();
        size_t archive_bytes;
        uint64_t summary_hash, archive_hash;
    };
    const golden_case cases[] = {
        {october_ekiden_event, [](EkidenFixture&) {}, run_october_ekiden, 5561940u, 0xaaee3f912e0e6cf7ULL,
         0x5a5f4897c920244eULL},
        {new_year_ekiden_event, [](EkidenFixture& f) { f.new_year_field(); }, run_new_year_ekiden, 13096180u,
         0x110c77d447cdd766ULL, 0x4a65cfb0894c9340ULL},
        {november_ekiden_event, [](EkidenFixture& f) { f.november_field(); }, run_november_ekiden, 8790900u,
         0x18ecd4cca4199fc3ULL, 0xf843f1f05f90e961ULL},
    };
    for (const golden_case& c : cases) {
        std::string first_summary, first_last, first_all;
        const std::string folder = std::string("data/kako/") + c.event.folder;
        // Each run builds a new fixture with the same default seed, so both runs start from the
        // same state and the same draws.
        for (int run = 0; run < 2; ++run) {
            EkidenFixture f;
            c.field(f);
            c.run();
            ASSERT_EQ(event_done, 1) << c.event.folder;
            const std::string summary = EkidenFixture::summary(c.event);
            const std::string last = read_all(f.dir.dir / folder / "last.dat");
            const std::string all = read_all(f.dir.dir / folder / "all.dat");
            ASSERT_EQ(last.size(), c.archive_bytes) << c.event.folder;
            // After the first race in a fresh folder, last.dat and all.dat hold the same single
            // record.
            EXPECT_EQ(last, all) << c.event.folder;
            if (run == 0) {
                first_summary = summary;
                first_last = last;
                first_all = all;
            } else {
                EXPECT_EQ(summary, first_summary) << c.event.folder;
                // EXPECT_TRUE is used instead of EXPECT_EQ so a mismatch does not print megabytes
                // of archive bytes.
                EXPECT_TRUE(last == first_last) << c.event.folder;
                EXPECT_TRUE(all == first_all) << c.event.folder;
            }
        }
        // Pinned: any change to the step, pack or result models shows here first.
        EXPECT_EQ(fnv1a(first_summary), c.summary_hash) << c.event.folder << "\n" << first_summary;
        EXPECT_EQ(fnv1a(first_all), c.archive_hash) << c.event.folder;
    }
}

TEST(EkidenRace, ResultsOfTheRace) {
    EkidenFixture f;
    run_october_ekiden();
    ASSERT_EQ(event_done, 1);
    const final_order ranked(&university_record::october_history);
    // Ten finishers by time, then the others in index order with no time.
    for (int i = 0; i < 10; ++i) {
        const university_record& u = universities[ranked[i]];
        EXPECT_EQ(u.in_october, 1);
        EXPECT_EQ(u.october_history.rank[0], i);
        // The bound is 40 per step over 6 sections × 30 steps, which is 7200.
        EXPECT_LT(u.team_time, 6 * 30 * 40.0);
        EXPECT_EQ(u.october_appearances, 1);
        EXPECT_EQ(u.october_best_rank, i);
        if (i > 0) {
            EXPECT_LE(universities[ranked[i - 1]].team_time, u.team_time);
        }
    }
    for (int i = 10; i < UNIVERSITY_COUNT; ++i) {
        // Universities 10 to 39 were not entered, so final_order appends them in index order and
        // ranked[i] equals i.
        EXPECT_EQ(ranked[i], i);
        EXPECT_EQ(universities[i].october_history.rank[0], -1);
        EXPECT_EQ(universities[i].october_history.team_time[0], NO_TIME_D);
    }
    EXPECT_EQ(universities[ranked[0]].october_wins, 1);
    // Section places 0..9 in each section; the team time is the sum of its sections.
    for (int u = 0; u < 10; ++u) {
        double sum = 0;
        for (int s = 0; s < 6; ++s) {
            // The tests take runner u + 40 × s to be university u's runner in section s, as built
            // by make_race_world.
            const runner_record& r = runners[u + 40 * s];
            sum += history_time(r, r.october_ekiden);
            EXPECT_GE(history_place(r, r.october_ekiden), 0);
            EXPECT_LT(history_place(r, r.october_ekiden), 10);
            // The team's stored split at step 7 of section s must equal the runner's own split for
            // his current grade.
            EXPECT_EQ(universities[u].segment_times[s][7], r.split_times[r.grade - 1][7]);
        }
        EXPECT_NEAR(sum, universities[u].team_time, 1e-6);
    }
    // Fame of the places and the section prizes.
    int prizes[UNIVERSITY_COUNT] = {};
    for (int s = 0; s < 6; ++s)
        for (int u = 0; u < 10; ++u) {
            const runner_record& r = runners[u + 40 * s];
            if (history_place(r, r.october_ekiden) == 0) prizes[u]++;
        }
    // Fame grows from its starting value of 50 + u. For example, university 2 finishing third with
    // one section win ends on 50 + 2 + 85 + 30 = 167.
    const int place_fame[10] = {150, 110, 85, 65, 50, 40, 35, 30, 25, 20};
    for (int i = 0; i < 10; ++i) {
        const int u = ranked[i];
        EXPECT_EQ(universities[u].fame, 50 + u + place_fame[i] + 30 * prizes[u]) << u;
    }
    // University 20 did not race, so it keeps its starting fame of 50 + 20.
    EXPECT_EQ(universities[20].fame, 70);
}

TEST(EkidenRace, FatigueOnlyForRunnersOfTheCourse) {
    EkidenFixture f;
    // runners[40] runs section 1 for university 0 and must gain exactly 25 fatigue. runners[500]
    // has no entry and must gain none.
    const int ran = runners[40].fatigue;
    const int idle = runners[500].fatigue;
    runners[0].october_ekiden.entry[runners[0].grade - 1] = 7;   // a section the course lacks
    // runners[0]'s fatigue is read after his entry moves to section index 7. The six-section
    // course has no such section, so he must not be charged either.
    const int beyond = runners[0].fatigue;
    run_october_ekiden();
    ASSERT_EQ(event_done, 1);
    EXPECT_EQ(runners[40].fatigue, ran + 25);
    EXPECT_EQ(runners[500].fatigue, idle);
    EXPECT_EQ(runners[0].fatigue, beyond);
}

TEST(EkidenRace, ATeamShortOfARunnerDoesNotFinish) {
    EkidenFixture f;
    // Removing university 3's section 2 runner leaves that team one short.
    runner_record& missing = runners[3 + 40 * 2];
    missing.october_ekiden.entry[missing.grade - 1] = -1;
    run_october_ekiden();
    ASSERT_EQ(event_done, 1);
    const final_order ranked(&university_record::october_history);
    // The team short of a runner still gets rank 9, after the nine teams that finished, but it has
    // no time and no splits for the section it could not run.
    EXPECT_EQ(ranked[9], 3);
    EXPECT_EQ(universities[3].october_history.rank[0], 9);
    EXPECT_EQ(universities[3].october_history.team_time[0], NO_TIME_D);
    for (int w = 0; w < 30; ++w) EXPECT_EQ(universities[3].segment_times[2][w], NO_TIME_D);
}

TEST(EkidenRace, ChecksBeforeTheRaceChangeNothing) {
    struct check_case {
        const char* name;
        void (*spoil)(EkidenFixture&);
        const char* message;
    };
    // Each case spoils one input that the race needs and names the error message it should show.
    const check_case cases[] = {
        {"no fame file", [](EkidenFixture& f) { std::filesystem::remove(f.dir.dir / "data/meisei/ekiden10.txt"); },
         "ekiden10.txtの読み込みに失敗"},
        {"five sections", [](EkidenFixture& f) { f.dir.write("data/kukansuu/ekiden10/kukansuu.txt", "5\n"); },
         "kukansuu.txtの読み込みに失敗"},
        {"no section file", [](EkidenFixture& f) { std::filesystem::remove(f.dir.dir / "data/hyoukousa/ekiden10/04.txt"); },
         "/hyoukousa/ekiden10/04.txtの読み込みに失敗"},
        {"no archive folder", [](EkidenFixture& f) { std::filesystem::remove_all(f.dir.dir / "data/kako/ekiden10"); },
         "data/kako/ekiden10/last.datの書き込みに失敗"},
        {"more entrants than rows", [](EkidenFixture&) { runners[1000].october_ekiden.entry[runners[1000].grade - 1] = 0; },
         "data/kako/ekiden10/last.datの書き込みに失敗"},
    };
    for (const check_case& c : cases) {
        EkidenFixture f;
        c.spoil(f);
        // Sentinel values are set after the spoil. Any write to results, fame or record flags
        // before the failing check would then show.
        universities[0].team_time = 123;
        universities[0].fame = 77;
        new_section_record_flags[2] = 1;
        // The mode is set to MODE_ADVANCE_TURN so that the switch to MODE_QUIT on failure can be
        // seen.
        game_mode = MODE_ADVANCE_TURN;
        run_october_ekiden();
        EXPECT_EQ(game_mode, MODE_QUIT) << c.name;
        EXPECT_EQ(event_done, 0) << c.name;
        EXPECT_EQ(universities[0].team_time, 123) << c.name;
        EXPECT_EQ(universities[0].fame, 77) << c.name;
        EXPECT_EQ(new_section_record_flags[2], 1) << c.name;
        // Rank stays -1, so no result was stored either.
        EXPECT_EQ(universities[0].october_history.rank[0], -1) << c.name;
        EXPECT_TRUE(last_frame_has_text(c.message)) << c.name;
    }
}

TEST(EkidenRace, SecondCallInTheTurnDoesNotSimulateAgain) {
    EkidenFixture f;
    run_october_ekiden();
    const double time = universities[0].team_time;
    const int fame = universities[0].fame;
    // event_done is still 1 from the first call, so this call must return without simulating. The
    // archive then still holds exactly one record.
    run_october_ekiden();
    EXPECT_EQ(universities[0].team_time, time);
    EXPECT_EQ(universities[0].fame, fame);
    EXPECT_EQ(archive_record_count(archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_ALL), 1);
}

TEST(EkidenRace, ProgressScreenIsThrottledAndShowsTheHoliday) {
    EkidenFixture f;
    // With the holiday on, only the progress screen is drawn. Its text takes the end date from
    // holiday_until_year and holiday_until_month.
    holiday_active = 1;
    holiday_until_year = 2;
    holiday_until_month = 3;
    run_october_ekiden();
    ASSERT_EQ(event_done, 1);
    // 180 steps on a clock that only flips move: drawn once, not once a step.
    EXPECT_LE(headless_flip_count(), 3);
    EXPECT_TRUE(last_frame_has_text(u8"1区の走路を準備中です…  0"));
    EXPECT_TRUE(last_frame_has_text(u8"2年3月までルンルン休暇中(ESCキーで中断)"));
    EXPECT_TRUE(last_frame_has_text(u8"現在1年10月"));
}

TEST(EkidenRace, EscEndsTheHolidayAndTheRaceGoesOn) {
    EkidenFixture f;
    holiday_active = 1;
    // Esc is held from 0 ms for 100 ms, while the progress screen is up.
    headless_tap_key(0, KEY_ESCAPE, 100);
    headless_tap_key(500, KEY_RETURN);   // the key the message waits for
    headless_tap_key(1500, KEY_RETURN);  // the race is shown: Enter, and Enter to confirm, leave it
    headless_tap_key(2000, KEY_RETURN);
    run_october_ekiden();
    EXPECT_EQ(holiday_active, 0);
    EXPECT_EQ(event_done, 1);
    // The mode stays at advancing the turn, showing that the race was shown and left the normal
    // way rather than quit.
    EXPECT_EQ(game_mode, MODE_ADVANCE_TURN);
}

TEST(EkidenRace, ClosingWindowStopsTheRace) {
    EkidenFixture f;
    // Closing the window at 0 ms stops the race before any result is stored. The record count is
    // -1 rather than a count of records.
    headless_end_program(0);
    run_october_ekiden();
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(event_done, 0);
    EXPECT_EQ(archive_record_count(archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_ALL), -1);
}

TEST(EkidenRace, NewYearSeedsTheOctoberFieldAndDrawsTargets) {
    EkidenFixture f;
    f.new_year_field();
    run_new_year_ekiden();
    ASSERT_EQ(event_done, 1);
    const final_order ranked(&university_record::new_year_history);
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        const university_record& u = universities[ranked[i]];
        EXPECT_EQ(u.new_year_seed, i < 10 ? 1 : 0) << i;
        EXPECT_EQ(u.in_october, i < 10 ? 1 : 0) << i;
        // Targets follow the New Year places. The winner aims for 0, and teams outside the top ten
        // aim for 9.
        if (i == 0) {
            EXPECT_EQ(u.target_rank, 0);
        }
        if (i >= 10) {
            EXPECT_EQ(u.target_rank, 9);
        }
        // Places 1 to 9 aim between i - 5, floored at 0, and i - 1. For example, place 3 aims for
        // 0 to 2, and place 7 aims for 2 to 6.
        if (i > 0 && i < 10) {
            EXPECT_LE(u.target_rank, i - 1);
            EXPECT_GE(u.target_rank, i - 5 < 0 ? 0 : i - 5);
        }
        // Twenty teams finish and get places 0 to 19, while the rest keep -1.
        EXPECT_EQ(u.new_year_history.rank[0], i < 20 ? i : -1);
    }
    EXPECT_EQ(runners[0].fatigue >= 35, true);
}

TEST(EkidenRace, RecordsOfTheFirstRaceAndTheirSplitsAYearLater) {
    EkidenFixture f;
    headless_tap_key(500, KEY_RETURN);   // the first race is left with Enter and Enter
    headless_tap_key(1000, KEY_RETURN);
    run_october_ekiden();
    ASSERT_EQ(event_done, 1);
    const final_order ranked(&university_record::october_history);
    // The first race in an empty folder sets the course record and every section record. The
    // record keeps the team time cut to an int.
    EXPECT_EQ(new_course_record_flag, 1);
    const university_record& winner = universities[ranked[0]];
    EXPECT_EQ(course_record_october.time, (int)winner.team_time);
    EXPECT_STREQ(course_record_october.university_name, winner.name);
    double winner_splits[6][30];
    for (int s = 0; s < 6; ++s) {
        EXPECT_EQ(new_section_record_flags[s], 1) << s;
        for (int u = 0; u < 10; ++u) {
            const runner_record& r = runners[u + 40 * s];
            // Only the section winner, at place 0, is compared, and that runner's splits are kept
            // for the next year's race.
            if (history_place(r, r.october_ekiden) != 0) continue;
            EXPECT_EQ(section_top10_october.time[s][0], (int)history_time(r, r.october_ekiden));
            EXPECT_STREQ(section_top10_october.runner_name[s][0], r.name);
            for (int w = 0; w < 30; ++w) winner_splits[s][w] = r.split_times[r.grade - 1][w];
        }
    }
    archive_trailer trailer;
    // The first record of the all-archive ends with a trailer holding the flags. Index 6 lies past
    // the six sections and stays 0.
    ASSERT_EQ(read_archive_trailer(archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_ALL, 0, &trailer), 1);
    EXPECT_EQ(trailer.new_course_record_flag, 1);
    EXPECT_EQ(trailer.new_section_record_flags[5], 1);
    EXPECT_EQ(trailer.new_section_record_flags[6], 0);

    // A year later the live view compares with the holders of the first race.
    event_done = 0;
    current_year = 2;
    run_october_ekiden();
    ASSERT_EQ(event_done, 1);
    EXPECT_EQ(archive_record_count(archive_kinds[ARCHIVE_OCTOBER_EKIDEN], ARCHIVE_ALL), 2);
    for (int s = 0; s < 6; ++s) {
        // The record splits are now loaded from the year-1 record holders, so they match the
        // winners' splits saved above.
        EXPECT_EQ(section_record_split_years[s], 1) << s;
        for (int w = 0; w < 30; ++w) EXPECT_EQ(section_record_splits[s][w], winner_splits[s][w]) << s;
    }
    EXPECT_EQ(course_record_split_year, 1);
}

TEST(EkidenRace, NovemberSeedsTheFirstEightAndLeavesTargets) {
    EkidenFixture f;
    f.november_field();
    // Presetting target_rank to 4 shows that the November race leaves targets alone.
    for (university_record& u : universities) u.target_rank = 4;
    run_november_ekiden();
    ASSERT_EQ(event_done, 1);
    const final_order ranked(&university_record::november_history);
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        const university_record& u = universities[ranked[i]];
        // The first eight places are seeded. All fifteen teams get places 0 to 14, and the rest
        // keep -1.
        EXPECT_EQ(u.november_seed, i < 8 ? 1 : 0) << i;
        EXPECT_EQ(u.target_rank, 4) << i;
        EXPECT_EQ(u.november_history.rank[0], i < 15 ? i : -1) << i;
    }
    EXPECT_EQ(runners[40].fatigue >= 25, true);
    // The size equals the golden November size, since a single race writes one record to all.dat.
    EXPECT_EQ(std::filesystem::file_size(f.dir.dir / "data/kako/ekiden11/all.dat"), 8790900u);
}
