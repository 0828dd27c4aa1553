// The previous-race menu (前回大会): for each archived event a button that opens its latest
// holding and one that asks for a year first, usable from the first turn after the event was
// first held in the game.
#include "archive/previous_races.h"

#include "archive/archive_browser.h"
#include "core/palette.h"
#include "core/state.h"
#include "ui/input.h"
#include "ui/number_entry.h"
#include "ui/season_frame.h"

struct previous_race_buttons {
    screen_button latest;          // 前回: the latest holding
    screen_button past;            // 過去: a year's holding
    race_date usable_from;         // both answer from here; 過去 is drawn green a year later
    void (*browse)(int year);      // 0: the latest holding
};

static const previous_race_buttons PREVIOUS_RACES[] = {
    {{"前回学生ハーフ", 400, 80, 528, 96}, {"過去学生ハーフ", 800, 80, 928, 96}, {2, 3, DAY_MIDDLE},
     browse_student_half_archive},
    {{"前回10月駅伝", 400, 170, 528, 186}, {"過去10月駅伝", 800, 170, 928, 186}, {1, 10, DAY_MIDDLE},
     browse_october_ekiden_archive},
    {{"前回11月駅伝予選", 400, 200, 528, 216}, {"過去11月駅伝予選", 800, 200, 928, 216}, {1, 6, DAY_LATE},
     browse_november_qualifier_archive},
    {{"前回11月駅伝", 400, 230, 528, 246}, {"過去11月駅伝", 800, 230, 928, 246}, {1, 11, DAY_MIDDLE},
     browse_november_ekiden_archive},
    {{"前回正月駅伝予選", 400, 260, 528, 276}, {"過去正月駅伝予選", 800, 260, 928, 276}, {1, 10, DAY_LATE},
     browse_new_year_qualifier_archive},
    {{"前回正月駅伝", 400, 290, 528, 306}, {"過去正月駅伝", 800, 290, 928, 306}, {2, 1, DAY_MIDDLE},
     browse_new_year_ekiden_archive},
};

// The current date is the date or later (day codes 5 < 15 < 25).
static bool reached(int year, int month, int day) {
    if (current_year != year) return current_year > year;
    if (current_month != month) return current_month > month;
    return current_day >= day;
}

static bool latest_usable(const previous_race_buttons& e) {
    return reached(e.usable_from.year, e.usable_from.month, e.usable_from.day);
}

static bool past_green(const previous_race_buttons& e) {
    return reached(e.usable_from.year + 1, e.usable_from.month, e.usable_from.day);
}

static void draw_previous_races_screen() {
    plat_clear_screen();
    draw_season_frame(SCREEN_PREVIOUS_RACES);
    for (const previous_race_buttons& e : PREVIOUS_RACES) {
        draw_button(e.latest, latest_usable(e) ? green() : grey());
        draw_button(e.past, past_green(e) ? green() : grey());
    }
    plat_flip_screen();
}

// The year of the holding to show, 1 to current_year; -1 on Esc or when the window closed.
int ask_archive_year() {
    plat_clear_screen();
    plat_draw_text(100, 170, "データを閲覧したい開催年を入力願います（ESCキーでキャンセル、ENTERで確定）", grey(),
                   font_normal);
    plat_draw_text(100, 200, "何年のデータを表示しますか？", grey(), font_normal);
    int year = 0;
    return input_number_in_range(100, 230, current_year, 1, 1, &year) ? year : -1;
}

// The menu's own buttons, polled before the tabs; a browser returns here and the next pass
// draws the menu again.
static int poll_previous_race_buttons() {
    for (const previous_race_buttons& e : PREVIOUS_RACES)
        if (poll_button(e.latest) == 1 && latest_usable(e)) {
            e.browse(0);
            plat_wait_ms(200);
        }
    for (const previous_race_buttons& e : PREVIOUS_RACES)
        if (poll_button(e.past) == 1 && latest_usable(e)) {
            const int year = ask_archive_year();
            if (year > 0) e.browse(year);
            plat_wait_ms(200);
        }
    return quit_requested() ? 1 : 0;
}

void run_previous_races_screen() {
    run_season_screen_loop({
        .screen = SCREEN_PREVIOUS_RACES,
        .draw = draw_previous_races_screen,
        .redraw_every_pass = 1,
        .own_polls = poll_previous_race_buttons,
        .own_polls_first = 1,
    });
}
