// The two-page lists at the left of the player screen, the graduates browser, the university
// choice and the university screen: a "%d/2" line between "前頁" and "次頁", and the list of the
// 20 universities of a page.
#pragma once

#include "core/records.h"
#include "ui/buttons.h"

struct list_pager {
    screen_button previous;    // "前頁": green on the second page
    screen_button next;        // "次頁": green on the first page
    int label_x, label_y;      // "%d/2"
};
extern const list_pager UNIVERSITY_LIST_PAGER;     // (0, 104), (70, 104), "%d/2" at (38, 104)

void draw_list_pager(const list_pager& pager, int page);
// "前頁" on page 1 or "次頁" on page 0 clicked: turns *page and answers 1 (the caller waits).
int poll_list_pager(const list_pager& pager, int* page);

// The names of universities 20 page to 20 page + 19 at (0, 128 + 24 k), green, shown grey.
void draw_university_list(int page, int shown);
// The first name of the page left-clicked: its university, or -1.
int clicked_university_in_list(int page);

// The runners of a university as the two-page runner lists show them: fourth-years first, each
// school year in slot order; answers how many (at most RUNNERS_PER_UNIVERSITY).
int university_runner_list(int university, int list[RUNNERS_PER_UNIVERSITY]);
