// The frame of the race view: header, team positions at race_clock, the 3-D scene or the 2-D
// strip, the start banner.
#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/saturating.h"
#include "core/state.h"
#include "race/live/live_view.h"
#include "race/live/view_parts.h"
#include "ui/formats.h"

// The first runner slot of each team in each section, rebuilt with every frame's positions.
static int section_runners[UNIVERSITY_COUNT][MAX_SECTIONS];

static void index_section_runners(const race_view& v) {
    for (auto& team : section_runners)
        for (int& slot : team) slot = -1;
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        const runner_record& r = v.source.runners[slot];
        const int s = view_runner_section(v, r);
        if (s >= 0 && section_runners[r.university][s] == -1) section_runners[r.university][s] = slot;
    }
}

int runner_of_team(int u, int s) {
    if (u < 0 || u >= UNIVERSITY_COUNT || s < 0 || s >= MAX_SECTIONS) return -1;
    return section_runners[u][s];
}

// Walks the team's steps to the one it is on at race_clock; 1 when the clock is past its last
// step: it has finished and keeps distance 0 and section -1, with the altitude of the finish.
static int locate_team(const race_view& v, int u) {
    const university_record& team = view_university(v, u);
    double start = 0, altitude = 0;
    int steps = 0;
    const int sections = view_section_count(v);
    for (int s = 0; s < sections; ++s) {
        const int length = view_section_length(v, s);
        for (int w = 0; w < length; ++w, ++steps) {
            const double t = team.segment_times[s][w];
            const double rise = 100 * v.source.elevation_steps[s][w];
            team_step_rise[u] = rise;
            if (start + t > race_clock) {
                const double metres = 100 * (race_clock - start) / t;
                view_2d_team_offset[u] = view_2d_step_pixels * steps;
                team_section[u] = s;
                team_distance[u] = 100.0 * steps + metres;
                team_altitude[u] = altitude + metres * rise / 100;
                return 0;
            }
            altitude += rise;
            team_altitude[u] = altitude;
            start += t;
        }
    }
    return 1;
}

// Running teams in order of distance; a finished team shows its final place and the running
// teams follow all finished ones.
static void rank_teams(const race_view& v) {
    rank_descending(university_order, university_sort_keys, UNIVERSITY_COUNT);
    for (int k = 0; k < UNIVERSITY_COUNT; ++k) {
        const int u = university_order[k];
        team_display_rank[u] = view_takes_part(v, u) ? k : -1;
    }
    finished_team_count = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) finished_team_count += team_finished[u];
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        if (!view_takes_part(v, u)) continue;
        team_display_rank[u] = team_finished[u] ? view_final_place(v, u) : team_display_rank[u] + finished_team_count;
    }
}

void locate_teams(const race_view& v) {
    view_2d_step_pixels = 5;   // the strip's 5 pixels per 100 m, whatever a save held
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        university_order[u] = u;
        team_section[u] = -1;
        view_2d_team_offset[u] = 0;
        team_distance[u] = 0;
        team_altitude[u] = 0;
        team_step_rise[u] = 0;
        university_sort_keys[u] = -10;
        team_finished[u] = 0;
        if (!view_takes_part(v, u)) continue;
        // Only a team past its last step is home, not one that has barely begun a step of no
        // time (a section without its runner).
        team_finished[u] = locate_team(v, u) && race_clock > 1;
        university_sort_keys[u] = team_distance[u];
    }
    rank_teams(v);
    index_section_runners(v);
}

static void draw_title(const race_view& v) {
    if (v.source.month)
        plat_draw_formatted(0, 30, grey(), font_normal, v.event.live_title, *v.source.year, *v.source.month);
    else
        plat_draw_formatted(0, 30, grey(), font_normal, v.event.archived_title, *v.source.year);
}

void draw_race_header(const race_view& v) {
    plat_draw_text(890, 0, v.source.leave_text, green(), font_normal);
    plat_draw_text(550, 30, "EでEntries,Rで順位表示", grey(), font_normal);
    plat_draw_text(800, 30, "コース紹介", green(), font_normal);
    draw_title(v);
    plat_draw_text(150, 30, temperature_word(*v.source.temperature_class), grey(), font_normal);
    plat_draw_text(200, 30, wind_word(*v.source.wind_class), grey(), font_normal);
    plat_draw_text(10, 751,
                   "スペースキーで一時停止/再開、←→キーで経過時間1分ずつ変更、SHIFTキー同時押しで10分、CTRLキー同時押しで1時間",
                   grey(), font_normal);
    plat_draw_text(770, 50, "BackSpaceキーで2D/3D切替", grey(), font_normal);
    plat_draw_text(0, 80, "※順位は速報値に基づく暫定です", grey(), font_normal);
    const int h = (int)(race_clock / 3600);
    const int m = (int)((race_clock - 3600.0 * h) / 60);
    const int s = (int)(race_clock - 3600.0 * h - 60.0 * m);
    plat_draw_formatted(300, 30, grey(), font_normal, "経過時間：%02d時間%02d分%02d秒", h, m, s);
    const int y = view_3d == 1 ? 100 : 65;
    if (race_paused == 1) plat_draw_text(500, y, "一時停止中(SPACEキーで再開)", yellow(), font_normal);
    else plat_draw_formatted(500, y, grey(), font_normal, "↑↓で再生速度調整(%+d)", playback_speed);
}

static void draw_start_banner() {
    if (race_paused != 1 || race_clock >= 0.00001) return;
    plat_draw_box(300, 300, 700, 340, black(), 1);
    plat_draw_text(300, 300, "SPACEキーでスタート", yellow(), font_title);
}

void draw_ekiden_view(const race_view& v) {
    plat_clear_screen();
    draw_race_header(v);
    locate_teams(v);
    if (view_3d == 1) draw_race_scene(v);
    else draw_race_strip(v);
    draw_start_banner();
    plat_flip_screen();
}

void draw_altitude(int x, int y, double metres, double rise, int decimals) {
    const int tenths = clamp_to(saturating_int(10 * metres), -INT32_MAX, INT32_MAX);
    const int whole = tenths < 0 ? -tenths : tenths;
    plat_draw_formatted(x, y, grey(), font_normal, "標高%s%d.%dm(%+.*f)", tenths < 0 ? "-" : "", whole / 10,
                        whole % 10, decimals, rise);
}
