// The last-race summary over hand-made archive copies: an ekiden's passing and section places,
// a qualifier's runners, the titles, and the notice of a university that did not run.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/state.h"
#include "screens/last_race_summary.h"
#include "support/headless_script.h"
#include "support/season_world.h"

namespace {

std::string at(int x, int y) { return last_frame_text_at(x, y); }

// Snapshot universities are named "Old0", "Old1" and so on, so a title that shows "U0" proves it
// took today's name rather than the snapshot's.
void clear_snapshot() {
    memset(runners_snapshot, 0, sizeof runners_snapshot);
    memset(universities_snapshot, 0, sizeof universities_snapshot);
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) snprintf(universities_snapshot[u].name, 13, "Old%d", u);
}

// A grade-2 runner's histories use year index 1 (grade minus one). Every entry and place of the
// three races is first set to -1, so the row counts as not having run anything the caller leaves
// unset. Both split segments get the same time, matching the two-segment sections.
void entrant(int row, int university, int section, double split) {
    runner_record& r = runners_snapshot[row];
    snprintf(r.name, sizeof r.name, "E%d", row);
    r.university = university;
    r.grade = 2;
    for (race_history* h : {&r.october_ekiden, &r.november_qualifier, &r.new_year_qualifier})
        for (int g = 0; g < SCHOOL_YEARS; ++g) h->entry[g] = h->place[g] = -1;
    r.october_ekiden.entry[1] = section;
    r.split_times[1][0] = r.split_times[1][1] = split;
}

// Universities 0, 1, 2 ran two sections of two segments; university 0 passes third after the
// first section and second at the end; its runners are third and second in their sections.
void two_section_ekiden() {
    clear_snapshot();
    archive_year = 3;
    archive_section_count = 2;
    archive_section_lengths[0] = archive_section_lengths[1] = 2;
    // Each section's two segments take the same value. For example, U0 runs 100+100 = 200 s, then
    // 200+200 = 400 s, 600 s in all. U1 runs 180 s then 500 s (680 s). U2 runs 190 s then 300 s
    // (490 s). After section 1 the order is U1, U2, U0; at the end it is U2, U0, U1.
    const double segments[3][2] = {{100, 200}, {90, 250}, {95, 150}};
    for (int u = 0; u < 3; ++u) {
        universities_snapshot[u].in_october = 1;
        for (int s = 0; s < 2; ++s)
            universities_snapshot[u].segment_times[s][0] = universities_snapshot[u].segment_times[s][1] = segments[u][s];
        entrant(u, u, 0, segments[u][0]);
        entrant(3 + u, u, 1, segments[u][1]);
    }
    // University 3 never had in_october set, so its one small time must not push it ahead of the
    // real starters.
    universities_snapshot[3].segment_times[0][0] = 1;   // not taking part: behind whatever it holds
}

}  // namespace

TEST(LastRaceSummary, AnEkidenSectionBySection) {
    TempDir dir;
    set_up_season_world();
    two_section_ekiden();
    headless_reset();
    draw_last_race_summary(0, RACE_OCTOBER_EKIDEN);
    EXPECT_EQ(at(300, 50), as_chars(u8"3年10月駅伝　U0 結果概要"));   // today's name
    // 600 s total and second behind U2's 490 s; the section rows show 200 s (third of 180, 190,
    // 200) and 400 s (second of 300, 400, 500).
    EXPECT_EQ(at(200, 80), as_chars(u8"総合 2位 0時間10分00秒"));
    const char8_t* rows[2][5] = {{u8" 1区", u8" 3位", u8"E0(2)", u8" 3位", u8"0時間03分20秒"},
                                 {u8" 2区", u8" 2位", u8"E3(2)", u8" 2位", u8"0時間06分40秒"}};
    const int xs[5] = {200, 250, 300, 450, 500};
    for (int l = 0; l < 2; ++l)
        for (int c = 0; c < 5; ++c) EXPECT_EQ(at(xs[c], 140 + 30 * l), as_chars(rows[l][c])) << l << " " << c;
    // Only two sections were set up, so no third row is drawn.
    EXPECT_EQ(at(200, 200), "");
    EXPECT_EQ(text_colour(u8"戻る"), GREEN);
    headless_reset();
    draw_last_race_summary(2, RACE_OCTOBER_EKIDEN);
    // U2 wins with 490 s; its second-section runner E5 is first with 300 s.
    EXPECT_EQ(at(200, 80), as_chars(u8"総合 1位 0時間08分10秒"));
    EXPECT_EQ(at(450, 170), as_chars(u8" 1位"));
}

TEST(LastRaceSummary, AQualifierListsOnlyTheUniversitysRunners) {
    TempDir dir;
    set_up_season_world();
    clear_snapshot();
    archive_year = 3;
    // Stored places are zero-based and shown plus one. The fourth runner's place 0 must not show,
    // because its entry is -1.
    const int places[4] = {4, 1, 9, 0};
    for (int i = 0; i < 4; ++i) {
        entrant(10 + i, 3, -1, 0);
        runner_record& r = runners_snapshot[10 + i];
        r.november_qualifier.entry[1] = i < 3 ? 0 : -1;   // the fourth did not run
        r.november_qualifier.place[1] = places[i];
        r.november_qualifier.time[1] = 1700 + i;
    }
    entrant(20, 4, -1, 0);
    runners_snapshot[20].november_qualifier.entry[1] = 0;
    runners_snapshot[20].november_qualifier.place[1] = 0;
    universities_snapshot[3].november_qualifier_history.rank[0] = 2;
    universities_snapshot[3].november_qualifier_history.team_time[0] = 1800.7;
    headless_reset();
    draw_last_race_summary(3, RACE_NOVEMBER_QUALIFIER);
    EXPECT_EQ(at(200, 50), as_chars(u8"3年11月駅伝予選　U3 結果概要"));
    // The stored rank 2 shows as 3位, and the team time of 1800.7 s drops its fraction to 30
    // minutes.
    EXPECT_EQ(at(200, 80), as_chars(u8"8人合計 3位 0時間30分00秒"));
    EXPECT_EQ(at(200, 140), as_chars(u8"  2位"));
    // The runners are listed by place, not by row: E11 (place 1, time 1701 s = 28:21) comes before
    // E10 (place 4) and E12 (place 9).
    EXPECT_EQ(at(300, 140), "E11(2)");
    EXPECT_EQ(at(500, 140), as_chars(u8"0時間28分21秒"));
    EXPECT_EQ(at(200, 170), as_chars(u8"  5位"));
    EXPECT_EQ(at(200, 200), as_chars(u8" 10位"));
    EXPECT_EQ(at(200, 230), "");   // nobody of another university fills the rows left
    universities_snapshot[3].new_year_qualifier_history.rank[0] = 0;
    headless_reset();
    draw_last_race_summary(3, RACE_NEW_YEAR_QUALIFIER);
    // The title names the New Year qualifier by the following year, held during the archive year
    // 3.
    EXPECT_EQ(at(200, 50), as_chars(u8"3年に行われた4年正月駅伝予選　U3 結果概要"));
}

TEST(LastRaceSummary, AUniversityThatDidNotRunGetsTheNotice) {
    TempDir dir;
    set_up_season_world();
    two_section_ekiden();
    // The notice depends on today's universities table, not on the snapshot. A rank of -1 in the
    // latest holding makes the summary show only the notice and wait for any key.
    universities[5].october_history.rank[0] = -1;
    Script s;
    s.key(KEY_SPACE);
    run_with(s, [] { show_last_race_summary(5, RACE_OCTOBER_EKIDEN); });
    EXPECT_TRUE(last_frame_has_text(u8"前回大会は出場していません"));
    EXPECT_EQ(at(400, 500), "Hit Any Key");
    EXPECT_FALSE(last_frame_has_text(u8"戻る"));
    EXPECT_LT(headless_now_ms(), 1000);   // answered by the key
}
