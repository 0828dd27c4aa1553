/*
 * Draws the result rows that the ekiden pages share, from a university table and a runner table
 * passed in, so one set of code serves both live and archived data. Places come from each
 * university's rank[0] in a chosen history, found by a linear search for each place. Section
 * prizes come from runner rows. The half tables sum each starter's segment times over five
 * sections, rank them with rank_ascending into the shared university_order and
 * university_sort_keys, and print them beside the overall order.
 */
#include "ui/ekiden_result_rows.h"

#include <cstdio>

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/state.h"
#include "plat.h"
#include "ui/formats.h"

// The search is linear, so when several universities hold the same place only the lowest index is
// found. Only rank[0] is compared.
int university_of_place(const university_record* table, event_history university_record::*history,
                        int place) {
    for (int u = 0; u < UNIVERSITY_COUNT; u++)
        if ((table[u].*history).rank[0] == place) return u;
    return -1;
}

// whole_seconds truncates, so 3725.9 s gives 3725: " 1時間02分05秒".
static void format_hours(char* out, int size, double seconds) {
    const int t = whole_seconds(seconds);
    snprintf(out, size, "%2d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
}

void draw_team_time(int x, int y, double seconds) {
    char time[40];
    format_hours(time, sizeof time, seconds);
    plat_draw_text(x, y, time, grey(), font_normal);
}

// Names of damaged archive rows are printed bounded to their fields.
static const char* name_of(const university_record* table, int u) {
    // An index outside 0..UNIVERSITY_COUNT-1, including -1, gives an empty name instead of
    // indexing the table.
    return u >= 0 && u < UNIVERSITY_COUNT ? table[u].name : "";
}

void draw_team_place_rows(const university_record* table, event_history university_record::*history,
                          int places, int course_record, const int32_t* fame) {
    for (int p = 0; p < places; p++) {
        const int u = university_of_place(table, history, p);
        if (u < 0) continue;
        char time[40], fame_text[24] = "";
        format_hours(time, sizeof time, (table[u].*history).team_time[0]);
        // fame is indexed by place, not by university, so fame[0] is the winner's award.
        if (fame) snprintf(fame_text, sizeof fame_text, " +%d名声", fame[p]);
        // %.13s caps the university name at 13 bytes. The course-record note is added only on
        // place 0.
        plat_draw_formatted(2, 150 + 24 * p, grey(), font_normal, "%2d位　%.13s　%s%s%s", p + 1,
                            table[u].name, time, fame_text,
                            p == 0 && course_record == 1 ? " ※大会新" : "");
    }
}

static int section_winner(const runner_record* rows, int row_count,
                          race_history runner_record::*history, int section) {
    for (int i = 0; i < row_count; i++) {
        const runner_record& r = rows[i];
        // When two runners are marked first in the same section, row order decides between them.
        if (history_entry(r, r.*history) == section && history_place(r, r.*history) == 0) return i;
    }
    return -1;
}

void draw_section_prize_rows(const runner_record* rows, int row_count,
                             race_history runner_record::*history, const university_record* table,
                             int sections, const int32_t* record_flags, int section_fame) {
    plat_draw_text(600, 130, "区間賞", grey(), font_normal);
    // A sections count above MAX_SECTIONS still draws at most MAX_SECTIONS rows.
    for (int s = 0; s < sections && s < MAX_SECTIONS; s++) {
        const int i = section_winner(rows, row_count, history, s);
        if (i < 0) continue;
        const runner_record& r = rows[i];
        // Section times show only minutes and seconds, so 3725 s would print as 62分05秒.
        const int t = whole_seconds(history_time(r, r.*history));
        char fame_text[24] = "";
        if (section_fame >= 0) snprintf(fame_text, sizeof fame_text, " +%d名声", section_fame);
        // %.16s bounds the runner name and %.13s the university name. The grade follows the name
        // in parentheses.
        plat_draw_formatted(500, 150 + 24 * s, grey(), font_normal, "%2d区　%.16s(%d)%.13s　%02d分%02d秒%s%s",
                            s + 1, r.name, r.grade, name_of(table, r.university), t / 60, t % 60,
                            fame_text, record_flags[s] == 1 ? " ※区間新" : "");
    }
}

static void draw_ranked_row(int x, int y, int place, const char* name, double seconds) {
    char time[40];
    format_hours(time, sizeof time, seconds);
    plat_draw_formatted(x, y, grey(), font_normal, "%2d位 %.13s %s", place, name, time);
}

// Sums the segments of sections first..last of every starter and ranks them, fastest first.
static void rank_half(const university_record* table, const int32_t* section_lengths, int first,
                      int last) {
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        university_order[u] = u;
        // A rank[0] below 0 marks a university that did not start. Its key stays NOT_RUNNING and
        // no segments are summed.
        university_sort_keys[u] = NOT_RUNNING;
        if (table[u].new_year_history.rank[0] < 0) continue;
        double sum = 0;
        for (int s = first; s <= last; s++) {
            // Each section length is clamped to 0..MAX_STEPS, so the inner loop reads at most
            // MAX_STEPS segments of segment_times[s]. A negative length adds nothing.
            const int length = section_lengths[s] < 0 ? 0 : section_lengths[s] > MAX_STEPS ? MAX_STEPS
                                                                                     : section_lengths[s];
            for (int w = 0; w < length; w++) sum += table[u].segment_times[s][w];
        }
        university_sort_keys[u] = sum;
    }
    // draw_half_table reads university_sort_keys by rank position k, alongside
    // university_order[k].
    rank_ascending(university_order, university_sort_keys, UNIVERSITY_COUNT);
}

static void draw_half_table(const university_record* table, const int32_t* section_lengths, int first,
                            int x, const char* title) {
    plat_draw_text(x, 130, title, grey(), font_normal);
    // first + 4 makes each half five sections: 0..4, then 5..9.
    rank_half(table, section_lengths, first, first + 4);
    // At most 20 rows are drawn. The loop stops at the first non-starter, since non-starters sort
    // last.
    for (int k = 0; k < 20; k++) {
        const int u = university_order[k];
        if (table[u].new_year_history.rank[0] < 0) break;
        draw_ranked_row(x, 150 + 24 * k, k + 1, table[u].name, university_sort_keys[k]);
    }
}

void draw_new_year_half_tables(const university_record* table, const int32_t* section_lengths) {
    // The overall order is places 0 to 19 by rank[0], each row with that university's team time. A
    // place nobody holds draws no row.
    for (int p = 0; p < 20; p++) {
        const int u = university_of_place(table, &university_record::new_year_history, p);
        if (u >= 0) draw_ranked_row(2, 150 + 24 * p, p + 1, table[u].name, table[u].new_year_history.team_time[0]);
    }
    draw_half_table(table, section_lengths, 0, 370, "前半区間(1～5区)成績");
    draw_half_table(table, section_lengths, 5, 700, "後半区間(6～10区)成績");
}
