/*
 * Draws and polls the two-page pager and the 20-row university list, and gathers one university's
 * runners in display order. Page is only ever 0 or 1: page 1 starts at university 20, and the
 * pager only moves forward from 0 and back from 1.
 */
#include "ui/list_pages.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"

const list_pager UNIVERSITY_LIST_PAGER = {{"前頁", 0, 104, 32, 120}, {"次頁", 70, 104, 102, 120}, 38, 104};

void draw_list_pager(const list_pager& pager, int page) {
    plat_draw_formatted(pager.label_x, pager.label_y, grey(), font_normal, "%d/2", page + 1);
    draw_button(pager.previous, page == 1 ? green() : grey());
    draw_button(pager.next, page == 0 ? green() : grey());
}

int poll_list_pager(const list_pager& pager, int* page) {
    // A click on the grey button does nothing, so the page stays within 0 and 1.
    if (poll_button(pager.previous) == 1 && *page == 1) {
        *page = 0;
        return 1;
    }
    if (poll_button(pager.next) == 1 && *page == 0) {
        *page = 1;
        return 1;
    }
    return 0;
}

static screen_button university_row(int k) {
    // Rows are 24 px apart and 16 px tall; row 3 spans y 200 to 216.
    const int y = 128 + 24 * k;
    return {"", 0, y, 96, y + 16};
}

static int first_of_page(int page) { return page == 1 ? 20 : 0; }

void draw_university_list(int page, int shown) {
    for (int k = 0; k < 20; k++) {
        const int u = first_of_page(page) + k;
        draw_button_formatted(university_row(k), u == shown ? grey() : green(), font_normal, "%.13s",
                              universities[u].name);
    }
}

int clicked_university_in_list(int page) {
    for (int k = 0; k < 20; k++)
        if (poll_button(university_row(k)) == 1) return first_of_page(page) + k;
    return -1;
}

int university_runner_list(int university, int list[RUNNERS_PER_UNIVERSITY]) {
    int count = 0;
    // Each grade takes a full pass over every slot, and the count guard stops writing once the
    // array is full, even if more runners match.
    for (int grade = SCHOOL_YEARS; grade >= 1; grade--)
        for (int s = 0; s < RUNNER_COUNT && count < RUNNERS_PER_UNIVERSITY; s++)
            if (runners[s].university == university && runners[s].grade == grade) list[count++] = s;
    return count;
}
