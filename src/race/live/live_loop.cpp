// The loop of the race view: the playback clock, pause, speed and seeking, the 2-D/3-D switch,
// the camera keys with the fixed-point and playback-step dialogs, the sub-screens, the course
// page and leaving the race.
#include "core/palette.h"
#include "core/state.h"
#include "race/live/live_view.h"
#include "race/live/view_parts.h"
#include "ui/input.h"
#include "ui/number_entry.h"

static constexpr double CLOCK_END = 360000;

int confirm_end_of_event() {
    plat_clear_screen();
    plat_draw_text(100, 100, "本当にイベントを終了してよろしいですか？", grey(), font_normal);
    plat_draw_text(400, 200, "はい(ENTER)", green(), font_normal);
    plat_draw_text(400, 400, "いいえ", green(), font_normal);
    plat_flip_screen();
    for (;;) {
        if (poll_click(400, 200, 496, 216) == 1 || poll_key_press(KEY_RETURN)) return 1;
        if (poll_click(400, 400, 528, 416) == 1) return 0;
        if (!pump_and_sleep()) return 1;
    }
}

// 1 when the player leaves the race (or the window closes).
static int poll_leave(const race_view& v) {
    if (poll_click(890, 0, 1023, 16) != 1 && !poll_key_press(KEY_RETURN)) return 0;
    if (v.source.leave_asks) return confirm_end_of_event() || quit_requested();
    plat_wait_ms(200);
    return 1;
}

// Waits until Enter is pressed and let go; 0 when the window closed (game_mode 1).
static int wait_enter() {
    for (;;) {
        if (poll_key_press(KEY_RETURN)) return 1;
        if (!pump_and_sleep()) return 0;
    }
}

static void draw_prompt(const char* question, const char* range_format, int range) {
    plat_clear_screen();
    plat_draw_text(200, 150, question, grey(), font_normal);
    plat_draw_formatted(200, 170, grey(), font_normal, range_format, range);
}

// Section, then the 100 m point within it; Esc at either prompt changes nothing. The point may
// be the section's end.
static int ask_fixed_point(const race_view& v) {
    const int sections = view_section_count(v);
    if (sections < 1) return 1;
    int section = 0, step = 0;
    draw_prompt("表示したい定点が存在する区間を入力してください(例:2区なら2)",
                "1から%dまでの範囲で入力願います(ESCでキャンセル)", sections);
    if (!input_number_in_range(200, 200, sections, 1, 1, &section)) return !quit_requested();
    const int length = view_section_length(v, section - 1);
    draw_prompt("表示したい定点を100m単位で入力してください（例:10.7km地点なら107）",
                "0から%dまでの範囲で入力願います(ESCでキャンセル)", length);
    if (!input_number_in_range(200, 200, length, 0, 1, &step)) return !quit_requested();
    fixed_point_section = section - 1;
    fixed_point_step = step;
    fixed_point_active = 1;
    fixed_point_metres = 100.0 * (view_steps_before(v, fixed_point_section) + step);
    return wait_enter();
}

static int ask_playback_step() {
    int hundredths = 0;
    draw_prompt("何秒単位で再生するかを0.01秒を1として入力してください（例:0.1秒なら10、1秒なら100）",
                "1から%dまでの範囲で入力願います(ESCでキャンセル)", 1000);
    if (!input_number_in_range(200, 200, 1000, 1, 1, &hundredths)) return !quit_requested();
    playback_step = hundredths * 0.01;
    return wait_enter();
}

// ---- camera targets ------------------------------------------------------------------------

// The highest place the camera follows: the event's field, or fewer when fewer teams run, so the
// camera never follows a place that no team holds.
static int last_followed_place(const race_view& v) {
    int places = view_taking_part_count(v);
    if (places > v.event.camera_places) places = v.event.camera_places;
    return places > 0 ? places - 1 : 0;
}

static void follow_place(int place) {
    camera_rank = place;
    camera_university = -1;
}

// The next taking-part university from u in direction step (+1 or -1), or -1; the message
// pump runs for every university passed over.
static int next_taking_part(const race_view& v, int u, int step) {
    for (u += step; u >= 0 && u < UNIVERSITY_COUNT; u += step) {
        if (view_takes_part(v, u)) return u;
        if (plat_process_messages() == -1) {
            game_mode = MODE_QUIT;
            return -1;
        }
    }
    return -1;
}

static void follow_university_or_place(int u, int place) {
    if (u < 0) {
        follow_place(place);
        return;
    }
    camera_rank = -1;
    camera_university = u;
}

// Key 2: places 0 to the last, then the taking-part universities by index, then place 0.
static void camera_to_next(const race_view& v) {
    const int last = last_followed_place(v);
    if (camera_rank >= 0 && camera_rank < last) follow_place(camera_rank + 1);
    else if (camera_rank >= 0) follow_university_or_place(next_taking_part(v, -1, 1), 0);
    else if (camera_university >= UNIVERSITY_COUNT - 1) follow_place(0);
    else follow_university_or_place(next_taking_part(v, camera_university, 1), 0);
}

// Key 8: the same circle the other way.
static void camera_to_previous(const race_view& v) {
    const int last = last_followed_place(v);
    if (camera_rank > 0) follow_place(camera_rank - 1 < last ? camera_rank - 1 : last);
    else if (camera_rank == 0) follow_university_or_place(next_taking_part(v, UNIVERSITY_COUNT, -1), last);
    else if (camera_university <= 0) follow_place(last);
    else follow_university_or_place(next_taking_part(v, camera_university, -1), last);
}

// ---- keys ----------------------------------------------------------------------------------

// A digit key of the 3-D view: the numeric pad first, then the digit row.
static int digit_pressed(int pad, int row) { return poll_key_press(pad) || poll_key_press(row); }

// 0 when the loop must end.
static int take_camera_keys(const race_view& v) {
    if (digit_pressed(KEY_NUMPAD5, KEY_5)) fixed_point_individual = fixed_point_individual == 0 ? 1 : 0;
    if (digit_pressed(KEY_NUMPAD9, KEY_9) && !ask_fixed_point(v)) return 0;
    if (digit_pressed(KEY_NUMPAD7, KEY_7)) fixed_point_active = fixed_point_active == 1 ? 0 : 1;
    if (digit_pressed(KEY_NUMPAD0, KEY_0)) {
        const bool near = camera_zoom < 11;
        camera_zoom = near ? 30 : 10;
        camera_zoom_factor = near ? 3 : 1;
    }
    if (fixed_point_active != 1 && digit_pressed(KEY_NUMPAD8, KEY_8)) camera_to_previous(v);
    if (quit_requested()) return 0;
    if (fixed_point_active != 1 && digit_pressed(KEY_NUMPAD2, KEY_2)) camera_to_next(v);
    if (quit_requested()) return 0;
    if (digit_pressed(KEY_NUMPAD4, KEY_4)) camera_direction = 1;
    if (digit_pressed(KEY_NUMPAD6, KEY_6)) camera_direction = 0;
    return 1;
}

static void move_clock(double seconds) {
    race_clock += seconds;
    if (race_clock < 0) race_clock = 0;
    if (race_clock > CLOCK_END) race_clock = CLOCK_END;
    plat_wait_ms(200);
}

// The keys are read once, so Shift and Ctrl held together apply both of their steps.
void seek_by_held_keys() {
    const int right = poll_key_down(KEY_RIGHT), left = poll_key_down(KEY_LEFT);
    const int shift = poll_key_down(KEY_LSHIFT) || poll_key_down(KEY_RSHIFT);
    const int ctrl = poll_key_down(KEY_LCONTROL) || poll_key_down(KEY_RCONTROL);
    if (right && !shift && !ctrl) move_clock(60);
    if (left && !shift && !ctrl) move_clock(-60);
    if (shift && right) move_clock(600);
    if (shift && left) move_clock(-600);
    if (ctrl && right) move_clock(3600);
    if (ctrl && left) move_clock(-3600);
}

static void follow_leader() {
    fixed_point_active = 0;
    follow_place(0);
    plat_wait_ms(200);
}

static void follow_own_university(const race_view& v) {
    fixed_point_active = 0;
    camera_rank = -1;
    camera_university = view_takes_part(v, player_university) ? player_university : 0;
    plat_wait_ms(200);
}

void change_speed_and_pause() {
    if (poll_key_down(KEY_UP)) {
        if (playback_speed < 9) ++playback_speed;
        plat_wait_ms(200);
    }
    if (poll_key_down(KEY_DOWN)) {
        if (playback_speed > -9) --playback_speed;
        plat_wait_ms(200);
    }
    if (poll_key_down(KEY_SPACE)) {
        race_paused = race_paused == 1 ? 0 : 1;
        plat_wait_ms(200);
    }
}

static void advance_clock() {
    if (race_paused != 0) return;
    race_clock += playback_speed * playback_step * 0.1 + playback_step;
    if (race_clock > CLOCK_END) race_clock = CLOCK_END;
}

// One pass of the controls in their order; 0 when the loop ends. The standings (R) are opened
// before BackSpace can switch the view, as they read the tables of the frame on screen.
static int take_controls(const race_view& v) {
    if (poll_leave(v)) return 0;
    if (poll_key_press(KEY_T)) follow_leader();
    if (poll_key_press(KEY_Y)) follow_own_university(v);
    if (poll_key_press(KEY_R)) {
        show_standings(v);
        plat_wait_ms(200);
    }
    if (poll_key_press(KEY_E)) {
        show_section_entries(v);
        plat_wait_ms(200);
    }
    if (poll_click(800, 30, 896, 46) == 1) {
        v.source.show_course();
        plat_wait_ms(200);
    }
    if (quit_requested()) return 0;
    if (poll_key_press(KEY_BACK)) view_3d = view_3d == 1 ? 0 : 1;
    seek_by_held_keys();
    if (view_3d == 1 && !take_camera_keys(v)) return 0;
    change_speed_and_pause();
    if (poll_key_down(KEY_Q) && !ask_playback_step()) return 0;
    return !quit_requested();
}

void start_race_view() {
    race_clock = 0;
    race_paused = 1;
    fixed_point_active = 0;
    fixed_point_section = 0;
    fixed_point_step = 0;
    fixed_point_metres = 0;
    camera_university = -1;
    camera_rank = 0;
}

void run_live_race_loop(const race_view& v) {
    draw_ekiden_view(v);
    if (!wait_fresh_input()) return;
    draw_ekiden_view(v);
    while (!quit_requested() && take_controls(v)) {
        advance_clock();
        if (!pump_and_sleep()) return;
        draw_ekiden_view(v);
    }
    if (game_mode == MODE_WINDOW_CLOSED) game_mode = MODE_QUIT;   // closed during a key wait
}
