/*
 * Draws the records screen: a column of 22 page buttons on the left and the content of page
 * records_page to their right. draw_record_page picks the drawing function by page range. Several
 * of those functions are driven by tables of member pointers into runner_record or
 * university_record, so one function serves many pages. run_records_screen hands
 * draw_records_screen and records_screen_polls to the season screen loop. A poll that acts
 * redraws, waits 200 ms and reports whether game_mode has become MODE_QUIT. A section row of an
 * ekiden page opens that section's all-time top 10 through run_back_page.
 */
#include "screens/records_screen.h"

#include <cstdint>

#include "core/palette.h"
#include "core/state.h"
#include "core/team_rankings.h"
#include "plat.h"
#include "race/record_tables.h"
#include "screens/ekiden_pages.h"
#include "screens/season_screens.h"
#include "ui/buttons.h"
#include "ui/formats.h"
#include "ui/input.h"
#include "ui/season_frame.h"

// ---- the page list -------------------------------------------------------------------------

static const char* const PAGE_LABELS[RECORD_PAGE_COUNT] = {
    "歴代5千", "歴代1万", "歴代ハーフ", "現役best5千", "現役best1万", "現役bestハーフ",
    "現役直近5千", "現役直近1万", "現役直近ハーフ", "現役直近登り5千", "現役直近下り5千",
    "10月駅伝", "11月駅伝", "正月駅伝", "best平均5千", "best平均1万", "best平均ハーフ",
    "直近平均5千", "直近平均1万", "直近平均ハーフ", "過去20回優勝校", "歴代全優勝校",
};

// The same rectangle is used for drawing and for polling, so the clickable area matches the label.
// Labels are 128x16 and stacked 20 px apart from y 60; for example, page 21 spans y 480 to 496.
static screen_button page_label(int i) {
    const int y = 60 + 20 * i;
    return {PAGE_LABELS[i], 0, y, 128, y + 16};
}

// An out-of-range records_page is not corrected. It is only shown and highlighted as page 0, so
// records_page itself keeps the bad value.
static int shown_page() { return records_page >= 0 && records_page < RECORD_PAGE_COUNT ? records_page : 0; }

// ---- texts shared by the pages ---------------------------------------------------------------

static void text(int x, int y, const char* s) { plat_draw_text(x, y, s, grey(), font_normal); }

// t is in seconds, and the format receives whole minutes then the remainder. For example, 845
// gives 14 and 5, which prints as "14分05秒" with the track format.
static void minutes(int x, int y, const char* format, int t) {
    plat_draw_formatted(x, y, grey(), font_normal, format, t / 60, t % 60);
}

// Splits seconds into hours, minutes and seconds. For example, 38125 gives 10, 35 (2125/60) and
// 25.
static void hours(int x, int y, int t) {
    plat_draw_formatted(x, y, grey(), font_normal, "%d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
}

static void date(int x, int y, int year, int month, int day) {
    plat_draw_formatted(x, y, grey(), font_normal, "%d年%d月%d日記録", year, month, day);
}

// An index outside 0..UNIVERSITY_COUNT-1 yields an empty name instead of reading past
// universities.
static const char* university_name(int u) {
    return u >= 0 && u < UNIVERSITY_COUNT ? universities[u].name : "";
}

// ---- pages 0 to 2: all-time track records ---------------------------------------------------

struct track_page {
    const char* title;
    const char* first_year_title;
    int distance;               // record_distance
};
static const track_page TRACK_PAGES[3] = {
    {"歴代5000mトップ10", "1年生記録5000m", DISTANCE_5000M},
    {"歴代10000mトップ10", "1年生記録10000m", DISTANCE_10000M},
    {"歴代ハーフトップ10", "1年生記録ハーフ", DISTANCE_HALF},
};

// Ten rows 30 px apart from y 100 come from the all-time table, then one first-year row at y 530.
// The grade in that row is always printed as 1.
static void draw_track_page(const track_page& page) {
    const track_record_entry& top = all_time_top10_of(page.distance);
    const first_year_record& first = first_year_record_of(page.distance);
    text(300, 60, page.title);
    for (int k = 0; k < TOP10; ++k) {
        const int y = 100 + 30 * k;
        plat_draw_formatted(200, y, grey(), font_normal, "%2d位", k + 1);
        minutes(250, y, "%2d分%02d秒", top.time[k]);
        plat_draw_formatted(350, y, grey(), font_normal, "%.12s(%d)", top.runner_name[k], top.grade[k]);
        plat_draw_formatted(510, y, grey(), font_normal, "%.12s", top.university_name[k]);
        date(650, y, top.year[k], top.month[k], top.day[k]);
    }
    text(300, 500, page.first_year_title);
    minutes(250, 530, "%2d分%02d秒", first.time);
    plat_draw_formatted(350, 530, grey(), font_normal, "%.12s(%d)", first.runner_name, 1);
    plat_draw_formatted(510, 530, grey(), font_normal, "%.12s", first.university_name);
    date(650, 530, first.year, first.month, first.day);
    text(300, 751, "※学年は記録時の学年です。");
}

// ---- pages 3 to 10: the current runners' top 10 ----------------------------------------------

struct runner_time_page {
    const char* title;
    // These paired member pointers pick the time and its matching date, so draw_runner_time_page
    // serves all eight runner pages.
    int32_t runner_record::*time;
    race_date runner_record::*date;
};
static const runner_time_page RUNNER_TIME_PAGES[8] = {
    {"現役5000mbestトップ10", &runner_record::best_5000, &runner_record::best_5000_date},
    {"現役10000mbestトップ10", &runner_record::best_10000, &runner_record::best_10000_date},
    {"現役ハーフbestトップ10", &runner_record::best_half, &runner_record::best_half_date},
    {"現役5000m直近トップ10", &runner_record::recent_5000, &runner_record::recent_5000_date},
    {"現役10000m直近トップ10", &runner_record::recent_10000, &runner_record::recent_10000_date},
    {"現役ハーフ直近トップ10", &runner_record::recent_half, &runner_record::recent_half_date},
    {"現役登り5000m直近トップ10", &runner_record::recent_uphill_5000, &runner_record::recent_uphill_date},
    {"現役下り5000m直近トップ10", &runner_record::recent_downhill_5000, &runner_record::recent_downhill_date},
};

// rank_runners_by must run first: the rows read runners[runner_order[k]], and runner_order is only
// valid for this page's time after that call.
static void draw_runner_time_page(const runner_time_page& page) {
    rank_runners_by(page.time);
    text(300, 60, page.title);
    for (int k = 0; k < TOP10; ++k) {
        const int y = 100 + 30 * k;
        const runner_record& r = runners[runner_order[k]];
        const race_date& d = r.*page.date;
        plat_draw_formatted(200, y, grey(), font_normal, "%2d位", k + 1);
        minutes(250, y, "%2d分%02d秒", r.*page.time);
        plat_draw_formatted(350, y, grey(), font_normal, "%.12s(%d)", r.name, r.grade);
        plat_draw_formatted(510, y, grey(), font_normal, "%.12s", university_name(r.university));
        date(650, y, d.year, d.month, d.day);
    }
    text(300, 751, "※学年は今現在の学年です。記録時の学年ではありません。");
}

// ---- pages 11 to 13: the ekidens' records ---------------------------------------------------

static screen_button section_row(int s) {
    // Only polled, never drawn, so its label is empty. Its y matches the upper block's rows in
    // draw_ekiden_records_page (140 + 30s), and x 250..378 covers the time column, so clicking a
    // section's record time opens its top 10.
    const int y = 140 + 30 * s;
    return {"", 250, y, 378, y + 16};
}

static void draw_section_record(int y, int time, const char* runner, int grade, const char* university,
                                int year, int s) {
    plat_draw_formatted(200, y, grey(), font_normal, "%2d区", s + 1);
    // Minutes are zero-padded here with %02d, unlike the space-padded %2d of the track pages.
    minutes(250, y, "%02d分%02d秒", time);
    plat_draw_formatted(350, y, grey(), font_normal, "%.12s(%d) %.12s", runner, grade, university);
    plat_draw_formatted(700, y, grey(), font_normal, "%d年に記録", year);
}

// The upper block, from y 140, shows each section's first place (index [s][0] of the all-time top
// 10). The lower block, from y 440, shows the first-year section records. The team course time is
// split into hours, minutes and seconds like hours().
static void draw_ekiden_records_page(const ekiden_page& page) {
    const int ekiden = page.event->ekiden;
    const course_record& course = course_record_of(ekiden);
    const section_record_entry& top = section_top10_of(ekiden);
    const first_year_section_record& first = first_year_section_records_of(ekiden);
    plat_draw_formatted(300, 60, grey(), font_normal, "%sチーム記録・区間記録、下段は一年生記録", page.name);
    plat_draw_formatted(200, 100, grey(), font_normal, "チーム記録 %d時間%02d分%02d秒", course.time / 3600,
                        course.time % 3600 / 60, course.time % 60);
    plat_draw_formatted(440, 100, grey(), font_normal, "%d年", course.year);
    plat_draw_formatted(500, 100, grey(), font_normal, "%.12s", course.university_name);
    for (int s = 0; s < page.sections; ++s) {
        draw_section_record(140 + 30 * s, top.time[s][0], top.runner_name[s][0], top.grade[s][0],
                            top.university_name[s][0], top.year[s][0], s);
        draw_section_record(440 + 30 * s, first.time[s], first.runner_name[s], 1, first.university_name[s],
                            first.year[s], s);
    }
}

// ---- pages 14 to 19: universities by their ten best -----------------------------------------

struct average_page {
    const char* title;
    int32_t runner_record::*time;
};
static const average_page AVERAGE_PAGES[6] = {
    {"best上位10人平均5千", &runner_record::best_5000},
    {"best上位10人平均1万", &runner_record::best_10000},
    {"best上位10人平均ハーフ", &runner_record::best_half},
    {"直近上位10人平均5千", &runner_record::recent_5000},
    {"直近上位10人平均1万", &runner_record::recent_10000},
    {"直近上位10人平均ハーフ", &runner_record::recent_half},
};

static void draw_average_row(int x, int y, int place, int u, int average) {
    plat_draw_formatted(x, y, grey(), font_normal, "%2d位", place + 1);
    plat_draw_formatted(x + 50, y, grey(), font_normal, "%.12s", universities[u].name);
    minutes(x + 180, y, "%2d分%02d秒", average);
}

// rank_universities_by_ten_best fills sums and the shared university_order for this page's time.
// The loop reads university_order up to index 39: places 1-20 go in the left column at x 200 and
// places 21-40 in the right column at x 600.
static void draw_average_page(const average_page& page) {
    int32_t sums[UNIVERSITY_COUNT];
    rank_universities_by_ten_best(page.time, sums);
    text(300, 60, page.title);
    for (int k = 0; k < 20; ++k) {
        const int y = 100 + 30 * k;
        const int left = university_order[k], right = university_order[20 + k];
        // The average is the sum divided by 10, truncated. For example, 8459 becomes 845, shown as
        // 14分05秒.
        draw_average_row(200, y, k, left, sums[left] / 10);
        draw_average_row(600, y, 20 + k, right, sums[right] / 10);
    }
}

// ---- page 20: winners of the last 20 holdings ------------------------------------------------

static void draw_recent_winners_page() {
    // Three columns 280 px apart, one per EKIDEN_PAGES entry. Row k is the holding k+1 before now,
    // and every university whose history has rank 0 at index k is printed on that row with its
    // team time.
    for (int e = 0; e < 3; ++e) {
        const ekiden_page& page = EKIDEN_PAGES[e];
        const int x = 180 + 280 * e;
        plat_draw_formatted(x, 60, grey(), font_normal, "%s優勝校", page.name);
        for (int k = 0; k < 20; ++k) {
            const int y = 100 + 30 * k;
            plat_draw_formatted(x, y, grey(), font_normal, "%2d回前", k + 1);
            for (const university_record& u : universities) {
                const event_history& h = u.*page.event->team_history;
                // Rank 0 is first place, so universities with any other rank at this holding are
                // skipped.
                if (h.rank[k] != 0) continue;
                plat_draw_formatted(x + 54, y, grey(), font_normal, "%.12s", u.name);
                hours(x + 160, y, whole_seconds(h.team_time[k]));
            }
        }
    }
}

// ---- the screen --------------------------------------------------------------------------------

// Draws the content of the page; 0 when the game must end instead.
static int draw_record_page(int page) {
    // Dispatches by range: 0-2 track pages, 3-10 runner pages (page-3), 11-13 ekiden pages
    // (page-11), 14-19 average pages (page-14), 20 recent winners. Anything above 20 goes to
    // draw_all_winners, whose 0 is passed through. For example, page 15 draws AVERAGE_PAGES[1].
    if (page <= 2) draw_track_page(TRACK_PAGES[page]);
    else if (page <= 10) draw_runner_time_page(RUNNER_TIME_PAGES[page - 3]);
    else if (page <= 13) draw_ekiden_records_page(EKIDEN_PAGES[page - 11]);
    else if (page <= 19) draw_average_page(AVERAGE_PAGES[page - 14]);
    else if (page == 20) draw_recent_winners_page();
    else return draw_all_winners();
    return 1;
}

// The notice is flipped first so it stays visible while a slow page is built. The screen is then
// cleared and rebuilt. The selected label is drawn twice, grey over its green, to mark it. When
// draw_record_page returns 0 the final flip is skipped, so nothing of that page appears.
void draw_records_screen() {
    plat_clear_screen();
    text(200, 400, "表示準備中です…非常に時間がかかる可能性がありますm(__)m");
    plat_flip_screen();
    plat_clear_screen();
    draw_season_frame(SCREEN_RECORDS);
    for (int i = 0; i < RECORD_PAGE_COUNT; ++i) draw_button(page_label(i), green());
    draw_button(page_label(shown_page()), grey());
    if (draw_record_page(shown_page())) plat_flip_screen();
}

// Redraws the whole screen and pauses 200 ms before polling resumes. It returns 1 only when the
// redraw ended the game.
static int redraw_and_wait() {
    draw_records_screen();
    plat_wait_ms(200);
    return game_mode == MODE_QUIT;
}

// Acts only on page 21. Up lowers all_winners_page but not below 0, and down raises it but not
// past INT32_MAX. Both keys can act in one call, each with its own redraw.
static int poll_all_winners_keys() {
    if (shown_page() != ALL_WINNERS_PAGE) return 0;
    if (poll_key_press(KEY_UP) == 1) {
        if (all_winners_page > 0) --all_winners_page;
        if (redraw_and_wait()) return 1;
    }
    if (poll_key_press(KEY_DOWN) == 1) {
        if (all_winners_page < INT32_MAX) ++all_winners_page;
        if (redraw_and_wait()) return 1;
    }
    return 0;
}

// The first clicked label wins. records_page is set before the redraw so the new page is the one
// drawn.
static int poll_page_list() {
    for (int i = 0; i < RECORD_PAGE_COUNT; ++i)
        if (poll_button(page_label(i)) == 1) {
            records_page = i;
            return redraw_and_wait();
        }
    return 0;
}

// Acts only on the ekiden pages 11-13. After the section top 10 returns, the records screen is
// redrawn because that page cleared it.
static int poll_section_rows() {
    const int page = shown_page();
    if (page < 11 || page > 13) return 0;
    const ekiden_page& ekiden = EKIDEN_PAGES[page - 11];
    for (int s = 0; s < ekiden.sections; ++s)
        if (poll_button(section_row(s)) == 1) {
            draw_section_top10_page(ekiden.event->race_id, s);
            return redraw_and_wait();
        }
    return 0;
}

// The || chain stops the remaining polls only when one returns 1, meaning the game must quit. A
// normal action returns 0, so later polls still run in the same pass.
static int records_screen_polls() {
    return poll_all_winners_keys() || poll_page_list() || poll_section_rows();
}

void run_records_screen() {
    run_season_screen_loop({.screen = SCREEN_RECORDS, .draw = draw_records_screen, .own_polls = records_screen_polls});
}

// ---- the section top 10 ----------------------------------------------------------------------

static void draw_section_top10(int race_id, int section) {
    // When race_id has no ekiden page or section is outside 0..MAX_SECTIONS-1, the frame holds
    // only the back button. Otherwise ten rows of section[k] are drawn from y 140.
    plat_clear_screen();
    draw_back_button();
    const ekiden_page* page = ekiden_page_of_race(race_id);
    if (page && section >= 0 && section < MAX_SECTIONS) {
        const section_record_entry& top = section_top10_of(page->event->ekiden);
        plat_draw_formatted(200, 100, grey(), font_normal, "%s　%d区歴代10傑", page->name, section + 1);
        for (int k = 0; k < TOP10; ++k) {
            const int y = 140 + 30 * k;
            plat_draw_formatted(200, y, grey(), font_normal, "%2d位", k + 1);
            minutes(250, y, "%02d分%02d秒", top.time[section][k]);
            plat_draw_formatted(350, y, grey(), font_normal, "%.12s(%d) %.12s", top.runner_name[section][k],
                                top.grade[section][k], top.university_name[section][k]);
            plat_draw_formatted(700, y, grey(), font_normal, "%d年に記録", top.year[section][k]);
        }
    }
    plat_flip_screen();
}

// Hands the drawing function and both arguments to run_back_page, which keeps the page up until
// "戻る" as the header describes.
void draw_section_top10_page(int race_id, int section) { run_back_page(draw_section_top10, race_id, section); }
