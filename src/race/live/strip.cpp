// The 2-D strip: one row per taking-part university in index order on a strip that scrolls with
// the leader, kilometre and section-end lines, runner tags and places.
#include <cstring>

#include "core/palette.h"
#include "core/state.h"
#include "race/live/live_view.h"
#include "race/live/view_parts.h"
#include "ui/formats.h"

// Row k of the strip starts at y 100 + 32 k; the bands and the team rows both use this.
static constexpr int ROW_TOP = 100;
static constexpr int ROW_HEIGHT = 32;

// The leader's sprite stays at x 700 once past it; the finish settles at x 974.
static int strip_scroll(const race_view& v) {
    const int course = view_2d_step_pixels * view_total_steps(v);
    int lead = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u)
        if (view_takes_part(v, u) && view_2d_team_offset[u] > lead) lead = view_2d_team_offset[u];
    // Sprites sit at scroll + 250 + offset, so a lead of 600 gives scroll -150 and the leader at x
    // 700.
    int scroll = lead < 451 ? 0 : 450 - lead;
    // Once the lead passes course - 700 the scroll stops at 700 - course, putting the finish line
    // (scroll + 274 + course) at x 974.
    if (course - 700 < lead) scroll = 700 - course;
    return scroll;
}

static void draw_row_bands(const race_view& v) {
    int k = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        if (!view_takes_part(v, u)) continue;
        const int y = ROW_TOP + ROW_HEIGHT * k;
        // k counts only taking-part teams, so bands alternate by row rather than by university
        // index.
        if (k++ % 2 == 0) plat_draw_box(0, y, 1023, y + ROW_HEIGHT, stripe_green(), 1);
    }
}

static void draw_course_lines(const race_view& v, int scroll) {
    int steps = 0;
    for (int s = 0; s < view_section_count(v); ++s) {
        const int length = view_section_length(v, s);
        for (int i = 10; i <= length; i += 10) {
            const int offset = view_2d_step_pixels * (steps + i);
            // Offsets are stored for at most the first 30 km of a section; later kilometres are
            // still drawn.
            if (i / 10 <= 30) view_2d_km_marks[s][i / 10 - 1] = offset;
            const int x = scroll + 274 + offset;
            // Lines at x 250 or less are not drawn, but their offsets above are still stored.
            if (x <= 250) continue;
            plat_draw_box(x, 100, x + 2, 733, line_grey(), 1);
            plat_draw_formatted(x - 16, 735, grey(), font_normal, "%dkm", i / 10);
        }
        // steps runs on across sections, so every offset is measured from the course start.
        steps += length;
        const int offset = view_2d_step_pixels * steps;
        view_2d_section_ends[s] = offset;
        const int x = scroll + 274 + offset;
        if (x <= 250) continue;
        plat_draw_box(x, 100, x + 2, 733, yellow(), 1);
        plat_draw_formatted(x - 32, 80, grey(), font_normal, "%d区終点", s + 1);
    }
}

// "%s(%d)" of the team's runner on a black box that ends at the sprite.
static void draw_runner_tag(int u, int x, int y, const race_view& v) {
    const int slot = runner_of_team(u, team_section[u]);
    if (slot < 0) return;   // a team without its runner in this section runs untagged
    const runner_record& r = v.source.runners[slot];
    // The box widens 8 pixels per name byte (at most 13) plus 32 for the grade in brackets.
    const int n = (int)strnlen(r.name, 13);
    plat_draw_box(x - 8 * n - 32, y, x, y + 18, black(), 1);
    plat_draw_formatted(x - 8 * n - 32, y, grey(), font_normal, "%.13s(%d)", r.name, r.grade);
}

static void draw_team_row(const race_view& v, int u, int y, int scroll) {
    const university_record& team = view_university(v, u);
    const int x = scroll + 250 + view_2d_team_offset[u];
    // Until the clock passes 0.1 no tag, place or time is drawn.
    const bool started = race_clock > 0.1;
    if (started && !team_finished[u]) draw_runner_tag(u, x, y, v);
    plat_draw_image_mirrored(x, y, runner_sprite, 1);
    plat_draw_box(40, y, 184, y + 24, black(), 1);
    plat_draw_formatted(40, y, grey(), font_large, "%.13s", team.name);
    plat_draw_box(0, y, 32, y + 16, black(), 1);
    if (!started) return;
    // Places are 0-based; the first three print red.
    const int place = team_finished[u] ? view_final_place(v, u) : team_display_rank[u];
    plat_draw_formatted(0, y, place < 3 ? red() : grey(), font_normal, "%2d位", place + 1);
    if (!team_finished[u]) return;
    // Final times print as hours, minutes and seconds: 3725 reads "01時間02分05秒".
    const int t = shown_whole_seconds(view_final_time(v, u));
    plat_draw_box(280, y, 392, y + 16, black(), 1);
    plat_draw_formatted(280, y, grey(), font_normal, "%02d時間%02d分%02d秒", t / 3600, t % 3600 / 60, t % 60);
}

void draw_race_strip(const race_view& v) {
    draw_row_bands(v);
    const int scroll = strip_scroll(v);
    draw_course_lines(v, scroll);
    int k = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u)
        if (view_takes_part(v, u)) draw_team_row(v, u, ROW_TOP + ROW_HEIGHT * k++, scroll);
}
