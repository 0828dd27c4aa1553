// The result summary of an archived ekiden: places and section prizes with the record marks the
// archive holds, and the New Year ekiden's halves.
#include <gtest/gtest.h>

#include "archive/result_summary.h"
#include "support/archived_race.h"

TEST(ResultSummary, PlacesAndSectionPrizesWithTheArchivedRecordMarks) {
    make_archived_race(october_ekiden_event, 10);   // team u placed u; runner u + 40 s ran section s
    archive_new_course_record_flag = 1;
    for (int& flag : archive_new_section_record_flags) flag = 0;
    archive_new_section_record_flags[1] = archive_new_section_record_flags[4] = 1;
    new_course_record_flag = 0;   // the live flags are not the archive's
    run_with(Script{}, [] { draw_ekiden_result_summary(RACE_OCTOBER_EKIDEN); });
    EXPECT_EQ(last_frame_text_at(300, 50), utf8(u8"3年10月駅伝 結果概要"));
    EXPECT_EQ(text_colour_at(0, 18), GREEN);
    EXPECT_EQ(last_frame_text_at(2, 150), utf8(u8" 1位　Univ00　 1時間00分00秒 ※大会新"));
    EXPECT_EQ(last_frame_text_at(2, 150 + 24 * 9), utf8(u8"10位　Univ09　 1時間27分00秒"));
    EXPECT_EQ(last_frame_text_at(2, 150 + 24 * 10), "");
    EXPECT_EQ(last_frame_text_at(500, 150), utf8(u8" 1区　R0000(1)Univ00　10分00秒"));
    EXPECT_EQ(last_frame_text_at(500, 150 + 24), utf8(u8" 2区　R0040(2)Univ00　10分00秒 ※区間新"));
    EXPECT_EQ(last_frame_text_at(500, 150 + 24 * 4), utf8(u8" 5区　R0160(1)Univ00　10分00秒 ※区間新"));
    EXPECT_EQ(last_frame_text_at(500, 150 + 24 * 5), utf8(u8" 6区　R0200(2)Univ00　10分00秒"));
    EXPECT_FALSE(last_frame_has_text_containing(u8"↑↓"));
}

TEST(ResultSummary, NewYearHalvesRankByTheirOwnSections) {
    make_archived_race(new_year_ekiden_event, 20);
    // Team 19 runs sections 4 to 6 faster than anyone: last overall, first over sections 6 to 10
    // (of which the course has the sixth).
    for (int s = 3; s < 6; ++s)
        for (int w = 0; w < 30; ++w) universities_snapshot[19].segment_times[s][w] = 10;
    new_year_summary_page = 0;
    Script s;
    s.at(100).key(KEY_F).at(500).key(KEY_DOWN);
    run_with(s, [] { show_ekiden_result_summary(RACE_NEW_YEAR_EKIDEN); });
    EXPECT_EQ(new_year_summary_page, 1);
    EXPECT_EQ(last_frame_text_at(700, 130), utf8(u8"後半区間(6～10区)成績"));
    EXPECT_EQ(last_frame_text_at(2, 150 + 24 * 19), utf8(u8"20位 Univ19  1時間57分00秒"));
    EXPECT_EQ(last_frame_text_at(700, 150), utf8(u8" 1位 Univ19  0時間05分00秒"));
    EXPECT_EQ(last_frame_text_at(370, 150), utf8(u8" 1位 Univ00  0時間50分00秒"));
    EXPECT_TRUE(last_frame_has_text(u8"↑↓で区間賞も含めた概要表示と前半成績・後半成績の表示の切替"));
    // Opened again it shows the page last chosen; Up turns back to the overview.
    game_mode = MODE_SEASON;
    s = Script{};
    s.at(100).key(KEY_F).at(500).key(KEY_UP);
    run_with(s, [] { show_ekiden_result_summary(RACE_NEW_YEAR_EKIDEN); });
    EXPECT_EQ(new_year_summary_page, 0);
    EXPECT_EQ(last_frame_text_at(600, 130), utf8(u8"区間賞"));
}
