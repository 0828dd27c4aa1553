// What an archive browser draws: its header and buttons, the point line, and the rows of its
// three views (universities at the point, runners at the point, runners between two points),
// each ranked afresh from the archived 100 m times at every drawing.
#include "archive/browser_parts.h"
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "ui/formats.h"

const screen_button BROWSER_LEAVE = {" 戻る ", 210, 0, 274, 16};
const screen_button BROWSER_SUMMARY = {"全体概要表示", 400, 0, 528, 16};
const screen_button BROWSER_REPLAY = {"VTR再生", 600, 0, 728, 16};
const screen_button BROWSER_COURSE = {"コース紹介", 800, 30, 896, 46};
const screen_button VIEW_BUTTONS[3] = {
    {"大学順表示", 10, 170, 90, 186, nullptr, VIEW_TEAMS},
    {"個人順表示", 110, 170, 190, 186, nullptr, VIEW_RUNNERS},
    {"定点間個人", 210, 170, 290, 186, nullptr, VIEW_STRETCH},
};
const screen_button STRETCH_BUTTON = {"表示定点変更", 310, 170, 406, 186};
const screen_button FILTER_BUTTON = {"表示大学設定", 310, 170, 406, 186};

race_view browser_view(const archive_browser& b) { return {*b.event, archived_race_source}; }

// Any stored mode other than 1 or 2, such as -1 or 5, falls back to the university list, so
// callers need test only three cases; for a browser without that list, mode 0 draws the point line
// and no rows.
int shown_view_mode() {
    return archive_view_mode == VIEW_RUNNERS || archive_view_mode == VIEW_STRETCH ? archive_view_mode : VIEW_TEAMS;
}

int shown_section_length(const archive_browser& b) { return view_section_length(browser_view(b), archive_view_section); }

// The student half keeps no participation flag: every university is in it.
bool takes_part(const archive_browser& b, int u) {
    // Without a participation flag only the index range decides, so u outside 0 to
    // UNIVERSITY_COUNT-1 is still refused.
    if (!b.event->taking_part) return u >= 0 && u < UNIVERSITY_COUNT;
    return view_takes_part(browser_view(b), u);
}

int filtered_list_shown(const archive_browser& b) {
    // A set filter_all pointing at a nonzero value means the whole field; only zero, in view 1,
    // switches to the one-university list.
    return b.filter_all && shown_view_mode() == VIEW_RUNNERS && *b.filter_all == 0;
}

// Each view keeps its own page counter, so switching views returns to the page last seen there;
// view 1 keeps two, one for the whole field and one for the filtered list.
int32_t* shown_page(const archive_browser& b) {
    if (shown_view_mode() == VIEW_TEAMS) return &archive_team_page;
    if (shown_view_mode() == VIEW_STRETCH) return &archive_split_page;
    return filtered_list_shown(b) ? &archive_filtered_page : &archive_runner_page;
}

// With ten rows a page, four team pages cover positions 0 to 39 and 160 runner pages cover 0 to
// 1599.
int last_page_of_view() { return shown_view_mode() == VIEW_TEAMS ? TEAM_PAGES - 1 : RUNNER_PAGES - 1; }

// Row 0 sits at y 200 and row 9 at 632, above the help lines at 719 and below.
static int row_y(int row) { return 200 + 48 * row; }

// ---- the columns every row ends with --------------------------------------------------------

// A time as the rows show it: within 0 and the no-time value (a NaN as 0), so nothing runs past its field.
static double shown_time(double t) { return !(t >= 0) ? 0 : t > NO_TIME_D ? NO_TIME_D : t; }

static void draw_gap(int x, int y, double seconds) {
    // The seconds are truncated toward zero before splitting: 75.9 gives m 1, r 15, "+1分15秒"; 42.3
    // gives "+42秒". Rows are ranked ascending and the clamp keeps that order, so the gap is not
    // negative.
    const int g = (int)seconds, m = g / 60, r = g - 60 * m;
    if (m == 0) plat_draw_formatted(x, y, grey(), font_large, "%+02d秒", r);
    else plat_draw_formatted(x, y, grey(), font_large, "%+d分%02d秒", m, r);
}

// The gap to the position before (but for the first), the time and its thousandths.
static void draw_time_columns(int gap_x, int y, int position, double t, double before) {
    // Both this time and the one before are clamped, so the gap is taken between the values
    // actually shown.
    t = shown_time(t);
    if (position > 0) draw_gap(gap_x, y, t - shown_time(before));
    // For t = 7384.25: h 2, m 3, s 4, drawn " 2時間03分04秒", and the thousandths 7384250 - 7384000
    // give ".250".
    const int h = (int)(t / 3600), m = (int)((t - 3600.0 * h) / 60), s = (int)(t - 3600.0 * h - 60.0 * m);
    plat_draw_formatted(590, y, grey(), font_large, "%2d時間%02d分%02d秒", h, m, s);
    plat_draw_formatted(772, y, grey(), font_normal, ".%03d", (int)(t * 1000) - 1000 * (int)t);
}

// "%d集", "出" and "落" of the 100 m before the point, one over the other.
static void draw_pack_signs(const runner_record& r, int point, int y) {
    // Point 0 has no 100 m before it, a point past MAX_STEPS lies outside the step arrays, and the
    // grade chooses the first index, so each of these cases draws nothing.
    if (point <= 0 || point > MAX_STEPS || !has_school_year(r)) return;
    // Step w is the one ending at the point: point 25 reads step 24, the stretch from 2.4 to 2.5
    // km.
    const int g = r.grade - 1, w = point - 1;
    if (r.step_pack_ids[g][w] > 0) plat_draw_formatted(0, y + 4, grey(), font_normal, "%d集", r.step_pack_ids[g][w]);
    if (r.step_broke_away[g][w] > 0) plat_draw_text(0, y + 4, "出", grey(), font_normal);
    if (r.step_dropped_back[g][w] > 0) plat_draw_text(0, y + 4, "落", grey(), font_normal);
}

// ---- view 0: the universities at the point --------------------------------------------------

static void rank_teams_at_point(const archive_browser& b) {
    const race_view v = browser_view(b);
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        // A university not taking part gets NO_TIME_D and sorts after every real time.
        const double t = takes_part(b, u) ? view_team_time_at(v, u, archive_view_section, archive_view_point) : NO_TIME_D;
        // The time is also written into the university snapshot, beside the sort key used for
        // ranking.
        universities_snapshot[u].team_time = t;
        university_order[u] = u;
        university_sort_keys[u] = t;
    }
    // The rows read university_sort_keys by position, so the ranking must leave keys in the same
    // order as university_order.
    rank_ascending(university_order, university_sort_keys, UNIVERSITY_COUNT);
}

// The first runner row, in slot order, of university u in the section.
static const runner_record* section_runner_of(const archive_browser& b, int u, int s) {
    const race_view v = browser_view(b);
    // A linear scan in slot order; when no runner of u runs section s the row shows no runner
    // name.
    for (const runner_record& r : runners_snapshot)
        if (r.university == u && view_runner_section(v, r) == s) return &r;
    return nullptr;
}

static void draw_team_row(const archive_browser& b, int position, int row) {
    const int u = university_order[position], y = row_y(row);
    const bool ekiden = b.team_view == TEAM_VIEW_EKIDEN;
    plat_draw_formatted(40, y, grey(), font_large, "%2d位", position + 1);
    plat_draw_formatted(100, y, ekiden ? green() : grey(), font_large, "%.13s", universities_snapshot[u].name);
    // Records which university each row shows, so that a click on a row's name can be matched to
    // its university.
    archive_row_universities[row] = u;
    if (ekiden) {
        if (const runner_record* r = section_runner_of(b, u, archive_view_section)) {
            plat_draw_formatted(270, y, grey(), font_large, "%.13s(%d)", r->name, r->grade);
            draw_pack_signs(*r, archive_view_point, y);
        }
    }
    const double before = position > 0 ? university_sort_keys[position - 1] : 0;
    // The ekiden row moves the gap column from 440 to 476 to make room for the runner drawn at
    // 270.
    draw_time_columns(ekiden ? 476 : 440, y, position, university_sort_keys[position], before);
}

static void draw_team_view(const archive_browser& b) {
    if (b.team_view == TEAM_VIEW_NONE) return;
    rank_teams_at_point(b);
    for (int row = 0; row < BROWSER_ROWS; ++row) {
        // Cleared first so a blank row never keeps a university from an earlier drawing.
        archive_row_universities[row] = -1;
        // Page 2, row 3 gives position 23.
        const int position = BROWSER_ROWS * archive_team_page + row;
        // Non-participants rank last, so rows past the end of the field stay blank.
        if (position >= 0 && position < UNIVERSITY_COUNT && takes_part(b, university_order[position]))
            draw_team_row(b, position, row);
    }
}

// ---- views 1 and 2: the runners of the section ---------------------------------------------

static bool runs_shown_section(const archive_browser& b, const runner_record& r) {
    return view_runner_section(browser_view(b), r) == archive_view_section;
}

// His time from the section's start to the point (view 1) or over the stretch (view 2).
static double time_in_view(const archive_browser& b, const runner_record& r) {
    if (shown_view_mode() == VIEW_RUNNERS) return view_runner_time_to(r, archive_view_point);
    const int length = shown_section_length(b);
    // The stretch is clamped to 0..length: start -3, end 250 and length 213 sum steps 0 to 212,
    // and an empty stretch or missing splits give 0.
    const int start = archive_split_start < 0 ? 0 : archive_split_start;
    const int end = archive_split_end > length ? length : archive_split_end;
    const double* splits = split_times_of(r);
    return splits && end > start ? sum_of_steps(splits + start, end - start) : 0;
}

static void rank_runners_of_section(const archive_browser& b) {
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        runner_record& r = runners_snapshot[slot];
        // Runners of other sections get NO_TIME_D, rank behind every runner of the shown section,
        // and their section_elapsed is set to it too.
        const double t = runs_shown_section(b, r) ? time_in_view(b, r) : NO_TIME_D;
        r.section_elapsed = t;
        runner_order[slot] = slot;
        runner_sort_keys[slot] = t;
    }
    rank_ascending(runner_order, runner_sort_keys, RUNNER_COUNT);
}

static void draw_runner_row(const archive_browser& b, int position, int row) {
    const runner_record& r = runners_snapshot[runner_order[position]];
    const int y = row_y(row);
    plat_draw_formatted(40, y, grey(), font_large, "%2d位", position + 1);
    if (b.runner_pack_signs && shown_view_mode() == VIEW_RUNNERS) draw_pack_signs(r, archive_view_point, y);
    plat_draw_formatted(112, y, grey(), font_large, "%.13s(%d)", r.name, r.grade);
    plat_draw_formatted(306, y, grey(), font_large, "%.13s", universities_snapshot[r.university].name);
    const double before = position > 0 ? runner_sort_keys[position - 1] : 0;
    draw_time_columns(476, y, position, runner_sort_keys[position], before);
}

static void draw_runner_view(const archive_browser& b) {
    rank_runners_of_section(b);
    const int page = *shown_page(b);
    for (int row = 0; row < BROWSER_ROWS; ++row) {
        const int position = BROWSER_ROWS * page + row;
        // Positions beyond the section's last runner hold other sections' runners, so those rows
        // are left blank.
        if (position >= 0 && position < RUNNER_COUNT && runs_shown_section(b, runners_snapshot[runner_order[position]]))
            draw_runner_row(b, position, row);
    }
}

// The one-university list: its runners in the order of the whole field, ten to a page. The
// first and last position of each page are kept as the saved game holds them.
static void draw_filtered_view(const archive_browser& b) {
    rank_runners_of_section(b);
    int u = *b.filter_university;
    // An out-of-range filter value falls back to university 0.
    if (u < 0 || u >= UNIVERSITY_COUNT) u = 0;
    // Every page bound is reset on each drawing, since rankings change with the point.
    for (int p = 0; p < RUNNER_PAGES; ++p) archive_page_starts[p] = archive_page_ends[p] = -1;
    int listed = 0;
    for (int position = 0; position < RUNNER_COUNT; ++position) {
        const runner_record& r = runners_snapshot[runner_order[position]];
        if (r.university != u || !runs_shown_section(b, r)) continue;
        // listed counts only this university's runners: the 13th (listed 12) lands on page 1, row
        // 2, while position keeps his place in the whole field for the "位" column.
        const int page = listed / BROWSER_ROWS, row = listed % BROWSER_ROWS;
        if (page < RUNNER_PAGES && row == 0) archive_page_starts[page] = position;
        if (page < RUNNER_PAGES && row == BROWSER_ROWS - 1) archive_page_ends[page] = position;
        // The walk continues past the shown page so that every page's bounds get filled.
        if (page == archive_filtered_page) draw_runner_row(b, position, row);
        ++listed;
    }
    // From the first page not full onward, unset starts and every end become RUNNER_COUNT-1: with
    // 13 listed, page 1 keeps its start but ends at RUNNER_COUNT-1, and pages 2 on hold
    // RUNNER_COUNT-1 twice.
    for (int p = listed / BROWSER_ROWS; p < RUNNER_PAGES; ++p) {
        if (archive_page_starts[p] == -1) archive_page_starts[p] = RUNNER_COUNT - 1;
        archive_page_ends[p] = RUNNER_COUNT - 1;
    }
}

// ---- the point line -------------------------------------------------------------------------

static void draw_point_line(const archive_browser& b) {
    const race_view v = browser_view(b);
    const int s = archive_view_section, p = archive_view_point, length = shown_section_length(b);
    if (shown_view_mode() == VIEW_STRETCH) {
        const int a = archive_split_start, e = archive_split_end;
        // Points are 100 m steps shown as km with one decimal: a 25 and e 130 give "
        // 2.5km地点～13.0km地点 距離10.5km".
        plat_draw_formatted(250, 30, grey(), font_large, "%2d区 %2d.%dkm地点～%2d.%dkm地点 距離%d.%dkm", s + 1, a / 10,
                            a % 10, e / 10, e % 10, (e - a) / 10, (e - a) % 10);
        return;
    }
    // The elevation steps summed through the point are scaled by 100 and truncated; the rise shown
    // beside them is of step p-1, the same step before the point that the pack signs read.
    const int altitude = (int)(100 * view_sum_through(v, archived_race_source.elevation_steps, s, p));
    plat_draw_formatted(250, 30, grey(), font_large, "%2d区 %2d.%dkm地点(%2d.%dkm)   標高%dm(%+.1f)", s + 1, p / 10,
                        p % 10, length / 10, length % 10, altitude, view_step_rise(v, s, p - 1));
}

void draw_browser_lists(const archive_browser& b) {
    draw_point_line(b);
    if (shown_view_mode() == VIEW_TEAMS) draw_team_view(b);
    else if (filtered_list_shown(b)) draw_filtered_view(b);
    else draw_runner_view(b);
}

// ---- the whole screen -----------------------------------------------------------------------

static void draw_view_buttons(const archive_browser& b) {
    for (const screen_button& button : VIEW_BUTTONS) {
        // A browser without a university list has no button for it.
        if (button.value == VIEW_TEAMS && b.team_view == TEAM_VIEW_NONE) continue;
        // The button of the stored mode is drawn grey and the others green.
        draw_button(button, button.value == archive_view_mode ? grey() : green());
    }
    // STRETCH_BUTTON and FILTER_BUTTON share one place; the first is drawn only in view 2 and the
    // second only in view 1, so they never appear together.
    if (shown_view_mode() == VIEW_STRETCH) draw_button(STRETCH_BUTTON, green());
    if (b.filter_all && shown_view_mode() == VIEW_RUNNERS) draw_button(FILTER_BUTTON, green());
}

static void draw_browser_header(const archive_browser& b) {
    draw_button(BROWSER_LEAVE, green());
    if (b.summary) draw_button(BROWSER_SUMMARY, green());
    if (b.replay) draw_button(BROWSER_REPLAY, green());
    draw_button(BROWSER_COURSE, green());
    // The title is a format taking the year: archive_year 5 with offset 1 prints 6.
    plat_draw_formatted(0, 30, grey(), font_normal, b.title, archive_year + b.title_year_offset);
    plat_draw_text(128, 30, temperature_word(archive_temperature_class), grey(), font_normal);
    plat_draw_text(180, 30, wind_word(archive_wind_class), grey(), font_normal);
    draw_view_buttons(b);
    // Pages count from 0, so page 0 shows "1頁目".
    plat_draw_formatted(900, 170, grey(), font_normal, "%d頁目", *shown_page(b) + 1);
    // The click hint appears only on an ekiden's university list, the one view whose names open a
    // summary.
    if (shown_view_mode() == VIEW_TEAMS && b.team_view == TEAM_VIEW_EKIDEN)
        plat_draw_text(10, 719, "大学名をクリックで概要表示", grey(), font_normal);
    plat_draw_text(10, 735, "↑↓キーでページ切り替え", grey(), font_normal);
    plat_draw_text(10, 751, "←→キーで表示地点100mずつ変更、SHIFTキー同時押しで1kmずつ、CTRLキー同時押しで10kmずつ",
                   grey(), font_normal);
}

void draw_browser_page(const archive_browser& b) {
    draw_browser_header(b);
    draw_browser_lists(b);
}

void draw_archive_browser(const archive_browser& b) {
    plat_clear_screen();
    draw_browser_page(b);
    plat_flip_screen();
}
