// The three ekidens as the record pages, the university screen and the result summaries show
// them: their race, their name on the pages and the section rows the record pages hold.
#pragma once

#include "race/events.h"

struct ekiden_page {
    const road_event* event;        // race_id, histories, taking part, ekiden_index, archive
    const char* name;               // "10月駅伝", "11月駅伝", "正月駅伝"
    int sections;                   // record rows on the pages: 6, 8, 10
};

// October, November and New Year, in the order the pages list them.
extern const ekiden_page EKIDEN_PAGES[3];
// The ekiden of a race id (10, 11 or 1), or null.
const ekiden_page* ekiden_page_of_race(int race_id);
