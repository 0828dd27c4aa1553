// The standings (key R) of one section: the teams in passing order with their race times and the
// section's runners with their places or times, at the section's end once the last team has
// passed it, or at the last team's point in the section it is running; and, in a live race of
// the event's record years, the course and section records at the same point.
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/saturating.h"
#include "core/state.h"
#include "race/live/live_view.h"
#include "race/live/view_parts.h"
#include "ui/formats.h"

enum standings_case { SECTION_ENDED, SECTION_AT_TAIL, SECTION_AHEAD };

struct standings_point {
    int state;      // standings_case
    int steps;      // whole 100 m run in the section at the tail's point
    double metres;  // metres into the section at the tail's point
};

// The last team still running that can finish, by the order of the frame on screen (finished
// teams lead it in 3-D and follow the running ones in 2-D; a team short of a runner never
// finishes and so never holds the section back); -1 when every team that can finish has.
static int last_running_team(const race_view& v) {
    for (int k = UNIVERSITY_COUNT - 1; k >= 0; --k) {
        const int u = university_order[k];
        if (view_takes_part(v, u) && !team_finished[u] && !view_team_short(v, u)) return u;
    }
    return -1;
}

static standings_point point_of_section(const race_view& v, int s) {
    const int tail = last_running_team(v);
    if (tail < 0 || s < team_section[tail]) return {SECTION_ENDED, 0, 0};
    if (s > team_section[tail]) return {SECTION_AHEAD, 0, 0};
    double before = 100.0 * view_steps_before(v, s);
    double metres = team_distance[tail] - before;
    if (metres < 0) metres = 0;
    return {SECTION_AT_TAIL, saturating_int(metres / 100), metres};
}

static void draw_hours(int x, int y, double seconds) {
    const int t = shown_whole_seconds(seconds);
    plat_draw_formatted(x, y, grey(), font_normal, "%2d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
}

static void draw_minutes(int x, int y, const char* format, double seconds) {
    const int t = shown_whole_seconds(seconds);
    plat_draw_formatted(x, y, grey(), font_normal, format, t / 60, t % 60);
}

static void draw_title(const race_view& v, int s, const standings_point& p) {
    const int length = view_section_length(v, s);
    if (p.state == SECTION_AT_TAIL) {
        const int km = saturating_int(p.metres / 1000);
        plat_draw_formatted(2, 2, grey(), font_large,
                            "%d区(%d.%dkm) %d.%dkm地点(最後尾通過の地点)　チーム通過順位・個人区間順位", s + 1,
                            length / 10, length % 10, km, saturating_int(p.metres / 100 - 10.0 * km));
    } else {
        plat_draw_formatted(2, 2, grey(), font_large, "%d区(%d.%dkm)終了時点　チーム通過順位・個人区間順位", s + 1,
                            length / 10, length % 10);
    }
}

static void draw_row_frame(int x1, int y, int x2, bool own) {
    if (!own) return;
    plat_draw_box(x1, y, x2, y + 20, red(), 0);
    plat_draw_box(x1, y - 1, x2, y + 21, red(), 0);
}

static void draw_runner_row(const race_view& v, int row, const runner_record* r, double seconds) {
    const int y = 148 + 25 * row;
    if (row % 2 == 0) plat_draw_box(0, y, 1023, y + 20, stripe_green(), 1);
    plat_draw_formatted(502, y + 2, grey(), font_normal, "%2d位", row + 1);
    if (!r) return;
    draw_row_frame(500, y, 1023, r->university == player_university);
    plat_draw_formatted(550, y + 2, grey(), font_normal, "%.13s(%d)", r->name, r->grade);
    plat_draw_formatted(700, y + 2, grey(), font_normal, "%.13s", view_university(v, r->university).name);
    draw_minutes(810, y + 2, "%2d分%02d秒", seconds);
}

// A finished section: the runners by their section places, a row for every place of the field
// (a place no runner holds keeps its band and number).
static void draw_section_places(const race_view& v, int s) {
    for (int row = 0; row < standings_team_count; ++row) {
        const runner_record* holder = nullptr;
        for (int slot = 0; slot < RUNNER_COUNT && !holder; ++slot) {
            const runner_record& r = v.source.runners[slot];
            if (view_runner_section(v, r) == s && history_place(r, r.*v.event.history) == row) holder = &r;
        }
        draw_runner_row(v, row, holder, holder ? history_time(*holder, holder->*v.event.history) : 0);
    }
}

// The section at the last team's point: the runners by their time from the section's start.
static void draw_runners_at_point(const race_view& v, int s, int steps) {
    double team_time[UNIVERSITY_COUNT];
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) team_time[u] = view_takes_part(v, u) ? 0 : NO_TIME_D;
    for (int slot = 0; slot < RUNNER_COUNT && steps > 0; ++slot) {
        const runner_record& r = v.source.runners[slot];
        if (view_runner_section(v, r) == s) team_time[r.university] += view_runner_time_to(r, steps);
    }
    int count = 0;
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        const runner_record& r = v.source.runners[slot];
        if (view_runner_section(v, r) != s) continue;
        runner_order[count] = slot;
        runner_sort_keys[count++] = team_time[r.university];
    }
    rank_ascending(runner_order, runner_sort_keys, count);
    for (int row = 0; row < count; ++row) draw_runner_row(v, row, &v.source.runners[runner_order[row]], runner_sort_keys[row]);
}

static void draw_record_lines(const race_view& v, int s, int steps) {
    const int length = view_section_length(v, s);
    plat_draw_formatted(0, 60, grey(), font_normal, "大会記録 %.13s(%d年に記録)", course_record_split_university,
                        course_record_split_year);
    plat_draw_text(50, 80, "記録タイム", grey(), font_normal);
    draw_hours(160, 80, view_sum_through(v, course_record_splits, view_section_count(v), 0));
    plat_draw_text(50, 100, "この地点", grey(), font_normal);
    draw_hours(160, 100, view_sum_through(v, course_record_splits, s, steps));
    plat_draw_formatted(550, 60, grey(), font_normal, "区間記録 %.13s(%d)%.13s(%d年に記録)",
                        section_record_split_runner_names[s], section_record_split_grades[s],
                        section_record_split_university_names[s], section_record_split_years[s]);
    plat_draw_text(700, 80, "記録タイム", grey(), font_normal);
    draw_minutes(810, 80, "%02d分%02d秒", sum_of_steps(section_record_splits[s], length));
    plat_draw_text(700, 100, "この地点", grey(), font_normal);
    draw_minutes(810, 100, "%02d分%02d秒", sum_of_steps(section_record_splits[s], steps));
}

// The teams taking part by their race time at the point; a team short of a runner before the
// point shows no time and follows every team that has one.
static void draw_team_column(const race_view& v, int s, const standings_point& p) {
    plat_draw_text(50, 125, "大学名", grey(), font_normal);
    plat_draw_text(160, 125, "走破タイム", grey(), font_normal);
    if (p.state == SECTION_AHEAD) return;
    int count = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        if (!view_takes_part(v, u)) continue;
        const double t = p.state == SECTION_ENDED ? view_team_time_at(v, u, s + 1, 0) : view_team_time_at(v, u, s, p.steps);
        standings_team_order[count] = u;
        university_sort_keys[count++] = t < NO_TIME_D ? t : NO_TIME_D;
    }
    rank_ascending(standings_team_order, university_sort_keys, count);
    for (int row = 0; row < count; ++row) {
        const int u = standings_team_order[row];
        const int y = 148 + 25 * row;
        draw_row_frame(0, y, 300, u == player_university);
        plat_draw_formatted(2, y + 2, grey(), font_normal, "%2d位", row + 1);
        plat_draw_formatted(50, y + 2, grey(), font_normal, "%.13s", view_university(v, u).name);
        draw_hours(160, y + 2, university_sort_keys[row]);
    }
}

static void draw_standings(const race_view& v) {
    const int s = standings_section;
    standings_team_count = view_taking_part_count(v);
    const standings_point p = point_of_section(v, s);
    plat_clear_screen();
    plat_draw_text(550, 125, "氏名(学年)", grey(), font_normal);
    plat_draw_text(700, 125, "所属大学", grey(), font_normal);
    plat_draw_text(810, 125, "走破タイム", grey(), font_normal);
    plat_draw_text(0, 748, "←→で表示区間切り替え、Rキーで戻る", grey(), font_normal);
    draw_title(v, s, p);
    if (p.state == SECTION_AHEAD) plat_draw_text(2, 150, "まだ最後尾がたどり着いていない区間です", grey(), font_normal);
    else if (p.state == SECTION_ENDED) draw_section_places(v, s);
    else draw_runners_at_point(v, s, p.steps);
    const bool records = v.source.archived == 0 && *v.source.year >= v.event.split_search_year;
    if (records && p.state != SECTION_AHEAD)
        draw_record_lines(v, s, p.state == SECTION_ENDED ? view_section_length(v, s) : p.steps);
    draw_team_column(v, s, p);
    plat_flip_screen();
}

void show_standings(const race_view& v) { run_section_pages(v, KEY_R, &standings_section, draw_standings, nullptr); }
