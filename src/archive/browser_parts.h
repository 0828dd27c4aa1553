// The parts of an archive browser, shared by its files: the bounded look-ups over the archive
// copies, the buttons, and the lists of the three views.
#pragma once

#include "archive/archive_browser.h"
#include "race/live/race_source.h"
#include "ui/buttons.h"

enum browser_view_mode { VIEW_TEAMS = 0, VIEW_RUNNERS = 1, VIEW_STRETCH = 2 };

constexpr int BROWSER_ROWS = 10;
constexpr int TEAM_PAGES = 4;
constexpr int RUNNER_PAGES = 160;

extern const screen_button BROWSER_LEAVE;      // " 戻る "
extern const screen_button BROWSER_SUMMARY;    // "全体概要表示"
extern const screen_button BROWSER_REPLAY;     // "VTR再生"
extern const screen_button BROWSER_COURSE;     // "コース紹介"
extern const screen_button VIEW_BUTTONS[3];    // value: browser_view_mode
extern const screen_button STRETCH_BUTTON;     // "表示定点変更" (view 2)
extern const screen_button FILTER_BUTTON;      // "表示大学設定" (view 1 of a filtered browser)

// The holding as the live race view's look-ups see the archive copies.
race_view browser_view(const archive_browser& b);
// The view shown (anything but 1 or 2 counts as the university list).
int shown_view_mode();
// Length in 100 m steps of the section shown (0 outside the course).
int shown_section_length(const archive_browser& b);
bool takes_part(const archive_browser& b, int u);
// 1 while view 1 shows the runners of one university only.
int filtered_list_shown(const archive_browser& b);
// The page of the view shown, and its last page.
int32_t* shown_page(const archive_browser& b);
int last_page_of_view();

// The rows of the view shown, with the point line above them.
void draw_browser_lists(const archive_browser& b);
