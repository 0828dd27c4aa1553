// The battle-history page of the university screen: fame and its rank, training power, target
// and seeds, the last five holdings of the five team events, the university's track records and
// the averages of its ten best times with their ranks; and the university's own records of an
// ekiden, which its titles open with the right button.
#include <cstddef>
#include <initializer_list>

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "core/team_rankings.h"
#include "plat.h"
#include "race/archive_reader.h"
#include "race/record_tables.h"
#include "screens/ekiden_pages.h"
#include "screens/last_race_summary.h"
#include "screens/university_screen.h"
#include "season/facilities.h"
#include "ui/buttons.h"
#include "ui/input.h"
#include "ui/season_frame.h"

static void grey_text(int x, int y, const char* s) { plat_draw_text(x, y, s, grey(), font_normal); }

// ---- the five team events --------------------------------------------------------------------

struct event_column {
    // The title's value holds the race id that a click passes on.
    screen_button title;
    event_history university_record::*history = nullptr;
    int32_t university_record::*wins = nullptr;          // null for the qualifiers
    int32_t university_record::*best_rank = nullptr;
    int32_t university_record::*appearances = nullptr;
};

// In the order the titles are polled: left button over all five, then the right over the ekidens.
static const event_column EVENT_COLUMNS[5] = {
    {.title = {"10月駅伝", 150, 112, 230, 128, nullptr, RACE_OCTOBER_EKIDEN},
     .history = &university_record::october_history,
     .wins = &university_record::october_wins,
     .best_rank = &university_record::october_best_rank,
     .appearances = &university_record::october_appearances},
    {.title = {"11月駅伝予選", 300, 112, 396, 128, nullptr, RACE_NOVEMBER_QUALIFIER},
     .history = &university_record::november_qualifier_history},
    {.title = {"11月駅伝", 450, 112, 530, 128, nullptr, RACE_NOVEMBER_EKIDEN},
     .history = &university_record::november_history,
     .wins = &university_record::november_wins,
     .best_rank = &university_record::november_best_rank,
     .appearances = &university_record::november_appearances},
    {.title = {"正月駅伝予選", 600, 112, 680, 128, nullptr, RACE_NEW_YEAR_QUALIFIER},
     .history = &university_record::new_year_qualifier_history},
    {.title = {"正月駅伝", 750, 112, 830, 128, nullptr, RACE_NEW_YEAR_EKIDEN},
     .history = &university_record::new_year_history,
     .wins = &university_record::new_year_wins,
     .best_rank = &university_record::new_year_best_rank,
     .appearances = &university_record::new_year_appearances},
};

// Counters are drawn only for columns with a wins pointer, which are the three ekidens. best_rank
// is stored 0-based and printed plus one.
static void draw_event_title_and_counters(const event_column& c, const university_record& uni) {
    draw_button(c.title, green());
    if (!c.wins) return;
    const int x = c.title.x;
    plat_draw_formatted(x, 132, grey(), font_normal, "優勝回数%2d回", uni.*c.wins);
    plat_draw_formatted(x, 152, grey(), font_normal, "最高順位%2d位", uni.*c.best_rank + 1);
    plat_draw_formatted(x, 172, grey(), font_normal, "出場回数%2d回", uni.*c.appearances);
}

// Row k is the holding k+1 before now, 24 px apart from y 200. The stored 0-based rank is printed
// plus one.
static void draw_event_history(const event_column& c, const university_record& uni) {
    const event_history& h = uni.*c.history;
    for (int k = 0; k < 5; ++k) {
        const int y = 200 + 24 * k;
        plat_draw_formatted(c.title.x, y, grey(), font_normal, "%2d回前", k + 1);
        plat_draw_formatted(c.title.x + 64, y, grey(), font_normal, "%2d位", h.rank[k] + 1);
    }
}

// ---- standing --------------------------------------------------------------------------------

static int fame_rank(int u) {
    // Rewrites the shared university_order and university_sort_keys with a fame ranking and reads
    // this university's place before any other ranking replaces it. The result is 1-based.
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        university_order[i] = i;
        university_sort_keys[i] = universities[i].fame;
    }
    rank_descending(university_order, university_sort_keys, UNIVERSITY_COUNT);
    return university_position(u) + 1;
}

// Only the player's university adds coach_rating. Every university adds its facilities' training
// sum.
static int shown_training_power(int u) {
    const int rating = u == player_university ? coach_rating : 0;
    return universities[u].training_power + rating + facility_training_sum(u);
}

// target_rank is stored 0-based and shown plus one.
static void draw_standing(int u) {
    const university_record& uni = universities[u];
    plat_draw_formatted(380, 60, grey(), font_normal, "名声 %d(%d位)", uni.fame, fame_rank(u));
    plat_draw_formatted(420, 84, grey(), font_normal, "育成力 %d", shown_training_power(u));
    plat_draw_formatted(300, 84, grey(), font_normal, "目標順位 %d位", uni.target_rank + 1);
    if (uni.new_year_seed == 1) grey_text(600, 60, "正月駅伝シード(10月駅伝出場権もあり)");
    if (uni.november_seed == 1) grey_text(600, 84, "11月駅伝シード");
}

// ---- track rows ------------------------------------------------------------------------------

static void draw_record_row(int y, int time, const char* runner, int grade, int year, int month, int day) {
    plat_draw_formatted(400, y, grey(), font_normal, "%2d分%02d秒", time / 60, time % 60);
    plat_draw_formatted(500, y, grey(), font_normal, "%.12s(%d)", runner, grade);
    plat_draw_formatted(660, y, grey(), font_normal, "%d年%d月%d日記録", year, month, day);
}

// The average of the ten best and the rank it gives the university among the 40.
static void draw_average(int u, int32_t runner_record::*time, int x, int rank_x, int y) {
    // Each sum holds ten times; the minutes are sum/600 and the seconds are sum/10 minus those
    // minutes. For example, 8459 gives 14 and 845-840 = 5, so 14分05秒. The rank is read straight
    // after this ranking so it belongs to this time.
    int32_t sums[UNIVERSITY_COUNT];
    rank_universities_by_ten_best(time, sums);
    const int sum = sums[u];
    plat_draw_formatted(x, y, grey(), font_normal, "%2d分%02d秒", sum / 600, sum / 10 - 60 * (sum / 600));
    plat_draw_formatted(rank_x, y, grey(), font_normal, "(%d位)", university_position(u) + 1);
}

// One entry per distance. recent_label_x shifts only the half-marathon's label.
struct track_rows {
    const char* record_label;
    const char* first_year_label;
    const char* best_label;
    const char* recent_label;
    int recent_label_x;
    university_track_best university_record::*best;
    university_first_year_best university_record::*first_year_best;
    int32_t runner_record::*best_time;
    int32_t runner_record::*recent_time;
};
static const track_rows TRACK_ROWS[3] = {
    {"5000m大学記録", "5000m1年生記録", "5000mbest上位10名平均", "5000m直近上位10名平均", 540,
     &university_record::best_5000m, &university_record::first_year_best_5000m, &runner_record::best_5000,
     &runner_record::recent_5000},
    {"1万m大学記録", "1万m1年生記録", "1万mbest上位10名平均", "1万m直近上位10名平均", 540,
     &university_record::best_10000m, &university_record::first_year_best_10000m, &runner_record::best_10000,
     &runner_record::recent_10000},
    {"ハーフ大学記録", "ハーフ1年生記録", "ハーフbest上位10名平均", "ハーフ直近上位10名平均", 535,
     &university_record::best_half, &university_record::first_year_best_half, &runner_record::best_half,
     &runner_record::recent_half},
};

// Three blocks 90 px apart from y 350, each with a record row, a first-year row and an averages
// row. Every draw_average re-ranks all universities, so each draw of this page ranks them six
// times.
static void draw_track_rows(int u) {
    const university_record& uni = universities[u];
    for (int d = 0; d < 3; ++d) {
        const track_rows& t = TRACK_ROWS[d];
        const int y = 350 + 90 * d;
        const university_track_best& best = uni.*t.best;
        const university_first_year_best& first = uni.*t.first_year_best;
        grey_text(150, y, t.record_label);
        draw_record_row(y, best.time, best.runner_name, best.grade, best.year, best.month, best.day);
        grey_text(150, y + 30, t.first_year_label);
        draw_record_row(y + 30, first.time, first.runner_name, 1, first.year, first.month, first.day);
        grey_text(150, y + 60, t.best_label);
        draw_average(u, t.best_time, 370, 440, y + 60);
        grey_text(t.recent_label_x, y + 60, t.recent_label);
        draw_average(u, t.recent_time, 760, 830, y + 60);
    }
}

// ---- the page --------------------------------------------------------------------------------

void draw_battle_history_page(int u) {
    // The three ekiden columns (0, 2, 4) get counters and history. The qualifiers (1, 3) get only
    // their title and history.
    const university_record& uni = universities[u];
    plat_draw_text(190, 70, "施設表示へ", green(), font_normal);
    grey_text(0, 688, "緑文字の「10月駅伝」「11月駅伝」「正月駅伝」を左クリックで前回の結果概要、右クリックで大学記録表示");
    draw_standing(u);
    for (int c : {0, 2, 4}) draw_event_title_and_counters(EVENT_COLUMNS[c], uni);
    for (int c : {0, 2, 4}) draw_event_history(EVENT_COLUMNS[c], uni);
    for (int c : {1, 3}) {
        draw_button(EVENT_COLUMNS[c].title, green());
        draw_event_history(EVENT_COLUMNS[c], uni);
    }
    draw_track_rows(u);
}

// ---- race titles -----------------------------------------------------------------------------

// The latest holding's summary, read only when the live history says the university ran it.
static void open_last_race_summary(int u, int race_id) {
    // If the live history says the university ran the race, the archive must load or nothing is
    // shown. If it did not run, the summary is shown without loading.
    if (university_took_part(u, race_id) && !load_last_race_archive(race_id)) return;
    show_last_race_summary(u, race_id);
}

// A left press on any of the five titles opens the last-race summary. A right press works only on
// the ekidens, whose wins pointer is set, and opens the university's records. Either way the
// university screen is redrawn and 1 is returned.
int poll_race_titles(int u) {
    for (const event_column& c : EVENT_COLUMNS)
        if (poll_mouse_down(c.title.x, c.title.y, c.title.x2, c.title.y2) == 1) {
            open_last_race_summary(u, c.title.value);
            draw_university_screen();
            plat_wait_ms(200);
            return 1;
        }
    for (const event_column& c : EVENT_COLUMNS)
        if (c.wins && poll_mouse_down(c.title.x, c.title.y, c.title.x2, c.title.y2) == 2) {
            show_university_race_records(c.title.value);
            draw_university_screen();
            plat_wait_ms(200);
            return 1;
        }
    return 0;
}

// ---- the university's own records of an ekiden -------------------------------------------------

void draw_university_race_records(int university, int race_id) {
    // Without an ekiden page for race_id, or with a university outside 0..UNIVERSITY_COUNT-1, only
    // the back button is drawn.
    plat_clear_screen();
    draw_back_button();
    const ekiden_page* page = ekiden_page_of_race(race_id);
    if (page && university >= 0 && university < UNIVERSITY_COUNT) {
        university_record& uni = universities[university];
        const int ekiden = page->event->ekiden;
        const university_section_records& best = university_section_records_of(uni, ekiden);
        const university_first_year_section_records& first = university_first_year_section_records_of(uni, ekiden);
        // Stored in seconds and split into hours, minutes and seconds. Section times below are
        // split the same way.
        const int team = uni.team_record_time[ekiden];
        plat_draw_formatted(300, 50, grey(), font_normal, "%s　%.12sの大学記録", page->name, uni.name);
        plat_draw_formatted(200, 80, grey(), font_normal, "総合タイム %d年 %d時間%02d分%02d秒",
                            uni.team_record_year[ekiden], team / 3600, team % 3600 / 60, team % 60);
        grey_text(200, 110, "記録年　選手名(学年)　区間走破タイム、右は一年生大学記録");
        for (int k = 0; k < page->sections; ++k) {
            const int y = 140 + 30 * k;
            plat_draw_formatted(100, y, grey(), font_normal, "%2d区", k + 1);
            plat_draw_formatted(150, y, grey(), font_normal, "%2d年", best.year[k]);
            plat_draw_formatted(250, y, grey(), font_normal, "%.12s(%d)", best.runner_name[k], best.grade[k]);
            plat_draw_formatted(450, y, grey(), font_normal, "%d時間%02d分%02d秒", best.time[k] / 3600,
                                best.time[k] % 3600 / 60, best.time[k] % 60);
            plat_draw_formatted(600, y, grey(), font_normal, "%2d年", first.year[k]);
            plat_draw_formatted(700, y, grey(), font_normal, "%.12s(%d)", first.runner_name[k], 1);
            plat_draw_formatted(900, y, grey(), font_normal, "%d時間%02d分%02d秒", first.time[k] / 3600,
                                first.time[k] % 3600 / 60, first.time[k] % 60);
        }
    }
    plat_flip_screen();
}

void show_university_race_records(int race_id) {
    // The university comes from university_cursor, not from a parameter.
    run_back_page(draw_university_race_records, university_cursor, race_id);
}
