// The archived November qualifier: the universities in their places, the player's runners in the
// order of the field, and the personal-best mark of compact rows that are not live slots.
#include <gtest/gtest.h>

#include "archive/archive_browser.h"
#include "support/archived_race.h"

namespace {

// Ten teams of ten (slots u + 40 k) of year 2; runner slot n runs 1800 + n seconds; team u is
// placed u.
void archive_november_qualifier() {
    ensure_game_fonts();
    make_race_world(11);
    course_section_count = 0;
    for (int u = 0; u < 10; ++u) {
        universities[u].in_november_qualifier = 1;
        universities[u].november_qualifier_history.rank[0] = u;
        universities[u].november_qualifier_history.team_time[0] = 10 * 1800 + 3600.0 * u + 61;
        for (int k = 0; k < 10; ++k) {
            runner_record& r = runners[u + UNIVERSITY_COUNT * k];
            r.november_qualifier.entry[r.grade - 1] = 0;
            r.november_qualifier.time[r.grade - 1] = 1800 + u + UNIVERSITY_COUNT * k + 0.5;
            r.best_10000 = r.recent_10000 = 1900;
            r.best_10000_date = {1, 6, DAY_MIDDLE};
            r.recent_10000_date = {2, 6, DAY_MIDDLE};
        }
    }
    player_university = 1;
    // Slot 41 set his best in this race and is listed; slot 81 set one too but the list (of the
    // last race run) does not hold him; slot 121 is listed but his archived row holds no new best.
    for (int slot : {41, 81}) {
        runner_record& r = runners[slot];
        r.best_10000 = r.recent_10000 = 1800 + slot;
        r.best_10000_date = r.recent_10000_date = {2, 6, DAY_MIDDLE};
    }
    for (int32_t& slot : personal_best_list) slot = -1;
    personal_best_list[0] = 121;
    personal_best_list[1] = 41;
    write_archived(archive_kinds[ARCHIVE_NOVEMBER_QUALIFIER], 2);
    game_mode = MODE_SEASON;
}

void browse(const std::function<void(Script&)>& script) {
    Script s;
    s.at(100).key(KEY_F).at(500);
    script(s);
    game_mode = MODE_SEASON;
    run_with(s, [] { browse_november_qualifier_archive(0); });
}

}  // namespace

TEST(NovemberQualifierArchive, PlacesThenThePlayersRunnersWithTheirBests) {
    TempDir dir;
    archive_november_qualifier();
    result_view_mode = 0;
    browse([](Script&) {});
    EXPECT_EQ(last_frame_text_at(0, 30), utf8(u8"2年11月駅伝予選"));
    EXPECT_EQ(last_frame_text_at(200, 80), utf8(u8"通過"));
    EXPECT_EQ(last_frame_text_at(300, 80), "Univ00");
    EXPECT_EQ(last_frame_text_at(420, 80), utf8(u8"5時間01分01秒"));
    EXPECT_EQ(last_frame_text_at(200, 80 + 20 * 6), utf8(u8"通過"));
    EXPECT_EQ(last_frame_text_at(200, 80 + 20 * 7), "");
    EXPECT_EQ(last_frame_text_at(250, 80 + 20 * 9), utf8(u8"10位"));
    EXPECT_EQ(last_frame_text_at(250, 80 + 20 * 10), "");

    // Down, and Up again, both flip the page.
    browse([](Script& s) { s.key(KEY_DOWN); });
    EXPECT_EQ(result_view_mode, 1);
    EXPECT_EQ(last_frame_text_at(100, 50), utf8(u8"あなたの大学　Univ01の選手の結果"));
    EXPECT_EQ(last_frame_text_at(0, 80), utf8(u8"   2位"));
    EXPECT_EQ(last_frame_text_at(70, 80), "R0001(1)");
    EXPECT_EQ(last_frame_text_at(200, 80), utf8(u8"30分01秒"));
    EXPECT_EQ(last_frame_text_at(70, 104), "R0041(2)");
    EXPECT_EQ(last_frame_text_at(280, 104), utf8(u8"※PB"));
    for (int k : {0, 2, 3, 4})   // slot 81 unlisted, slot 121 without a new best, slot 161 at row 41
        EXPECT_EQ(last_frame_text_at(280, 80 + 24 * k), "") << k;
    browse([](Script& s) { s.key(KEY_UP); });
    EXPECT_EQ(result_view_mode, 0);
}
