// The archive browsers of the road races: one holding of an ekiden, the New Year qualifier or the
// student half, shown at any 100 m point of its course by university, by runner, or by runner
// between two points. One core serves the five events; a descriptor says what each one has.
// The November qualifier, a track race, has its own page.
#pragma once

#include <cstdint>

#include "race/events.h"

enum team_view_kind {
    TEAM_VIEW_NONE = 0,     // no list by university (the student half)
    TEAM_VIEW_PLAIN = 1,    // places, names and times only
    TEAM_VIEW_EKIDEN = 2,   // also the section's runner with his pack signs; a name opens the
                            // university's last-race summary
};

struct archive_browser {
    const road_event* event = nullptr;     // histories, participation flag, archive, race id
    const char* title = nullptr;           // "%d年…" with archive_year + title_year_offset
    int title_year_offset = 0;             // the New Year qualifier names the New Year it leads to
    int team_view = TEAM_VIEW_NONE;        // team_view_kind
    int runner_pack_signs = 0;             // 1: the runner list shows pack signs too
    int32_t* filter_all = nullptr;         // the one-university runner list; nullptr: none
    int32_t* filter_university = nullptr;
    int summary = 0;                       // "全体概要表示" of the ekiden (race_id_value); 0: none
    int replay = 0;                        // 1: "VTR再生" replays the holding
    void (*course_page)() = nullptr;       // "コース紹介", waiting for its own 戻る
};

extern const archive_browser new_year_ekiden_browser;
extern const archive_browser october_ekiden_browser;
extern const archive_browser november_ekiden_browser;
extern const archive_browser new_year_qualifier_browser;
extern const archive_browser student_half_browser;

// Reads the holding (year 0: the latest; else the first of that year) and shows it until the
// player leaves or the game ends. Nothing is shown when it cannot be read (the reader has said
// why).
void browse_archive(const archive_browser& b, int year);
// The whole screen from the archive copies and the view state: clear, content, flip.
void draw_archive_browser(const archive_browser& b);
// The content alone, between a clear and a flip.
void draw_browser_page(const archive_browser& b);

// The six browsers of the previous-race menu, each with a year as above.
void browse_new_year_ekiden_archive(int year);
void browse_october_ekiden_archive(int year);
void browse_november_ekiden_archive(int year);
void browse_new_year_qualifier_archive(int year);
void browse_student_half_archive(int year);
void browse_november_qualifier_archive(int year);
