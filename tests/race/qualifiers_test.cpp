// The November qualifier (sums of eight track times), the New Year qualifier (ten leading
// runners summed step by step) and the student half: results, passing, the team that cannot
// finish, archives and the result screens.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/record_ranges.h"
#include "core/state.h"
#include "plat.h"
#include "race/meets.h"
#include "race/qualifiers.h"
#include "race/road_race.h"
#include "support/game_fonts.h"
#include "support/headless_script.h"
#include "support/race_world.h"

namespace {

// Turns a char8_t literal into a std::string so it can be compared with the text the headless
// frame recorded.
std::string u8s(const char8_t* s) { return as_chars(s); }

// Shared setup: resets the headless platform, seeds its random draws with the given seed and
// builds the race world from that same seed, so two worlds with one seed run identical races.
struct QualifierWorld {
    // Data files the tests need are written through this member under relative "data/..." paths.
    TempDir dir;
    explicit QualifierWorld(uint64_t seed = 9) {
        headless_reset();
        headless_seed_random(seed);
        use_game_fonts();
        make_race_world(seed);
        // Every best and recent time is cleared, so each time run becomes a personal best and can
        // enter the all-time top-10 lists; the screen and record checks below rely on this.
        for (runner_record& r : runners) {
            r.best_5000 = r.best_10000 = r.best_half = NO_RECORD;
            r.recent_10000 = r.recent_half = NO_RECORD;
        }
        player_university = 0;
        // With holiday_active set the races run with no result screens to wait on; the screen
        // tests clear it before scripting keys.
        holiday_active = 1;
        result_view_mode = 0;
    }
    // Uses the error_code overload so a missing archive gives -1 and fails the size check instead
    // of throwing.
    static long long file_size(const char* path) {
        std::error_code ec;
        const auto n = std::filesystem::file_size(path, ec);
        return ec ? -1 : (long long)n;
    }
};

// ---- November qualifier ---------------------------------------------------------------------

// Universities 0 .. 31 take part with eight runners each (slots u + 40k); 32 .. 39 are seeded.
struct NovemberWorld : QualifierWorld {
    // The archive folder is created up front; the archive test removes it to show that the run
    // commits nothing when the archive cannot be written.
    NovemberWorld() {
        current_month = 6;
        current_day = 15;
        for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
            universities[u].in_november_qualifier = u < 32;
            universities[u].november_seed = u >= 32;
            universities[u].in_november = 0;
        }
        // Runners of university u sit in slots u, u + 40, ..., u + 280.
        for (int u = 0; u < 32; ++u)
            for (int k = 0; k < NOVEMBER_QUALIFIER_RUNNERS; ++k) enter(u + 40 * k);
        std::filesystem::create_directories("data/kako/yosen11");
    }
    // A history entry of 0 marks the runner as entered; the tests write -1 to withdraw one.
    static void enter(int slot) { set_history_entry(runners[slot], runners[slot].november_qualifier, 0); }
    static double runner_time(int slot) { return history_time(runners[slot], runners[slot].november_qualifier); }
    // rank[0] is the newest entry; it stays -1 for universities that did not run, such as the
    // seeds.
    static int rank_of(int u) { return universities[u].november_qualifier_history.rank[0]; }
};

TEST(NovemberQualifier, EightTimesSummedTheFirstSevenAndTheSeedsPass) {
    NovemberWorld w;
    // Slot 399 belongs to university 39, a seed, so its fatigue must not move.
    const int fatigue = runners[0].fatigue, idle_fatigue = runners[399].fatigue;
    run_november_qualifier();
    ASSERT_EQ(event_done, 1);
    EXPECT_EQ(runners[399].fatigue, idle_fatigue);   // not entered
    for (int u = 0; u < 32; ++u) {
        double sum = 0;
        // The team time must be the exact sum of the eight history times, so both sides must add
        // them in the same order.
        for (int k = 0; k < 8; ++k) sum += NovemberWorld::runner_time(u + 40 * k);
        EXPECT_DOUBLE_EQ(universities[u].november_qualifier_history.team_time[0], sum);
    }
    int passing = 0;
    // The first 32 places of university_order are the entrants in rank order, and only places 0 to
    // 6 pass.
    for (int p = 0; p < 32; ++p) {
        const int u = university_order[p];
        EXPECT_EQ(NovemberWorld::rank_of(u), p);
        EXPECT_EQ(universities[u].in_november, p < 7 ? 1 : 0);
        if (p > 0) {
            EXPECT_LE(universities[university_order[p - 1]].team_time, universities[u].team_time);
        }
        passing += universities[u].in_november;
    }
    // Seeds keep no rank or team time, but they still hold their place in November.
    for (int u = 32; u < 40; ++u) {
        EXPECT_EQ(NovemberWorld::rank_of(u), -1);
        EXPECT_EQ(universities[u].november_qualifier_history.team_time[0], NO_TIME_D);
        EXPECT_EQ(universities[u].in_november, 1);
    }
    EXPECT_EQ(passing, 7);
    // Each entrant gains 20 fatigue from the race.
    EXPECT_EQ(runners[0].fatigue, fatigue + 20);
    // all.dat did not exist before, so after the first run both archives hold the same rows and
    // have the same size.
    EXPECT_EQ(QualifierWorld::file_size("data/kako/yosen11/last.dat"), 16109876);
    EXPECT_EQ(QualifierWorld::file_size("data/kako/yosen11/all.dat"), 16109876);
    // The 10000 m records of the qualifier's entrants.
    EXPECT_EQ(all_time_top10_10000m.time[0], (int)NovemberWorld::runner_time(runner_order[0]));
    EXPECT_EQ(runners[runner_order[0]].recent_10000, (int)NovemberWorld::runner_time(runner_order[0]));
}

// Each time is the pace model's time over 10000 m slowed by the summed slow-downs: T x (1 + u)
// with T = a x 10000 x 10000 + b x 10000 and u = condition + fatigue + injury + wind + heat,
// added in turn.
TEST(NovemberQualifier, InjuredTimesAddTheSlowDownTermByTerm) {
    NovemberWorld w;
    // These slots are four runners of university 0; the static_assert keeps the slot list the same
    // length as SLOWED_RUNNERS.
    const int slots[] = {0, 40, 80, 120};
    static_assert(std::size(slots) == std::size(SLOWED_RUNNERS));
    for (size_t i = 0; i < std::size(slots); ++i) slow_down_runner(runners[slots[i]], SLOWED_RUNNERS[i]);
    run_november_qualifier();
    ASSERT_EQ(event_done, 1);
    // For example, a wind resistance of 60 gives 40 x 0.00015 + 0.005 = 0.011.
    const double wind = (100 - SLOWED_WIND_RESISTANCE) * 0.00015 + 0.005;
    const double heat = (100 - SLOWED_HEAT_RESISTANCE) * 0.0003 + 0.015;
    for (size_t i = 0; i < std::size(slots); ++i) {
        const runner_record& r = runners[slots[i]];
        const int c = SLOWED_RUNNERS[i].condition, f = SLOWED_RUNNERS[i].fatigue;
        const double t = r.pace_quadratic * 10000 * 10000 + r.pace_linear * 10000;
        // The 0.2 is the injury term. Condition 80 and fatigue 10 give 0.006 + 0.003 + 0.2 before
        // wind and heat are added; exact equality holds only if the engine adds the terms in this
        // same order.
        const double u = (100 - c) * 0.0003 + f * 0.0003 + 0.2 + wind + heat;
        EXPECT_EQ(NovemberWorld::runner_time(slots[i]), t * (1 + u)) << "condition " << c << ", fatigue " << f;
    }
}

TEST(NovemberQualifier, EqualTeamTimesGoToTheLowerIndex) {
    NovemberWorld w;
    for (int k = 0; k < 8; ++k) {
        // University 4's runners become copies of university 9's, relabelled to university 4, so
        // both teams run the same times.
        runners[4 + 40 * k] = runners[9 + 40 * k];
        runners[4 + 40 * k].university = 4;
    }
    run_november_qualifier();
    ASSERT_EQ(universities[4].team_time, universities[9].team_time);
    // On equal sums the lower index ranks directly ahead of the higher one.
    EXPECT_EQ(NovemberWorld::rank_of(4) + 1, NovemberWorld::rank_of(9));
}

TEST(NovemberQualifier, ATeamShortOfEightDoesNotFinish) {
    NovemberWorld w;
    // Withdrawing the eighth runner leaves university 2 with seven entrants.
    set_history_entry(runners[2 + 40 * 7], runners[2 + 40 * 7].november_qualifier, -1);
    run_november_qualifier();
    ASSERT_EQ(event_done, 1);
    // Its seven times would be the smallest sum of all; it follows the 31 finishers instead.
    EXPECT_EQ(NovemberWorld::rank_of(2), 31);
    EXPECT_EQ(universities[2].november_qualifier_history.team_time[0], NO_TIME_D);
    EXPECT_EQ(universities[2].in_november, 0);
}

TEST(NovemberQualifier, ASeededPlayerKeepsItsPlace) {
    NovemberWorld w;
    // Slot 35 is a seed; being the player must not make it run or lose its place.
    player_university = 35;
    run_november_qualifier();
    EXPECT_EQ(universities[35].in_november, 1);
    EXPECT_EQ(NovemberWorld::rank_of(35), -1);
}

TEST(NovemberQualifier, AnArchiveThatCannotBeWrittenChangesNothing) {
    NovemberWorld w;
    // Without the folder the archive cannot be written. The run then quits without touching
    // fatigue, times or ranks.
    std::filesystem::remove_all("data/kako/yosen11");
    const int fatigue = runners[0].fatigue;
    run_november_qualifier();
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(event_done, 0);
    EXPECT_EQ(runners[0].fatigue, fatigue);
    EXPECT_EQ(NovemberWorld::runner_time(0), NO_TIME_D);
    EXPECT_EQ(universities[0].november_qualifier_history.rank[0], -1);
}

TEST(NovemberQualifierScreen, UniversitiesWithPassingMarksAndThePlayersRunners) {
    NovemberWorld w;
    // Screens are shown now; the single RETURN closes the result screen.
    holiday_active = 0;
    player_university = 3;
    Script s;
    s.key(KEY_RETURN);
    run_with(s, [] { run_november_qualifier(); });
    ASSERT_EQ(event_done, 1);
    EXPECT_EQ(last_frame_text_at(0, 30), u8s(u8"11月駅伝予選"));
    EXPECT_EQ(last_frame_text_at(350, 50), u8s(u8"11月駅伝予選結果表示（上位7校通過）"));
    // Pass marks sit at x 200 on rows 20 apart from y 80, and only the first seven rows carry one.
    EXPECT_EQ(last_frame_text_at(200, 80), u8s(u8"通過"));
    EXPECT_EQ(last_frame_text_at(200, 80 + 20 * 6), u8s(u8"通過"));
    EXPECT_EQ(last_frame_text_at(200, 80 + 20 * 7), "");
    EXPECT_EQ(last_frame_text_at(250, 80 + 20 * 31), u8s(u8"32位"));
    EXPECT_EQ(last_frame_text_at(250, 80 + 20 * 32), "");
    const university_record& winner = universities[university_order[0]];
    EXPECT_EQ(last_frame_text_at(300, 80), winner.name);
    // The team time is truncated to seconds; for example 3725 prints as 1時間02分05秒.
    const int t = (int)winner.team_time;
    char line[80];
    snprintf(line, sizeof line, "%d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
    EXPECT_EQ(last_frame_text_at(420, 80), line);

    Script down;
    // DOWN switches from the overall table to the player's university; RETURN then closes it.
    down.key(KEY_DOWN).key(KEY_RETURN);
    run_with(down, [] { run_november_qualifier(); });
    EXPECT_EQ(last_frame_text_at(100, 50), u8s(u8"あなたの大学　Univ03の選手の結果"));
    int row = 0;
    for (int k = 0; k < RUNNER_COUNT; ++k) {
        const int slot = runner_order[k];
        // Only runners of university 3 who were entered are listed, in overall finishing order, on
        // rows 24 apart.
        if (runners[slot].university != 3 || history_entry(runners[slot], runners[slot].november_qualifier) != 0)
            continue;
        // The place is the runner's overall place (k + 1), padded to four characters.
        snprintf(line, sizeof line, "%4d位", k + 1);
        EXPECT_EQ(last_frame_text_at(0, 80 + 24 * row), line);
        const int seconds = (int)NovemberWorld::runner_time(slot);
        snprintf(line, sizeof line, "%02d分%02d秒", seconds / 60, seconds % 60);
        EXPECT_EQ(last_frame_text_at(200, 80 + 24 * row), line);
        EXPECT_EQ(last_frame_text_at(280, 80 + 24 * row), u8s(u8"※PB"));
        ++row;
    }
    // All eight of university 3's entrants must be listed.
    EXPECT_EQ(row, 8);
    EXPECT_EQ(last_frame_text_at(100, 751), u8s(u8"↑↓で全体表示とあなたの大学の結果表示を切替"));
}

// ---- the engine's sums of leading runners -----------------------------------------------------

TEST(LeadingRunners, OnlyTheTenLeadingRunnersOfAStepCount) {
    QualifierWorld w;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        // Only university 0 takes part. Its team time starts at zero and its first three segment
        // times start empty.
        universities[u].in_new_year_qualifier = u == 0;
        universities[u].team_time = 0;
        for (int step = 0; step < 3; ++step) universities[u].segment_times[0][step] = NO_TIME_D;
    }
    for (runner_record& r : runners) r.race_running = 0;
    // Twelve runners of university 0, slots 0, 40, ... 440; step time 10 + k.
    for (int k = 0; k < 12; ++k) {
        runners[40 * k].race_running = 1;
        runners[40 * k].step_time = 10 + k;
    }
    int i = 0;
    for (int k = 0; k < 12; ++k) race_order[i++] = 40 * k;
    for (int slot = 0; slot < RUNNER_COUNT; ++slot)
        if (slot % 40 != 0 || slot >= 480) race_order[i++] = slot;
    sum_leading_runners(new_year_qualifier_event, 0, 0);
    // With step times 10 to 19 the sum is 145.
    const double first_ten = 10 * 10 + 45;   // 10 + 11 + ... + 19
    EXPECT_DOUBLE_EQ(universities[0].segment_times[0][0], first_ten);
    EXPECT_DOUBLE_EQ(universities[0].team_time, first_ten);

    // The twelfth moves to the front: from this step on he counts and the tenth drops out.
    for (int k = 11; k > 0; --k) race_order[k] = race_order[k - 1];
    race_order[0] = 440;
    sum_leading_runners(new_year_qualifier_event, 0, 1);
    const double second = 21 + (10 + 11 + 12 + 13 + 14 + 15 + 16 + 17 + 18);
    EXPECT_DOUBLE_EQ(universities[0].segment_times[0][1], second);
    EXPECT_DOUBLE_EQ(universities[0].team_time, first_ten + second);
    EXPECT_EQ(universities[1].team_time, 0);   // not taking part

    // Fewer than ten on the road: they add up, the step keeps no segment time.
    for (int k = 2; k < 12; ++k) runners[40 * k].race_running = 0;
    universities[0].team_time = 0;
    sum_leading_runners(new_year_qualifier_event, 0, 2);
    EXPECT_DOUBLE_EQ(universities[0].team_time, 10 + 11);
    EXPECT_EQ(universities[0].segment_times[0][2], NO_TIME_D);
}

// ---- New Year qualifier -------------------------------------------------------------------------

constexpr int COURSE_STEPS = 40;

void write_half_course(const TempDir& dir, const char* folder) {
    // Writes a one-line file of "1" and forty per-step values for the folder: -0.02 on every
    // fourth step starting at 0, 0.01 otherwise, so the steps sum to 0.1.
    dir.write(std::string("data/kukansuu/") + folder + "/kukansuu.txt", "1\n");
    std::string text;
    for (int w = 0; w < COURSE_STEPS; ++w) text += w % 4 ? "0.01\n" : "-0.02\n";
    dir.write(std::string("data/hyoukousa/") + folder + "/01.txt", text);
    // The archive folder must exist, or the race cannot store its results.
    std::filesystem::create_directories(std::string("data/kako/") + folder);
}

// Universities 0 .. 29 run with twelve runners each (slots u + 40k); 30 .. 39 are seeded.
struct NewYearWorld : QualifierWorld {
    NewYearWorld() {
        // Universities 0 to 29 enter twelve runners each at slots u + 40k; 30 to 39 are seeds.
        current_month = 10;
        current_day = 15;
        write_half_course(dir, "yosen01");
        for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
            universities[u].in_new_year_qualifier = u < 30;
            universities[u].new_year_seed = u >= 30;
            universities[u].in_new_year = 0;
        }
        for (int u = 0; u < 30; ++u)
            for (int k = 0; k < 12; ++k)
                set_history_entry(runners[u + 40 * k], runners[u + 40 * k].new_year_qualifier, 0);
    }
    static int rank_of(int u) { return universities[u].new_year_qualifier_history.rank[0]; }
};

TEST(NewYearQualifier, TenLeadingRunnersOfEveryStepMakeTheTeamTime) {
    NewYearWorld w;
    const int fatigue = runners[0].fatigue;
    run_new_year_qualifier();
    ASSERT_EQ(event_done, 1);
    for (int u = 0; u < 30; ++u) {
        double team = 0;
        for (int step = 0; step < COURSE_STEPS; ++step) {
            const double segment = universities[u].segment_times[0][step];
            team += segment;
            // All twelve minus the segment is the sum of exactly two of the twelve: the two
            // runners behind the ten add nothing in that step.
            double splits[12], all = 0;
            // Each runner's split is read from the row of his grade.
            for (int k = 0; k < 12; ++k) {
                const runner_record& r = runners[u + 40 * k];
                splits[k] = r.split_times[r.grade - 1][step];
                all += splits[k];
            }
            bool pair = false;
            // The check tolerates 1e-6, since the segment may be summed in a different order from
            // these splits.
            for (int a = 0; a < 12 && !pair; ++a)
                for (int b = a + 1; b < 12 && !pair; ++b)
                    pair = std::fabs(all - segment - splits[a] - splits[b]) < 1e-6;
            EXPECT_TRUE(pair) << u << " step " << step;
        }
        EXPECT_NEAR(universities[u].new_year_qualifier_history.team_time[0], team, 1e-6);
    }
    for (int p = 0; p < 40; ++p) {
        const int u = university_order[p];
        // Entrants fill places 0 to 29 with rank equal to place; seeds have rank -1.
        EXPECT_EQ(NewYearWorld::rank_of(u), u < 30 ? p : -1);
        // The top ten entrants and every seed run in the New Year race.
        EXPECT_EQ(universities[u].in_new_year, p < 10 || u >= 30 ? 1 : 0);
    }
    // Each entrant gains 25 fatigue from the race.
    EXPECT_EQ(runners[0].fatigue, fatigue + 25);
    EXPECT_EQ(QualifierWorld::file_size("data/kako/yosen01/last.dat"), 21706740);
    // After the race the playback clock is back at zero and paused.
    EXPECT_EQ(race_clock, 0);
    EXPECT_EQ(race_paused, 1);
    // Half-marathon results of every runner who ran.
    const runner_record& first = runners[runner_order[0]];
    // Place 0 goes to the first runner in runner_order, and his time, truncated to seconds,
    // becomes his recent and all-time best half time.
    EXPECT_EQ(history_place(first, first.new_year_qualifier), 0);
    EXPECT_EQ(first.recent_half, (int)history_time(first, first.new_year_qualifier));
    EXPECT_EQ(all_time_top10_half.time[0], first.recent_half);
}

// Reads a whole file in 64 KiB chunks and returns an empty string if the file cannot be opened,
// which the repeat test rejects.
std::string read_bytes(const char* path) {
    std::string out;
    FILE* f = fopen(path, "rb");
    if (!f) return out;
    char buffer[65536];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) out.append(buffer, n);
    fclose(f);
    return out;
}

TEST(NewYearQualifier, AShortTeamDoesNotFinishAndASeededPlayerKeepsItsPlace) {
    NewYearWorld w;
    // Withdrawing three of university 1's twelve leaves nine, fewer than the ten that are summed.
    for (int k = 9; k < 12; ++k)
        set_history_entry(runners[1 + 40 * k], runners[1 + 40 * k].new_year_qualifier, -1);
    player_university = 33;
    run_new_year_qualifier();
    ASSERT_EQ(event_done, 1);
    // Rank 29 is the last of the 30 entrants.
    EXPECT_EQ(NewYearWorld::rank_of(1), 29);
    EXPECT_EQ(universities[1].new_year_qualifier_history.team_time[0], NO_TIME_D);
    EXPECT_EQ(universities[1].in_new_year, 0);
    EXPECT_EQ(universities[33].in_new_year, 1);
    EXPECT_EQ(NewYearWorld::rank_of(33), -1);
}

TEST(NewYearQualifier, AClosingWindowStopsTheRaceBeforeItsResults) {
    NewYearWorld w;
    const int fatigue = runners[0].fatigue;
    Script s;
    // The program-end event at time 0 closes the window during the race, before any results are
    // committed.
    s.at(0).end_program();
    run_with(s, [] { run_new_year_qualifier(); });
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(event_done, 0);
    EXPECT_EQ(runners[0].fatigue, fatigue);
    EXPECT_EQ(NewYearWorld::rank_of(0), -1);
    // No archive is written when the race does not finish.
    EXPECT_FALSE(std::filesystem::exists("data/kako/yosen01/last.dat"));
}

TEST(NewYearQualifier, OnHolidayNothingIsShownAfterTheRace) {
    NewYearWorld w;
    holiday_active = 1;
    run_new_year_qualifier();
    ASSERT_EQ(event_done, 1);
    // Even on holiday the race runs, and the last frame still shows the course-preparation and
    // holiday text.
    EXPECT_TRUE(last_frame_has_text_containing(u8"区の走路を準備中です"));
    EXPECT_TRUE(last_frame_has_text_containing(u8"ルンルン休暇中"));
}

TEST(NewYearQualifierView, StartPromptThenFinalPlaces) {
    NewYearWorld w;
    run_new_year_qualifier();
    ASSERT_EQ(event_done, 1);
    holiday_active = 0;
    // Enter, then はい(ENTER) on the confirmation page.
    Script s;
    // The race is already stored, so the first RETURN asks to end the event; the second answers
    // yes, and the mode must not become quit.
    s.key(KEY_RETURN).key(KEY_RETURN);
    run_with(s, [] { run_new_year_qualifier(); });
    EXPECT_NE(game_mode, MODE_QUIT);
    EXPECT_TRUE(last_frame_has_text(u8"本当にイベントを終了してよろしいですか？"));

    // The view is drawn alone on a fresh frame record.
    headless_reset();
    draw_new_year_qualifier_view();
    EXPECT_TRUE(last_frame_has_text(u8"SPACEキーでスタート"));
    // At clock 0 the place column at x 0 is empty, while names already stand at x 40.
    EXPECT_EQ(last_frame_text_at(0, 100), "");   // no places at the start
    EXPECT_EQ(last_frame_text_at(40, 100), "Univ00");

    // Past every finish: final places and team times in index order of the rows.
    race_clock = 360000;
    draw_new_year_qualifier_view();
    for (int u = 0; u < 30; ++u) {
        char line[40];
        snprintf(line, sizeof line, "%2d位", NewYearWorld::rank_of(u) + 1);
        EXPECT_EQ(last_frame_text_at(0, 100 + 20 * u), line);
    }
    int winner = 0;
    while (NewYearWorld::rank_of(winner) != 0) ++winner;
    const core_record* first = nullptr;
    // The last text record at x 0 on the winner's row is taken, and it must be drawn red.
    for (int i = 0; i < headless_frame_record_count(); ++i) {
        const core_record& r = headless_frame_records()[i];
        if (r.kind == RECORD_TEXT && r.x1 == 0 && r.y1 == 100 + 20 * winner) first = &r;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->colour, plat_rgb(255, 0, 0));
}

// Seeking the playback works as in the ekidens: Shift and Ctrl held together add both steps.
TEST(NewYearQualifierView, SeekingStaysWithinTheRaceAndShiftCtrlAddBothSteps) {
    struct seek_case {
        double from;
        std::vector<int> keys;
        double to;
    };
    // Steps are 60 s plain, 600 s with Shift, 3600 s with Ctrl and 4200 s with both. From 1000,
    // Shift+Ctrl right gives 5200; from 5000, Shift+Ctrl left gives 800; the clock is clamped to 0
    // and 360000 (30 - 60 gives 0, 358000 + 4200 gives 360000).
    const seek_case cases[] = {
        {1000, {KEY_RIGHT}, 1060},
        {30, {KEY_LEFT}, 0},
        {1000, {KEY_RSHIFT, KEY_LEFT}, 400},
        {1000, {KEY_LCONTROL, KEY_RIGHT}, 4600},
        {1000, {KEY_LSHIFT, KEY_RCONTROL, KEY_RIGHT}, 5200},
        {5000, {KEY_RSHIFT, KEY_LCONTROL, KEY_LEFT}, 800},
        {358000, {KEY_LSHIFT, KEY_LCONTROL, KEY_RIGHT}, 360000},
    };
    NewYearWorld w;
    // event_done is set, so the call skips the race and opens the stored playback.
    event_done = 1;   // the race is stored: the call goes straight to the playback
    holiday_active = 0;
    for (const seek_case& c : cases) {
        race_clock = c.from;
        // The clock, pause flag and mode are reset for each case so the cases do not leak into one
        // another.
        race_paused = 1;
        game_mode = MODE_ADVANCE_TURN;
        Script s;
        s.at(100).key(KEY_F);   // only starts the playback
        for (int key : c.keys)
            s.actions.push_back([key] {
                // Every key of a case goes down at 500 and up at 600, so the modifiers are held
                // together with the arrow.
                headless_key_down(500, key);
                headless_key_up(600, key);
            });
        run_with(s, [] { run_new_year_qualifier(); });
        EXPECT_EQ(race_clock, c.to) << c.from << " to " << c.to;
    }
}

// ---- student half -------------------------------------------------------------------------------

// The eight fastest runners are far ahead of the field, one to a university; the third of them
// is a fourth-year.
struct StudentHalfWorld : QualifierWorld {
    // Slots of the eight fast runners, in the finishing order the test expects.
    int fast[8];
    StudentHalfWorld() {
        current_month = 3;
        current_day = 5;
        write_half_course(dir, "half03");
        // The fame file gives 100, 90, ..., 10 for places 1 to 10.
        dir.write("data/meisei/half03.txt", "100\n90\n80\n70\n60\n50\n40\n30\n20\n10\n");
        // Slots 0 to 119 are entered; slot 122 is entered below.
        for (int slot = 0; slot < 120; ++slot)
            set_history_entry(runners[slot], runners[slot].student_half, 0);
        for (runner_record& r : runners) r.pace_linear += 0.03;   // the field: J 1820 to 1959
        for (int i = 0; i < 8; ++i) {
            // grade = 1 + (slot / 40) % 4: slot 120 + i is a fourth-year, 40 + i a second-year.
            fast[i] = i == 2 ? 122 : 40 + i;
            runner_record& r = runners[fast[i]];
            set_history_entry(r, r.student_half, 0);
            // The fastest pace models a save holds, 0.006 s a metre apart.
            r.pace_linear = PACE_LINEAR_MIN + 0.006 * i;
            r.pace_quadratic = PACE_QUADRATIC_MIN;
        }
    }
};

// Sums the fame of every university, so any change in fame anywhere shows.
int total_fame() {
    int sum = 0;
    for (const university_record& u : universities) sum += u.fame;
    return sum;
}

TEST(StudentHalf, AFourthYearsFameShareGoesToNobody) {
    StudentHalfWorld w;
    int before[UNIVERSITY_COUNT];
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) before[u] = universities[u].fame;
    run_student_half();
    ASSERT_EQ(event_done, 1);
    // The eight fast runners finish first to eighth in the order of fast, and third place is the
    // fourth-year.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(runner_order[i], w.fast[i]);
    ASSERT_EQ(runners[w.fast[2]].grade, 4);
    const int table[8] = {100, 90, 80, 70, 60, 50, 40, 30};
    for (int i = 0; i < 8; ++i) {
        const int u = runners[w.fast[i]].university;
        // Third place earns no fame, and fourth place still gets 70, not the 80 left unclaimed.
        EXPECT_EQ(universities[u].fame - before[u], i == 2 ? 0 : table[i]) << i;
    }
    EXPECT_EQ(runners[0].fatigue > 25, true);
    // All 1600 rows, whatever compact_archive says.
    ASSERT_EQ(compact_archive, 1);
    EXPECT_EQ(QualifierWorld::file_size("data/kako/half03/last.dat"), 88438580);
}

// The qualifier and the student half run twice from the same draws write the same archive.
template <typename World>
void run_and_read(void (*race)(), const char* folder, std::string& last, std::string& all) {
    World w;
    race();
    ASSERT_EQ(event_done, 1) << folder;
    last = read_bytes((std::string("data/kako/") + folder + "/last.dat").c_str());
    all = read_bytes((std::string("data/kako/") + folder + "/all.dat").c_str());
}

TEST(RoadHalfMarathons, TheSameDrawsGiveTheSameRaceByteForByte) {
    struct repeat_case {
        const char* folder;
        void (*run)(void (*)(), const char*, std::string&, std::string&);
        void (*race)();
    };
    const repeat_case cases[] = {
        {"yosen01", run_and_read<NewYearWorld>, run_new_year_qualifier},
        {"half03", run_and_read<StudentHalfWorld>, run_student_half},
    };
    for (const repeat_case& c : cases) {
        std::string first;
        for (int run = 0; run < 2; ++run) {
            std::string last, all;
            c.run(c.race, c.folder, last, all);
            EXPECT_FALSE(last.empty()) << c.folder;
            // all.dat starts absent, so after one run it must match last.dat byte for byte; the
            // second run must match the first.
            EXPECT_TRUE(last == all) << c.folder;
            if (run == 0) first = last;
            else EXPECT_TRUE(last == first) << c.folder;
        }
    }
}

TEST(StudentHalf, MissingFameFileChangesNothing) {
    StudentHalfWorld w;
    // Without the fame table the race quits before changing fatigue or fame, and writes no
    // archive.
    std::filesystem::remove("data/meisei/half03.txt");
    const int fatigue = runners[0].fatigue;
    const int fame = total_fame();
    run_student_half();
    EXPECT_EQ(game_mode, MODE_QUIT);
    EXPECT_EQ(event_done, 0);
    EXPECT_EQ(runners[0].fatigue, fatigue);
    EXPECT_EQ(total_fame(), fame);
    EXPECT_FALSE(std::filesystem::exists("data/kako/half03/last.dat"));
}

TEST(StudentHalfScreen, NoFameLineInAFourthYearsRow) {
    StudentHalfWorld w;
    run_student_half();
    ASSERT_EQ(event_done, 1);
    holiday_active = 0;
    Script s;
    // The race is already stored; the RETURN closes its result screen.
    s.key(KEY_RETURN);
    run_with(s, [] { run_student_half(); });
    EXPECT_EQ(last_frame_text_at(0, 30), u8s(u8"2年3月学生ハーフ"));
    // The third-place row, the fourth-year's, sits at y 160 and has no fame text at x 700.
    EXPECT_EQ(last_frame_text_at(10, 160), u8s(u8" 3位"));
    EXPECT_EQ(last_frame_text_at(700, 160), "");
    char line[60];
    snprintf(line, sizeof line, "Univ%02d", runners[w.fast[1]].university);
    // The second-place row at y 120 names his university with +90 fame.
    EXPECT_EQ(last_frame_text_at(700, 120), std::string(line) + u8s(u8"に+90名声"));
    EXPECT_EQ(last_frame_text_at(2, 748), u8s(u8"※学生ハーフでは、4年生には名声ポイントは与えられませんm(__)m"));
}

}  // namespace
