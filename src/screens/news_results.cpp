/*
 * Draws the upper part of the news screen on the five dates that follow a race, and
 * draw_news_race_result picks the page from the month and day. The ekiden pages and the New Year
 * qualifier page first look up the race day's weather through a one-entry cache. That cache is
 * keyed on the date, the season and the weather log's size, modification time and inode, so the
 * log is searched only when one of these changes. Each title names the place-0 university and
 * picks a triple, double, consecutive-wins or plain wording from its histories. A 0 from the
 * weather search passes up unchanged so the caller can stop drawing.
 */
#include "screens/news_results.h"

#include <sys/stat.h>

#include "core/palette.h"
#include "core/ranking_memo.h"
#include "core/state.h"
#include "core/weather_log.h"
#include "plat.h"
#include "ui/ekiden_result_rows.h"
#include "ui/formats.h"

// ---- the weather of the race day ----------------------------------------------------------------

// The log is searched again only when the date or the file changes, not on every frame.
struct race_day_weather {
    // Stays 0 until a search completes; look_up_race_day clears it before searching, so a search
    // cut short leaves no hit behind.
    int valid = 0;
    int year = 0, month = 0, day = 0;
    // -1 is what stat_log writes when the log cannot be stat'ed, so a missing log also compares
    // equal on the next frame and is not searched again.
    long long size = -1, modified_ns = -1, inode = -1;
    int found = 0;
    weather_log_entry entry = {};
};
// One cache for all pages; moving to another date or season simply misses and replaces it.
static race_day_weather race_day;

// The modification time is folded into nanoseconds, e.g. 10 s and 5 ns give 10000000005. The inode
// catches a log replaced by another file of the same size and time.
static void stat_log(long long* size, long long* modified_ns, long long* inode) {
    struct stat st;
    if (stat(WEATHER_LOG_PATH, &st) != 0) {
        *size = *modified_ns = *inode = -1;
        return;
    }
    *size = st.st_size;
    *modified_ns = (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    *inode = (long long)st.st_ino;
}

// 0 when the window closed during the search.
static int look_up_race_day(int month, int day) {
    long long size, modified_ns, inode;
    stat_log(&size, &modified_ns, &inode);
    // A hit needs all seven keys to match; current_year is part of it, so the same date in the
    // next season searches again.
    if (race_day.valid && race_day.year == current_year && race_day.month == month &&
        race_day.day == day && race_day.size == size && race_day.modified_ns == modified_ns &&
        race_day.inode == inode)
        return 1;
    race_day.valid = 0;
    weather_log_entry entry;
    const weather_log_search answer = find_weather_log_entry(current_year, month, day, &entry);
    // On quit the cache stays invalid and 0 goes up without drawing, so the next call searches
    // afresh.
    if (answer == WEATHER_LOG_QUIT) return 0;
    // entry is read only when found is 1; a completed search without the date still caches, so it
    // is not repeated every frame.
    race_day = {1, current_year, month, day, size, modified_ns, inode, answer == WEATHER_LOG_FOUND, entry};
    return 1;
}

// A log without the race day (missing, short or torn) leaves the line out.
static int draw_race_day_weather(int month, int day) {
    if (!look_up_race_day(month, day)) return 0;
    // A date missing from the log still returns 1: the page is drawn without the weather line.
    if (!race_day.found) return 1;
    plat_draw_formatted(0, 120, grey(), font_normal, "開催日の天候　%s",
                        temperature_word(race_day.entry.temperature_class));
    // The wind word shares the temperature line's row, y 120, starting at x 180.
    plat_draw_text(180, 120, wind_word(race_day.entry.wind_class), grey(), font_normal);
    return 1;
}

// ---- titles ------------------------------------------------------------------------------------

// Holdings won in a row, counted from the latest.
static int wins_in_a_row(const event_history& h) {
    // Index 0 is the latest holding and rank 0 is first place, so leading zeros are counted, e.g.
    // ranks {0, 0, 3, …} give 2; HISTORY_LENGTH caps the count.
    int n = 0;
    while (n < HISTORY_LENGTH && h.rank[n] == 0) n++;
    return n;
}

// wins is always passed; a format without %d leaves it unused. x moves left as the wording grows
// longer, from 300 for the plain title to 0 for the triple.
static void draw_title(int x, const char* format, const char* name, int wins = 0) {
    plat_draw_formatted(x, 60, grey(), font_title, format, name, wins);
}

static void draw_october_title() {
    // Place 0 is the winner; a negative answer means no winner in the table, and then no title is
    // drawn.
    const int u = university_of_place(universities, &university_record::october_history, 0);
    if (u < 0) return;
    const university_record& w = universities[u];
    // Winning the previous holding as well means at least two in a row.
    if (w.october_history.rank[1] == 0)
        draw_title(200, "10月駅伝は%.13s %d連覇達成！！", w.name, wins_in_a_row(w.october_history));
    else
        draw_title(300, "10月駅伝は%.13s", w.name);
}

static void draw_november_title() {
    const int u = university_of_place(universities, &university_record::november_history, 0);
    if (u < 0) return;
    const university_record& w = universities[u];
    // The October history's latest rank tells whether the November winner also took this season's
    // October race; this double is checked before consecutive wins.
    if (w.october_history.rank[0] == 0)
        draw_title(50, "11月駅伝も%.13s　10月駅伝との2冠達成！！", w.name);
    else if (w.november_history.rank[1] == 0)
        draw_title(200, "11月駅伝は%.13s %d連覇達成！！", w.name, wins_in_a_row(w.november_history));
    else
        draw_title(300, "11月駅伝は%.13s", w.name);
}

static void draw_new_year_title() {
    const int u = university_of_place(universities, &university_record::new_year_history, 0);
    if (u < 0) return;
    const university_record& w = universities[u];
    // The triple needs this season's October and November wins; it is tested before consecutive
    // New Year wins.
    if (w.october_history.rank[0] == 0 && w.november_history.rank[0] == 0)
        draw_title(0, "正月駅伝も%.13s　今年度駅伝3冠達成！！！！", w.name);
    else if (w.new_year_history.rank[1] == 0)
        draw_title(200, "正月駅伝は%.13s %d連覇達成！！", w.name, wins_in_a_row(w.new_year_history));
    else
        draw_title(300, "正月駅伝は%.13s", w.name);
}

// ---- the pages -----------------------------------------------------------------------------------

static void draw_november_qualifier_page() {
    plat_draw_text(300, 60, "11月駅伝予選突破7校決定！！", grey(), font_title);
    // Places 0 to 6 are the seven that pass and place 7 is the runner-up; rows step 24 px from y
    // 150, so the runner-up sits at y 318.
    for (int p = 0; p < 8; p++) {
        const int u = university_of_place(universities, &university_record::november_qualifier_history, p);
        if (u < 0) continue;
        const int y = 150 + 24 * p;
        plat_draw_formatted(200, y, grey(), font_normal, p < 7 ? "通過 %2d位　%.13s" : "次点 %2d位　%.13s",
                            p + 1, universities[u].name);
        draw_team_time(450, y, universities[u].november_qualifier_history.team_time[0]);
    }
}

// The member pointers choose the race: history reads each university's team history, race each
// runner's record of the same race. places is the number of team rows and sections the number of
// section-prize rows.
static void draw_ekiden_rows(event_history university_record::*history, race_history runner_record::*race,
                             int places, int sections) {
    draw_team_place_rows(universities, history, places, new_course_record_flag, fame_table);
    draw_section_prize_rows(runners, RUNNER_COUNT, race, universities, sections, new_section_record_flags,
                            fame_table[7]);
}

static int draw_october_ekiden_page() {
    // The weather comes first, so a closed window returns 0 before any title or row is drawn.
    if (!draw_race_day_weather(10, DAY_EARLY)) return 0;
    draw_october_title();
    draw_ekiden_rows(&university_record::october_history, &runner_record::october_ekiden, 10, 6);
    return 1;
}

static int draw_november_ekiden_page() {
    if (!draw_race_day_weather(11, DAY_EARLY)) return 0;
    draw_november_title();
    plat_draw_text(2, 650, "上位8チームには来年のシード権が与えられました。", grey(), font_normal);
    plat_draw_line(0, 338, 400, 338, line_grey());
    draw_ekiden_rows(&university_record::november_history, &runner_record::november_ekiden, 15, 8);
    return 1;
}

static int draw_new_year_ekiden_page() {
    if (!draw_race_day_weather(1, DAY_EARLY)) return 0;
    draw_new_year_title();
    // new_year_summary_page 1 shows the first-half and second-half tables; any other value shows
    // the overview with the section prizes. The news screen's Up and Down keys toggle it.
    if (new_year_summary_page == 1) {
        draw_new_year_half_tables(universities, course_section_lengths);
    } else {
        plat_draw_text(2, 650, "上位10チームには来年のシード権と10月駅伝の出場権が与えられました。", grey(),
                       font_normal);
        plat_draw_line(0, 386, 400, 386, line_grey());
        draw_ekiden_rows(&university_record::new_year_history, &runner_record::new_year_ekiden, 20, 10);
    }
    // The hint is drawn under both views.
    plat_draw_text(2, 668, "↑↓で区間賞も含めた概要表示と前半成績・後半成績の表示の切替", grey(), font_normal);
    return 1;
}

static void draw_new_year_qualifier_places() {
    plat_draw_text(200, 60, "正月駅伝予選会突破10校決定！！", grey(), font_title);
    // Places 0 to 9 fill the left column; places 10 to 29 restart at y 150 on the right, e.g.
    // place index 12 goes to y 198.
    for (int p = 0; p < 30; p++) {
        const int u = university_of_place(universities, &university_record::new_year_qualifier_history, p);
        if (u < 0) continue;
        const double time = universities[u].new_year_qualifier_history.team_time[0];
        if (p < 10) {
            plat_draw_formatted(10, 150 + 24 * p, grey(), font_normal, "通過 %2d位　%.13s", p + 1, universities[u].name);
            draw_team_time(260, 150 + 24 * p, time);
        } else {
            plat_draw_formatted(510, 150 + 24 * (p - 10), grey(), font_normal, "%2d位　%.13s", p + 1,
                                universities[u].name);
            draw_team_time(720, 150 + 24 * (p - 10), time);
        }
    }
}

// Kept static so every frame reuses the same memo and key storage.
static runner_ranking_memo qualifier_ranking;
static double qualifier_keys[RUNNER_COUNT];

// The player's runners among all starters, with their place in the whole field.
static void draw_new_year_qualifier_players() {
    plat_draw_formatted(510, 50, grey(), font_normal, "あなたの大学　%.13sの選手の結果",
                        universities[player_university].name);
    for (int s = 0; s < RUNNER_COUNT; s++) {
        const runner_record& r = runners[s];
        // Only runners whose entry is 0, the same test that admits rows below, get a time key;
        // every other runner gets NO_TIME_D.
        qualifier_keys[s] = history_entry(r, r.new_year_qualifier) == 0 ? history_time(r, r.new_year_qualifier)
                                                                         : NO_TIME_D;
    }
    const int32_t* order = rank_runners_memo(qualifier_ranking, qualifier_keys, 0);
    int row = 0;
    // i runs over the whole field's order, so "i + 1位" is the place among all runners, not among
    // the player's; at most 12 rows are drawn.
    for (int i = 0; i < RUNNER_COUNT && row < 12; i++) {
        const runner_record& r = runners[order[i]];
        if (r.university != player_university || history_entry(r, r.new_year_qualifier) != 0) continue;
        const int y = 80 + 24 * row++;
        // Whole seconds split into minutes and seconds, e.g. 3725 gives 62分05秒.
        const int t = whole_seconds(history_time(r, r.new_year_qualifier));
        plat_draw_formatted(510, y, grey(), font_normal, "%4d位", i + 1);
        plat_draw_formatted(580, y, grey(), font_normal, "%.16s(%d)", r.name, r.grade);
        plat_draw_formatted(710, y, grey(), font_normal, "%02d分%02d秒", t / 60, t % 60);
        const race_date& pb = r.best_half_date;
        // ※PB marks a best half-marathon dated this season's 10月中旬, the same date whose weather
        // this page looks up.
        if (pb.year == current_year && pb.month == 10 && pb.day == DAY_MIDDLE)
            plat_draw_text(790, y, "※PB", grey(), font_normal);
    }
}

static int draw_new_year_qualifier_page() {
    if (!draw_race_day_weather(10, DAY_MIDDLE)) return 0;
    // result_view_mode 1 lists the player's runners; any other value lists the team places.
    if (result_view_mode == 1) draw_new_year_qualifier_players();
    else draw_new_year_qualifier_places();
    plat_draw_text(100, 668, "↑↓で全体表示とあなたの大学の結果表示を切替", grey(), font_normal);
    return 1;
}

// These are the same five dates the news schedule marks with a race-result upper part.
int has_news_race_result(int month, int day) {
    return (month == 6 && day == DAY_LATE) || (month == 10 && day == DAY_MIDDLE) ||
           (month == 10 && day == DAY_LATE) || (month == 11 && day == DAY_MIDDLE) ||
           (month == 1 && day == DAY_MIDDLE);
}

int draw_news_race_result(int month, int day) {
    // The November qualifier page has no weather line and does not return here, so this date ends
    // at the final return 1.
    if (month == 6 && day == DAY_LATE) draw_november_qualifier_page();
    if (month == 10 && day == DAY_MIDDLE) return draw_october_ekiden_page();
    if (month == 10 && day == DAY_LATE) return draw_new_year_qualifier_page();
    if (month == 11 && day == DAY_MIDDLE) return draw_november_ekiden_page();
    if (month == 1 && day == DAY_MIDDLE) return draw_new_year_ekiden_page();
    return 1;
}
