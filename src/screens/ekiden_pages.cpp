/*
 * Holds the three ekiden pages in list order and finds a page by its event's race id, or null when
 * none matches.
 */
#include "screens/ekiden_pages.h"

const ekiden_page EKIDEN_PAGES[3] = {
    {&october_ekiden_event, "10月駅伝", 6},
    {&november_ekiden_event, "11月駅伝", 8},
    {&new_year_ekiden_event, "正月駅伝", 10},
};

const ekiden_page* ekiden_page_of_race(int race_id) {
    for (const ekiden_page& page : EKIDEN_PAGES)
        if (page.event->race_id == race_id) return &page;
    return nullptr;
}
