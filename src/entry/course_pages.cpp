// The course pages (コース紹介): sections, distances, height differences and elevation
// profiles of one road course, from the live course or from the archive being viewed.
#include "entry/course_pages.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"

static const char* const QUALIFIER_SENTENCE =
    "およそハーフマラソンの距離(21.1km)を走り、各チーム上位10名の合計タイムで競います(ハーフの記録として残ります)";
static const char* const STUDENT_HALF_SENTENCE =
    "学生ハーフマラソン大会です。およそハーフマラソンの距離(21.1km)を走ります(ハーフの記録として残ります)";

// A view of one course's tables, so the same page code can draw either the live course or the
// archived copy; steps points at rows of MAX_STEPS rises, one row per section.
struct course_source {
    int count;
    const int32_t* lengths;
    const double (*steps)[MAX_STEPS];
};

static course_source live_course() {
    return {course_section_count, course_section_lengths, course_elevation_steps};
}
static course_source archived_course() {
    return {archive_section_count, archive_section_lengths, archive_elevation_steps};
}

// Caps the drawn sections at MAX_SECTIONS, the size of the tops and ranges arrays; a negative
// count draws none.
static int drawn_sections(const course_source& c) { return c.count < MAX_SECTIONS ? c.count : MAX_SECTIONS; }
// Clamps a stored length into 0..MAX_STEPS, so a bad length never indexes past the end of a
// section's row.
static int section_length(const course_source& c, int i) {
    int len = c.lengths[i];
    return len < 0 ? 0 : len > MAX_STEPS ? MAX_STEPS : len;
}

// Fills course_altitude_profile; answers the number of steps of the whole course.
static int compute_altitudes(const course_source& c, double* tops, double* ranges) {
    // alt is not reset per section, so each section starts at the height where the previous one
    // ended; a rise is stored in units of 100 m, so a step of 0.05 adds 5 m.
    double alt = 0;
    int total = 0;
    for (int i = 0; i < drawn_sections(c); i++) {
        // Sentinels that the first step of the section replaces.
        double top = -999999999, low = 999999999;
        for (int j = 0; j < section_length(c, i); j++) {
            alt += c.steps[i][j] * 100;
            course_altitude_profile[i][j] = alt;
            if (alt < low) low = alt;
            if (alt > top) top = alt;
            total++;
        }
        // A section without steps has no altitude: it shows no height difference.
        bool empty = section_length(c, i) == 0;
        ranges[i] = empty ? 0 : top - low;
        // An empty section reports the running altitude as its top, which its row never uses to
        // draw a line.
        tops[i] = empty ? alt : top;
    }
    return total;
}

static void draw_km_grid(int count) {
    for (int k = 0; k <= 6; k++) {
        int x = 300 + 100 * k;
        plat_draw_line(x, 100, x, 100 + 60 * count, line_grey());
        plat_draw_formatted(292 + 100 * k, 85, grey(), font_small, "%dkm", 5 * k);
        plat_draw_formatted(292 + 100 * k, 103 + 60 * count, grey(), font_small, "%dkm", 5 * k);
    }
}

static void draw_section_row(const course_source& c, int i, double top, double range) {
    int y = 100 + 60 * i;
    int len = section_length(c, i);
    plat_draw_formatted(2, y, grey(), font_normal, "%2d区", i + 1);
    plat_draw_formatted(50, y, grey(), font_normal, "距離%d.%dkm", len / 10, len % 10);
    plat_draw_formatted(50, y + 20, grey(), font_normal, "高低差%dm", (int)range);
    // Fits the section's height difference into 45 px, e.g. a 90 m range gives 0.5 px per metre; a
    // range under 0.1 m takes 450 px per metre instead of dividing by nearly zero.
    double scale = (range < 0 ? -range : range) < 0.1 ? 450 : 45 / range;
    // Each segment joins step j-1 to step j, 2 px per 100 m step, which matches the grid's 100 px
    // per 5 km.
    for (int j = 1; j < len; j++) {
        // Measured down from the section's top, so the highest point sits at the top of the row.
        int y1 = y + 7 + (int)((top - course_altitude_profile[i][j - 1]) * scale);
        int y2 = y + 8 + (int)((top - course_altitude_profile[i][j]) * scale);
        plat_draw_line(300 + 2 * (j - 1), y1, 303 + 2 * (j - 1), y2, green());
    }
    plat_draw_box(0, y - 1, 1024, y + 59, line_grey(), 0);
}

static void draw_course_page(const course_source& c, const char* sentence) {
    double tops[MAX_SECTIONS], ranges[MAX_SECTIONS];
    plat_clear_screen();
    plat_draw_text(0, 18, "戻る", green(), font_normal);
    int total = compute_altitudes(c, tops, ranges);
    // c.count is shown as stored, but total holds only the drawn, clamped steps; each step is 100
    // m, so 211 steps read 21.1km.
    plat_draw_formatted(10, 40, grey(), font_normal, "全%d区間　合計%d.%dkm", c.count, total / 10, total % 10);
    if (sentence) plat_draw_text(10, 60, sentence, grey(), font_normal);
    int count = drawn_sections(c);
    draw_km_grid(count < 0 ? 0 : count);
    for (int i = 0; i < count; i++) draw_section_row(c, i, tops[i], ranges[i]);
    plat_flip_screen();
}

void wait_course_page_back() {
    while (plat_process_messages() == 0 && plat_any_input_down(PLAT_INPUT_ALL) != 0) plat_wait_ms(1);
    while (plat_process_messages() == 0 && plat_any_input_down(PLAT_INPUT_ALL) == 0) plat_wait_ms(1);
    // Returns without polling when the game is quitting by the time the waits end.
    if (game_mode == MODE_QUIT) return;
    for (;;) {
        // Only a click on the 戻る text, (0, 18)-(50, 34), closes the page; pump_and_sleep answering
        // false ends the wait too.
        if (poll_click(0, 18, 50, 34) == 1) return;
        if (!pump_and_sleep()) return;
        if (game_mode == MODE_QUIT) return;
    }
}

void draw_qualifier_course() { draw_course_page(live_course(), QUALIFIER_SENTENCE); }
void draw_student_half_course() { draw_course_page(live_course(), STUDENT_HALF_SENTENCE); }
// The ekiden pages pass no sentence, so their page has no text line under the totals.
void draw_ekiden_course() { draw_course_page(live_course(), nullptr); }
void draw_archived_qualifier_course() { draw_course_page(archived_course(), QUALIFIER_SENTENCE); }
void draw_archived_student_half_course() { draw_course_page(archived_course(), STUDENT_HALF_SENTENCE); }
void draw_archived_ekiden_course() { draw_course_page(archived_course(), nullptr); }

void show_qualifier_course() {
    draw_qualifier_course();
    wait_course_page_back();
}
void show_student_half_course() {
    draw_student_half_course();
    wait_course_page_back();
}
void show_ekiden_course() {
    draw_ekiden_course();
    wait_course_page_back();
}
void show_archived_ekiden_course() {
    draw_archived_ekiden_course();
    wait_course_page_back();
}

// Uses the same 戻る and wait as the course pages but draws no course tables, so it needs no loaded
// course.
void show_text_course_page(int x, int y, const char* text) {
    plat_clear_screen();
    plat_draw_text(0, 18, "戻る", green(), font_normal);
    plat_draw_text(x, y, text, grey(), font_normal);
    plat_flip_screen();
    wait_course_page_back();
}
