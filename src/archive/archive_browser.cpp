// The loop of an archive browser: leaving, the replay, course page and summaries it opens, the
// point keys, the pages, the views, the two-point entry and the one-university choice.
#include "archive/archive_browser.h"

#include "archive/browser_parts.h"
#include "archive/replay.h"
#include "archive/result_summary.h"
#include "core/palette.h"
#include "core/state.h"
#include "entry/course_pages.h"
#include "race/archive_reader.h"
#include "race/qualifiers.h"
#include "screens/last_race_summary.h"
#include "ui/input.h"
#include "ui/number_entry.h"
#include "ui/season_frame.h"

static void show_qualifier_course_page() { run_back_page(draw_archived_qualifier_course); }
static void show_student_half_course_page() { run_back_page(draw_archived_student_half_course); }

const archive_browser new_year_ekiden_browser = {
    .event = &new_year_ekiden_event,
    .title = "%d年正月駅伝",
    .team_view = TEAM_VIEW_EKIDEN,
    .summary = RACE_NEW_YEAR_EKIDEN,
    .replay = 1,
    .course_page = show_archived_ekiden_course,
};

const archive_browser october_ekiden_browser = {
    .event = &october_ekiden_event,
    .title = "%d年10月駅伝",
    .team_view = TEAM_VIEW_EKIDEN,
    .summary = RACE_OCTOBER_EKIDEN,
    .replay = 1,
    .course_page = show_archived_ekiden_course,
};

const archive_browser november_ekiden_browser = {
    .event = &november_ekiden_event,
    .title = "%d年11月駅伝",
    .team_view = TEAM_VIEW_EKIDEN,
    .summary = RACE_NOVEMBER_EKIDEN,
    .replay = 1,
    .course_page = show_archived_ekiden_course,
};

const archive_browser new_year_qualifier_browser = {
    .event = &new_year_qualifier_event,
    .title = "%d年正月の予選",
    .title_year_offset = 1,
    .team_view = TEAM_VIEW_PLAIN,
    .runner_pack_signs = 1,
    .filter_all = &qualifier_filter_all,
    .filter_university = &qualifier_filter_university,
    .course_page = show_qualifier_course_page,
};

const archive_browser student_half_browser = {
    .event = &student_half_event,
    .title = "%d年学生ハーフ",
    .runner_pack_signs = 1,
    .filter_all = &student_half_filter_all,
    .filter_university = &student_half_filter_university,
    .course_page = show_student_half_course_page,
};

// ---- the point along the course ---------------------------------------------------------------

static void enter_section(int s, int point) {
    archive_view_section = s;
    archive_view_point = point;
    archive_split_start = 0;
    archive_split_end = 1;
}

static int section_length(const archive_browser& b, int s) { return view_section_length(browser_view(b), s); }

static void point_forward(const archive_browser& b, int k) {
    const int s = archive_view_section, p = archive_view_point, length = shown_section_length(b);
    if (k == 1 ? p < length : p + k < length) archive_view_point = p + k;
    else if (k > 1 && p != length) archive_view_point = length;
    else if (s + 1 < view_section_count(browser_view(b))) enter_section(s + 1, 0);
}

// Back by 1 stops at the section's start; back by 10 or 100 passes over it to the end of the
// section before, or stops at the course's start.
static void point_back(const archive_browser& b, int k) {
    const int s = archive_view_section, p = archive_view_point;
    if (k == 1 ? p >= 1 : p > k) archive_view_point = p - k;
    else if (s > 0) enter_section(s - 1, section_length(b, s - 1));
    else if (k > 1) archive_view_point = 0;
}

// One step of the point: +-1, +-10 or +-100 (100 m each).
static void move_point(const archive_browser& b, int step) {
    if (step > 0) point_forward(b, step);
    else point_back(b, -step);
}

// A holding with a shorter course opens at its start; a stretch past the section's end becomes
// the first 100 m.
static void fit_view_to_course(const archive_browser& b) {
    const int sections = view_section_count(browser_view(b));
    if (archive_view_section < 0 || archive_view_section >= sections || archive_view_point < 0 ||
        archive_view_point > shown_section_length(b)) {
        archive_view_section = 0;
        archive_view_point = 0;
    }
    if (archive_split_end > shown_section_length(b) || archive_split_start < 0 || archive_split_start >= archive_split_end) {
        archive_split_start = 0;
        archive_split_end = 1;
    }
}

// ---- the dialogs ----------------------------------------------------------------------------

static void draw_question(const char* question) {
    plat_clear_screen();
    plat_draw_text(200, 150, question, grey(), font_normal);
}

// The stretch of view 2: its start, then its end; Esc at either keeps the old stretch.
static void ask_stretch(const archive_browser& b) {
    const int length = shown_section_length(b);
    if (length < 1) return;
    int start = 0, end = 0;
    draw_question("始点を100m単位で入力してください（例:10.7km地点なら107）");
    plat_draw_formatted(200, 170, grey(), font_normal, "0から%dまでの範囲で入力願います(ESCでキャンセル)", length - 1);
    if (!input_number_in_range(200, 200, length - 1, 0, 1, &start)) return;
    draw_question("終点を100m単位で入力してください（例:15.0km地点なら150）");
    plat_draw_formatted(200, 170, grey(), font_normal, "%dから%dまでの範囲で入力願います(ESCでキャンセル)", start + 1,
                        length);
    if (!input_number_in_range(200, 200, length, start + 1, 1, &end)) return;
    archive_split_start = start;
    archive_split_end = end;
}

// The universities the one-university list can show, with the row of each in the choice.
static int choice_y(const archive_browser& b, int listed) {
    return b.event->taking_part ? 100 + 20 * listed : 100 + 16 * listed;
}

static void draw_university_choice(const archive_browser& b) {
    plat_clear_screen();
    plat_draw_text(400, 60, "全ての出場大学", green(), font_normal);
    for (int u = 0, listed = 0; u < UNIVERSITY_COUNT; ++u)
        if (takes_part(b, u))
            plat_draw_formatted(400, choice_y(b, listed++), green(), font_normal, "%.13s", universities_snapshot[u].name);
    plat_draw_text(200, 10, "表示する大学を選択してください", grey(), font_normal);
    plat_flip_screen();
}

// 1 once a choice is made, 0 when the window closed.
static int choose_university(const archive_browser& b) {
    draw_university_choice(b);
    for (;;) {
        if (poll_click(400, 60, 528, 76) == 1) {
            *b.filter_all = 1;
            return 1;
        }
        for (int u = 0, listed = 0; u < UNIVERSITY_COUNT; ++u) {
            if (!takes_part(b, u)) continue;
            const int y = choice_y(b, listed++);
            if (poll_click(400, y, 528, y + 16) != 1) continue;
            *b.filter_all = 0;
            *b.filter_university = u;
            return 1;
        }
        if (!pump_and_sleep()) return 0;
    }
}

// ---- the loop ---------------------------------------------------------------------------------

// Every action that stays in the browser redraws it and waits 200 ms.
static void acted(const archive_browser& b) {
    if (quit_requested()) return;
    draw_archive_browser(b);
    plat_wait_ms(200);
}

static void poll_sub_screens(const archive_browser& b) {
    if (b.replay && poll_button(BROWSER_REPLAY) == 1) {
        run_replay(*b.event);
        acted(b);
    }
    if (poll_button(BROWSER_COURSE) == 1) {
        b.course_page();
        acted(b);
    }
    if (b.summary && poll_button(BROWSER_SUMMARY) == 1) {
        show_ekiden_result_summary(b.summary);
        acted(b);
    }
}

// A university row of the ekiden's list opens that university's result in the holding shown.
// The row lists only universities that ran this holding, so the page opens whatever the latest
// holding says (the live history would turn away a past year's runners).
static void poll_university_rows(const archive_browser& b) {
    if (b.team_view != TEAM_VIEW_EKIDEN || shown_view_mode() != VIEW_TEAMS) return;
    for (int row = 0; row < BROWSER_ROWS; ++row) {
        const int u = archive_row_universities[row];
        if (u < 0 || u >= UNIVERSITY_COUNT || poll_click(100, 200 + 48 * row, 244, 224 + 48 * row) != 1) continue;
        run_back_page(draw_last_race_summary, u, b.event->race_id);
        acted(b);
    }
}

// The keys are read once a pass, so Shift and Ctrl held together take both of their steps.
static void poll_point_keys(const archive_browser& b) {
    const int right = poll_key_down(KEY_RIGHT), left = poll_key_down(KEY_LEFT);
    const int shift = poll_key_down(KEY_LSHIFT) || poll_key_down(KEY_RSHIFT);
    const int ctrl = poll_key_down(KEY_LCONTROL) || poll_key_down(KEY_RCONTROL);
    const struct {
        bool held;
        int step;
    } keys[] = {
        {right && !shift && !ctrl, 1}, {left && !shift && !ctrl, -1}, {shift && right, 10},
        {shift && left, -10},          {ctrl && right, 100},          {ctrl && left, -100},
    };
    for (const auto& k : keys) {
        if (!k.held) continue;
        move_point(b, k.step);
        acted(b);
    }
}

static void poll_page_keys(const archive_browser& b) {
    if (poll_key_down(KEY_UP)) {
        int32_t* page = shown_page(b);
        if (*page > 0) --*page;
        acted(b);
    }
    if (poll_key_down(KEY_DOWN)) {
        int32_t* page = shown_page(b);
        if (*page < last_page_of_view()) ++*page;
        acted(b);
    }
}

static void poll_view_buttons(const archive_browser& b) {
    for (const screen_button& button : VIEW_BUTTONS) {
        if (button.value == VIEW_TEAMS && b.team_view == TEAM_VIEW_NONE) continue;
        if (poll_button(button) != 1) continue;
        archive_view_mode = button.value;
        acted(b);
    }
    if (shown_view_mode() == VIEW_STRETCH && poll_button(STRETCH_BUTTON) == 1) {
        ask_stretch(b);
        acted(b);
    }
    if (b.filter_all && shown_view_mode() == VIEW_RUNNERS && poll_button(FILTER_BUTTON) == 1) {
        if (choose_university(b)) acted(b);
    }
}

// 1 when the player leaves: the next replay of a holding starts from its beginning.
static int poll_leave() {
    if (poll_button(BROWSER_LEAVE) != 1) return 0;
    replay_initialised = 0;
    return 1;
}

void browse_archive(const archive_browser& b, int year) {
    if (read_race_archive(archive_kinds[b.event->archive], year) != ARCHIVE_LOOKUP_FOUND) return;
    fit_view_to_course(b);
    draw_archive_browser(b);
    if (!wait_fresh_input()) return;
    while (!quit_requested()) {
        if (poll_leave()) return;
        poll_sub_screens(b);
        poll_university_rows(b);
        if (quit_requested()) return;
        poll_point_keys(b);
        poll_page_keys(b);
        poll_view_buttons(b);
        if (!pump_and_sleep()) return;
    }
}

void browse_new_year_ekiden_archive(int year) { browse_archive(new_year_ekiden_browser, year); }
void browse_october_ekiden_archive(int year) { browse_archive(october_ekiden_browser, year); }
void browse_november_ekiden_archive(int year) { browse_archive(november_ekiden_browser, year); }
void browse_new_year_qualifier_archive(int year) { browse_archive(new_year_qualifier_browser, year); }
void browse_student_half_archive(int year) { browse_archive(student_half_browser, year); }
