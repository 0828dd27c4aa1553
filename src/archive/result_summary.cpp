/*
 * Draws and runs the result summary of an archived ekiden from the snapshot copies and the
 * archive's record flags. A table of three summary kinds gives, for each race, its title, how many
 * places are shown and the member pointers into the university and runner records. summary_of
 * turns a race id into its kind, and draw_ekiden_result_summary draws one page from it. Only the
 * New Year ekiden has a second page of half tables, chosen by new_year_summary_page and turned by
 * its own input loop. The other races go through run_back_page.
 */
#include "archive/result_summary.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "race/meets.h"
#include "ui/ekiden_result_rows.h"
#include "ui/input.h"
#include "ui/season_frame.h"

struct summary_kind {
    int race_id;
    const char* title;
    int places;
    event_history university_record::*history;
    race_history runner_record::*runner_history;
};

static const summary_kind SUMMARIES[] = {
    {RACE_OCTOBER_EKIDEN, "%d年10月駅伝 結果概要", 10, &university_record::october_history,
     &runner_record::october_ekiden},
    {RACE_NOVEMBER_EKIDEN, "%d年11月駅伝 結果概要", 15, &university_record::november_history,
     &runner_record::november_ekiden},
    {RACE_NEW_YEAR_EKIDEN, "%d年正月駅伝 結果概要", 20, &university_record::new_year_history,
     &runner_record::new_year_ekiden},
};

// An unknown race_id falls back to the first entry, the October ekiden, so the answer is never a
// missing kind.
static const summary_kind& summary_of(int race_id) {
    for (const summary_kind& k : SUMMARIES)
        if (k.race_id == race_id) return k;
    return SUMMARIES[0];
}

static int archived_sections() {
    // The count is clamped to 0 to MAX_SECTIONS before it sizes the prize rows: for example -3
    // gives 0, and any count above MAX_SECTIONS gives MAX_SECTIONS.
    return archive_section_count < 0 ? 0 : archive_section_count > MAX_SECTIONS ? MAX_SECTIONS : archive_section_count;
}

static void draw_overview(const summary_kind& k) {
    draw_team_place_rows(universities_snapshot, k.history, k.places, archive_new_course_record_flag, nullptr);
    draw_section_prize_rows(runners_snapshot, RUNNER_COUNT, k.runner_history, universities_snapshot,
                            archived_sections(), archive_new_section_record_flags, -1);
}

void draw_ekiden_result_summary(int race_id) {
    const summary_kind& k = summary_of(race_id);
    const bool new_year = k.race_id == RACE_NEW_YEAR_EKIDEN;
    plat_clear_screen();
    draw_back_button();
    plat_draw_formatted(300, 50, grey(), font_normal, k.title, archive_year);
    // Page 1 of the New Year ekiden shows the half tables; page 0, and every other race, shows the
    // overview.
    if (new_year && new_year_summary_page == 1) draw_new_year_half_tables(universities_snapshot, archive_section_lengths);
    else draw_overview(k);
    if (new_year)
        plat_draw_text(2, 668, "↑↓で区間賞も含めた概要表示と前半成績・後半成績の表示の切替", grey(), font_normal);
    plat_flip_screen();
}

static void draw_summary_page(int race_id, int) { draw_ekiden_result_summary(race_id); }

void show_ekiden_result_summary(int race_id) {
    if (race_id != RACE_NEW_YEAR_EKIDEN) {
        run_back_page(draw_summary_page, race_id, 0);
        return;
    }
    draw_ekiden_result_summary(race_id);
    if (!wait_fresh_input()) return;
    while (game_mode != MODE_QUIT) {
        if (poll_button(BACK_BUTTON) == 1) return;
        // The page is redrawn only when the keys changed new_year_summary_page, not on every pass
        // of the loop.
        if (toggle_view_by_keys(new_year_summary_page)) draw_ekiden_result_summary(race_id);
        if (!pump_and_sleep()) return;
    }
}
