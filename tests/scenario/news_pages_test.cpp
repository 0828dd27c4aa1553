// The news screen's race-result pages after a season played through the holiday skip: the
// titles, the rows of every race, the record marks and the weather of each race day, as the
// races of the season left their tables.
#include <gtest/gtest.h>

#include <string>

#include "core/state.h"
#include "core/weather_log.h"
#include "screens/news_screen.h"
#include "support/holiday_league.h"

namespace {

// Advances at most 40 turns until the date reads month and day. Each turn must come back in
// MODE_SEASON, and setting game_mode to MODE_ADVANCE_TURN again lets the next advance_turn play.
// After the loop only the month is asserted.
void play_until(int month, int day) {
    for (int turns = 0; turns < 40 && !(current_month == month && current_day == day); turns++) {
        advance_turn();
        ASSERT_EQ(game_mode, MODE_SEASON);
        game_mode = MODE_ADVANCE_TURN;
    }
    ASSERT_EQ(current_month, month);
}

void draw_news() {
    // Names the test can spell; the pages read them when they draw.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) snprintf(universities[u].name, 13, "U%d", u);
    draw_news_screen();
}

// Finds the university whose latest rank in the given history equals place (0-based, so 0 is the
// winner); the first match is returned, -1 if none.
int place_holder(event_history university_record::*history, int place) {
    for (int u = 0; u < UNIVERSITY_COUNT; u++)
        if ((universities[u].*history).rank[0] == place) return u;
    return -1;
}

std::string prefix(int place, int u) {
    char text[64];
    snprintf(text, sizeof text, "%2d位　U%d　", place + 1, u);
    return text;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
// Lets u8 literals be searched for in the std::string the frame queries return.
bool contains(const std::string& text, const char8_t* part) { return contains(text, std::string(as_chars(part))); }

// Team rows with their fame and the course-record mark on the winner only; section prizes with
// the section-record marks of their flags.
void expect_ekiden_rows(event_history university_record::*history, int places, int sections) {
    for (int p = 0; p < places; p++) {
        // Team rows stand at x 2, 24 pixels apart from y 150; rfind at 0 tests that the row starts
        // with the place and name.
        const std::string row = last_frame_text_at(2, 150 + 24 * p);
        const int u = place_holder(history, p);
        ASSERT_GE(u, 0) << p;
        EXPECT_EQ(row.rfind(prefix(p, u), 0), 0u) << row;
        EXPECT_TRUE(contains(row, " +" + std::to_string(fame_table[p]))) << row;
        // The course-record mark may appear only on the winner's row, and only while the flag is
        // 1.
        EXPECT_EQ(contains(row, u8"※大会新"), p == 0 && new_course_record_flag == 1) << row;
    }
    for (int s = 0; s < sections; s++) {
        const std::string row = last_frame_text_at(500, 150 + 24 * s);
        EXPECT_FALSE(row.empty()) << s;
        EXPECT_EQ(contains(row, u8"※区間新"), new_section_record_flags[s] == 1) << row;
    }
    // The row just past the last section must be empty, so a page drawing an extra section fails.
    EXPECT_EQ(last_frame_text_at(500, 150 + 24 * sections), "");
}

void expect_race_day_weather(int month, int day) {
    weather_log_entry entry;
    // The race day must have a logged entry in the current year; its two classes each index five
    // labels.
    ASSERT_EQ(find_weather_log_entry(current_year, month, day, &entry), WEATHER_LOG_FOUND);
    const char8_t* temperatures[] = {u8"適温", u8"小暑", u8"中暑", u8"酷暑", u8"極寒"};
    const char8_t* winds[] = {u8"無風", u8"弱風", u8"中風", u8"強風", u8"暴風"};
    EXPECT_EQ(last_frame_text_at(0, 120),
              as_chars(u8"開催日の天候　") + std::string(as_chars(temperatures[entry.temperature_class])));
    EXPECT_EQ(last_frame_text_at(180, 120), as_chars(winds[entry.wind_class]));
}

TEST(NewsPages, TheResultPagesOfAWholeSeasonShowWhatItsRacesLeft) {
    TempDir dir;
    ASSERT_EQ(start_holiday_league(2), 1);

    play_until(6, DAY_LATE);
    draw_news();
    EXPECT_TRUE(last_frame_has_text(u8"11月駅伝予選突破7校決定！！"));
    const int seventh = place_holder(&university_record::november_qualifier_history, 6);
    // The seventh qualifier's row sits at y 150 + 24 × 6 = 294.
    EXPECT_EQ(last_frame_text_at(200, 150 + 24 * 6), as_chars(u8"通過  7位　U") + std::to_string(seventh));

    // The October ekiden runs on the early third, so the news of the middle third shows it with
    // that day's weather.
    play_until(10, DAY_MIDDLE);
    draw_news();
    expect_race_day_weather(10, DAY_EARLY);
    const int october_winner = place_holder(&university_record::october_history, 0);
    EXPECT_EQ(last_frame_text_at(300, 60), as_chars(u8"10月駅伝はU") + std::to_string(october_winner));
    expect_ekiden_rows(&university_record::october_history, 10, 6);
    EXPECT_EQ(new_course_record_flag, 1) << "the first October ekiden sets the course record";

    play_until(10, DAY_LATE);
    // Mode 1 shows the New Year qualifier's list of the player's runners: places at x 510 from y
    // 80, each above the last, ending at the first empty row or after 13.
    result_view_mode = 1;
    draw_news();
    expect_race_day_weather(10, DAY_MIDDLE);
    int previous = 0, rows = 0;
    for (; rows < 13; rows++) {
        const std::string place = last_frame_text_at(510, 80 + 24 * rows);
        if (place.empty()) break;
        const int position = atoi(place.c_str());
        EXPECT_GT(position, previous);
        previous = position;
    }
    int starters = 0;
    for (const runner_record& r : runners)
        starters += r.university == player_university && history_entry(r, r.new_year_qualifier) == 0;
    // One row for each of the player's runners whose qualifier history entry is 0.
    EXPECT_EQ(rows, starters);
    result_view_mode = 0;

    play_until(11, DAY_MIDDLE);
    draw_news();
    expect_race_day_weather(11, DAY_EARLY);
    const int november_winner = place_holder(&university_record::november_history, 0);
    // A winner of both October and November gets the double-crown headline at (50, 60); any other
    // winner gets the plain one at (300, 60).
    if (universities[november_winner].october_history.rank[0] == 0)
        EXPECT_EQ(last_frame_text_at(50, 60),
                  as_chars(u8"11月駅伝もU") + std::to_string(november_winner) + as_chars(u8"　10月駅伝との2冠達成！！"));
    else
        EXPECT_EQ(last_frame_text_at(300, 60), as_chars(u8"11月駅伝はU") + std::to_string(november_winner));
    expect_ekiden_rows(&university_record::november_history, 15, 8);

    play_until(1, DAY_MIDDLE);
    new_year_summary_page = 0;
    draw_news();
    expect_race_day_weather(1, DAY_EARLY);
    expect_ekiden_rows(&university_record::new_year_history, 20, 10);
    // Summary page 1 lists the 20 teams; each one's summed segment times over the five sections
    // must not fall below the row before it.
    new_year_summary_page = 1;
    draw_news();
    double previous_sum = 0;
    for (int k = 0; k < 20; k++) {
        const std::string row = last_frame_text_at(370, 150 + 24 * k);
        // The university number is read from the digits after the row's first U.
        const int u = atoi(row.substr(row.find('U') + 1).c_str());
        double sum = 0;
        for (int s = 0; s < 5; s++)
            for (int w = 0; w < course_section_lengths[s]; w++) sum += universities[u].segment_times[s][w];
        EXPECT_GE(sum, previous_sum) << row;
        EXPECT_GE(universities[u].new_year_history.rank[0], 0);
        previous_sum = sum;
    }
    new_year_summary_page = 0;
    headless_set_draw_pixels(1);
}

}  // namespace
