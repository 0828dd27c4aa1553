// The 3-D scene: a runner model per taking-part university along a straight road, the road's
// ticks, edges and section ends, the camera on a place, a university or the fixed point, the
// labels, the camera panel with its record and neighbour gaps, and the order lists.
#include <cstdio>
#include <cstdlib>

#include "core/palette.h"
#include "core/ranking_sort.h"
#include "core/saturating.h"
#include "core/state.h"
#include "race/live/live_view.h"
#include "race/live/view_parts.h"
#include "ui/formats.h"

// World x and z of each university's model in this frame (0 for one not taking part).
static float model_x[UNIVERSITY_COUNT];
static float model_z[UNIVERSITY_COUNT];
// The fixed-point lists' scratch.
static int point_order[RUNNER_COUNT];
static double point_keys[RUNNER_COUNT];

int camera_target() {
    if (camera_rank >= 0) return university_order[camera_rank < UNIVERSITY_COUNT ? camera_rank : UNIVERSITY_COUNT - 1];
    return camera_university >= 0 && camera_university < UNIVERSITY_COUNT ? camera_university : -1;
}

// Finished teams stand beyond the finish by their places (the winner 400 m, each place 10 m
// less) and lead the order; the running teams follow by distance.
static void order_for_scene(const race_view& v) {
    const double finish = 100.0 * view_total_steps(v);
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        if (team_finished[u]) team_distance[u] = finish + 10.0 * (40 - view_final_place(v, u));
        university_order[u] = u;
        university_sort_keys[u] = view_takes_part(v, u) ? team_distance[u] : -10;
    }
    rank_descending(university_order, university_sort_keys, UNIVERSITY_COUNT);
}

static bool close_behind(int k) {
    return k > 0 && team_distance[university_order[k]] + 1.5 > team_distance[university_order[k - 1]];
}

// Runners within 1.5 m of the one ahead step out across the road, 50 units each.
static void place_models(const race_view& v) {
    float side = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) model_x[u] = model_z[u] = 0;
    for (int k = 0; k < UNIVERSITY_COUNT; ++k) {
        const int u = university_order[k];
        if (!view_takes_part(v, u)) continue;
        side = close_behind(k) ? side + 50 : 0;
        model_x[u] = (float)(camera_zoom * team_distance[u]);
        model_z[u] = -50 - side;
        plat_set_model_position(university_models[u], {model_x[u], 0, model_z[u]});
        if (!team_finished[u])
            plat_set_animation_time(university_models[u], university_run_anims[u], run_anim_time[u]);
    }
    const int lead = university_order[0];
    plat_set_light_position({model_x[lead] + 100, 1000, model_z[lead]});
    plat_set_light_direction({-0.3f, -0.58f, 0.58f});
}

// The camera is set before any 3-D line, so the road is drawn from this frame's camera.
static void set_camera() {
    const float side = camera_direction == 0 ? 150.0f : -150.0f;
    if (fixed_point_active == 1) {
        const float x = (float)(fixed_point_metres * camera_zoom);
        plat_set_camera_position_target({x + side, 50, 50}, {x, 0, -50});
        return;
    }
    const int u = camera_target();
    const float x = u >= 0 ? model_x[u] : 0, z = u >= 0 ? model_z[u] : 0;
    plat_set_camera_position_target({x + side, 50, z + 100}, {x, 0, z});
}

static void draw_road(const race_view& v) {
    const unsigned grey_line = line_grey();
    float length = 0;
    for (int s = 0; s < view_section_count(v); ++s) length += (float)(view_section_length(v, s) * 100 * camera_zoom);
    const float tick = (float)(100 * camera_zoom);
    for (int k = 0; (float)k * tick < length; ++k) {
        const float x = (float)k * tick;
        plat_draw_line_3d({x, 0, -500}, {x, 0, -450}, grey_line);
        plat_draw_line_3d({x, 0, -50}, {x, 0, 0}, grey_line);
    }
    const float end = length + (float)(2500 * camera_zoom);
    plat_draw_line_3d({-5000, 0, -500}, {end, 0, -500}, grey_line);
    plat_draw_line_3d({-5000, 0, 0}, {end, 0, 0}, grey_line);
    float x = 0;
    for (int s = 0; s < view_section_count(v); ++s) {
        x += (float)(view_section_length(v, s) * 100 * camera_zoom);
        plat_draw_line_3d({x - 1, 0, 0}, {x - 1, 0, -500}, yellow());
        plat_draw_line_3d({x + 1, 0, 0}, {x + 1, 0, -500}, yellow());
    }
}

// The runners nearest the camera are drawn last.
static void draw_models(const race_view& v) {
    const float f = (float)camera_zoom_factor;
    for (int i = 0; i < UNIVERSITY_COUNT; ++i) {
        const int u = university_order[camera_direction == 0 ? UNIVERSITY_COUNT - 1 - i : i];
        if (!view_takes_part(v, u) || university_models[u] < 0) continue;
        plat_set_model_scale(university_models[u], {f, f, f});
        plat_draw_model(university_models[u]);
    }
}

static void draw_label(const race_view& v, int u, int x, int y, int lift) {
    const unsigned c = grey();
    const int place = team_display_rank[u] + 1;
    const char* name = view_university(v, u).name;
    if (camera_zoom_factor < 1.1) {
        if (team_finished[u]) plat_draw_formatted_default_font(x + 25, y, c, "%d位でGOAL %.13s", place, name);
        else plat_draw_formatted_default_font(x + 25, y - lift, c, "%d位 %.13s", place, name);
        return;
    }
    const int slot = team_finished[u] || race_clock <= 0.1 ? -1 : runner_of_team(u, team_section[u]);
    if (team_finished[u]) plat_draw_formatted_default_font(x - 50, y - 140, c, "%d位でGOAL %.13s", place, name);
    else if (slot < 0) plat_draw_formatted_default_font(x - 50, y - 140, c, "%d位 %.13s", place, name);
    else {
        const runner_record& r = v.source.runners[slot];
        plat_draw_formatted_default_font(x - 50, y - 140, c, "%d位 %.13s %.13s(%d)", place, name, r.name, r.grade);
    }
}

// A model outside the view gets no label and does not lift the next one.
static void draw_labels(const race_view& v) {
    int lift = 0;
    for (int k = 0; k < UNIVERSITY_COUNT; ++k) {
        const int u = university_order[k];
        if (!view_takes_part(v, u) || university_models[u] < 0) continue;
        const plat_vec3 p = plat_get_model_position(university_models[u]);
        if (plat_is_outside_view(p)) continue;
        const plat_vec3 s = plat_world_to_screen(p);
        if (k > 0) lift = close_behind(k) ? lift + 16 : 0;
        draw_label(v, u, (int)s.x, (int)s.y, lift);
    }
}

// ---- the camera panel -------------------------------------------------------------------

// The section a distance lies in and the metres into it (section 0 at 0 m past the course).
static int section_at(const race_view& v, double distance, double* into) {
    double before = 0;
    for (int s = 0; s < view_section_count(v); ++s) {
        const double end = before + 100.0 * view_section_length(v, s);
        if (distance < end) {
            *into = distance - before;
            return s;
        }
        before = end;
    }
    *into = 0;
    return 0;
}

// The rise of the 100 m that begin at the fixed point: at a section's end those of the next
// section's first step, at the finish none.
static double fixed_point_rise(const race_view& v) {
    const int s = fixed_point_section, w = fixed_point_step;
    if (w < view_section_length(v, s)) return view_step_rise(v, s, w);
    return view_step_rise(v, s + 1, 0);
}

static void draw_fixed_point_line(const race_view& v) {
    plat_draw_formatted_default_font(10, 55, grey(), "カメラ＝定点（%d区%d.%dkm地点）", fixed_point_section + 1,
                                     fixed_point_step / 10, fixed_point_step % 10);
    draw_altitude(500, 55, view_altitude_at(v, fixed_point_section, fixed_point_step), fixed_point_rise(v), 1);
}

// "+%d分%d秒" or "-%d秒" and the rest of the line: whole seconds truncated toward zero, the
// minutes shown from one minute on.
static void draw_record_gap(int y, double seconds, const char* rest) {
    const int gap = clamp_to(whole_seconds(seconds), -NO_TIME, NO_TIME);
    const int m = std::abs(gap) / 60, s = std::abs(gap) % 60;
    const char sign = gap < 0 ? '-' : '+';
    if (m >= 1) plat_draw_formatted(0, y, grey(), font_normal, "%c%d分%d秒%s", sign, m, s, rest);
    else plat_draw_formatted(0, y, grey(), font_normal, "%c%d秒%s", sign, s, rest);
}

// The team against the course record and its runner against the section record, at the same
// point of section s (steps whole 100 m into it). A team that does not run has run nothing:
// both gaps are 0 s and the section line names its university with no runner.
static void draw_record_gaps(const race_view& v, int u, int s, int steps) {
    const bool runs = view_takes_part(v, u);
    char rest[200];
    snprintf(rest, sizeof rest, "=%.13sの大会記録(%d年に記録 %.13s)との差", view_university(v, u).name,
             course_record_split_year, course_record_split_university);
    draw_record_gap(100, runs ? view_team_time_at(v, u, s, steps) - view_sum_through(v, course_record_splits, s, steps) : 0,
                    rest);
    const int slot = runs ? runner_of_team(u, s) : -1;
    if (runs && slot < 0) return;   // no runner of this team runs the section: nobody to compare
    const runner_record* r = slot >= 0 ? &v.source.runners[slot] : nullptr;
    snprintf(rest, sizeof rest, "=%.13s(%d)%.13sの区間記録(%d年に記録 %.13s(%d)%.13s)との差", r ? r->name : "",
             r ? r->grade : 0, view_university(v, r ? r->university : u).name, section_record_split_years[s],
             section_record_split_runner_names[s], section_record_split_grades[s],
             section_record_split_university_names[s]);
    draw_record_gap(120, r ? view_runner_time_to(*r, steps) - sum_of_steps(section_record_splits[s], steps) : 0, rest);
}

// A followed university that does not run has no place on the course: the replays and the
// events that ask for it show it at the start of the road, the others only name it.
static bool on_the_course(const race_view& v, int u) {
    return view_takes_part(v, u) || v.event.absent_target_lines == 1 || v.source.archived == 1;
}

// The followed team's section, kilometre and altitude, and, live only, its record gaps from the
// event's record years. A replay has no record splits of its own: the buffers hold those of the
// last live ekiden, if any, so it never compares.
static void draw_target_block(const race_view& v, int u) {
    if (team_finished[u] || !on_the_course(v, u)) return;
    double into = 0;
    const int s = section_at(v, team_distance[u], &into);
    const int km = (int)(into / 1000), tenths = (int)(into / 100 - 10 * km);
    const int length = view_section_length(v, s);
    plat_draw_formatted_default_font(300, 55, grey(), "%d区 %d.%dkm/%d.%dkm", s + 1, km, tenths, length / 10,
                                     length % 10);
    draw_altitude(500, 55, team_altitude[u], team_step_rise[u], 2);
    if (v.source.archived == 0 && *v.source.year >= v.event.split_search_year)
        draw_record_gaps(v, u, s, 10 * km + tenths);
}

static int order_position(int u) {
    for (int k = 0; k < UNIVERSITY_COUNT; ++k)
        if (university_order[k] == u) return k;
    return 0;
}

static bool running(const race_view& v, int k) {
    return k >= 0 && k < UNIVERSITY_COUNT && view_takes_part(v, university_order[k]) && !team_finished[university_order[k]];
}

static void draw_neighbour_gaps(const race_view& v, int u) {
    if (!view_takes_part(v, u)) return;
    const int r = order_position(u);
    const double here = team_distance[u];
    if (!running(v, r)) return;
    if (running(v, r - 1))
        plat_draw_formatted_default_font(400, 75, grey(), "前%dm", saturating_int(team_distance[university_order[r - 1]] - here));
    if (r < v.event.camera_places - 1 && running(v, r + 1))
        plat_draw_formatted_default_font(500, 75, grey(), "後%dm", saturating_int(here - team_distance[university_order[r + 1]]));
    if (running(v, 0))
        plat_draw_formatted_default_font(600, 75, grey(), "トップから%dm", saturating_int(team_distance[university_order[0]] - here));
}

static void draw_camera_panel(const race_view& v) {
    if (fixed_point_active == 1) {
        draw_fixed_point_line(v);
        return;
    }
    const int u = camera_target();
    if (u < 0) return;
    const char* name = view_university(v, u).name;
    if (camera_rank >= 0)
        plat_draw_formatted_default_font(10, 55, grey(), "カメラ＝%d位(%.13s)", team_display_rank[u] + 1, name);
    else
        plat_draw_formatted_default_font(10, 55, grey(), "カメラ＝id%d %.13s(%d位)", u, name, team_display_rank[u] + 1);
    draw_target_block(v, u);
    draw_neighbour_gaps(v, u);
}

static void draw_key_help() {
    plat_draw_text_default_font(260, 584, "8と2でカメラターゲット変更、4と6でカメラ向き変更", grey());
    plat_draw_text_default_font(260, 604, "7で定点追従切替、9で定点位置設定、Qで大きな速度調整", grey());
    plat_draw_text_default_font(260, 624, "0で拡大縮小、5で定点表示時個人順総合順表示切替", grey());
    plat_draw_text_default_font(260, 644, "Tで1位追従、Yで自分の学校追従", grey());
}

// ---- the order lists ----------------------------------------------------------------------

static void draw_current_order(const race_view& v, int x) {
    plat_draw_text_default_font(x, 300, "現在順位", grey());
    int n = 0;
    for (int k = 0; k < UNIVERSITY_COUNT; ++k) {
        const int u = university_order[k];
        if (!view_takes_part(v, u)) continue;
        ++n;
        plat_draw_formatted_default_font(x, 300 + 20 * n, grey(), "%2d位 %.13s", n, view_university(v, u).name);
    }
}

static bool passed_fixed_point(int u, const race_view& v) {
    return team_distance[u] > 100.0 * (view_steps_before(v, fixed_point_section) + fixed_point_step);
}

static void draw_fixed_point_teams(const race_view& v, int x) {
    plat_draw_text_default_font(x, 300, "定点通過順位", grey());
    int count = 0;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        if (!view_takes_part(v, u)) continue;
        point_order[count] = u;
        point_keys[count++] = view_team_time_at(v, u, fixed_point_section, fixed_point_step);
    }
    rank_ascending(point_order, point_keys, count);
    int n = 0;
    for (int k = 0; k < count; ++k) {
        const int u = point_order[k];
        if (!passed_fixed_point(u, v)) continue;
        ++n;
        plat_draw_formatted_default_font(x, 300 + 20 * n, grey(), "%2d位 %.13s", n, view_university(v, u).name);
    }
}

// Only the section's runners are sorted (in slot order on equal times), not all 1600 rows.
static void draw_fixed_point_runners(const race_view& v, int x) {
    plat_draw_text_default_font(x, 300, "定点個人順位", grey());
    int count = 0;
    for (int slot = 0; slot < RUNNER_COUNT; ++slot) {
        const runner_record& r = v.source.runners[slot];
        if (view_runner_section(v, r) != fixed_point_section) continue;
        point_order[count] = slot;
        point_keys[count++] = fixed_point_step > 0 ? view_runner_time_to(r, fixed_point_step) : 0;
    }
    rank_ascending(point_order, point_keys, count);
    int n = 0;
    for (int k = 0; k < count; ++k) {
        const runner_record& r = v.source.runners[point_order[k]];
        if (!passed_fixed_point(r.university, v)) continue;
        ++n;
        plat_draw_formatted_default_font(x, 300 + 20 * n, grey(), "%2d位 %.13s(%d)%.13s", n, r.name, r.grade,
                                         view_university(v, r.university).name);
    }
}

static void draw_order_list(const race_view& v) {
    const int x = camera_direction == 0 ? 880 : 0;
    if (fixed_point_active != 1) draw_current_order(v, x);
    else if (fixed_point_individual == 1) draw_fixed_point_runners(v, camera_direction == 0 ? 720 : 0);
    else draw_fixed_point_teams(v, x);
}

// Two time units a frame while the race runs, whatever the playback speed.
static void step_animations() {
    if (race_paused != 0) return;
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        const float t = run_anim_time[u] + 2;
        run_anim_time[u] = university_run_anim_lengths[u] <= t ? 0 : t;
    }
}

void draw_race_scene(const race_view& v) {
    order_for_scene(v);
    place_models(v);
    set_camera();
    draw_road(v);
    draw_models(v);
    draw_labels(v);
    draw_camera_panel(v);
    draw_key_help();
    draw_order_list(v);
    step_animations();
}
