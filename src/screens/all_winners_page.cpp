// Page 21 of the records screen: every winner of the three ekidens, twenty seasons a page, from
// their all.dat files. Each record is read only where the page needs it (its year, course,
// weather and flags to know it sound, and the rank, name and time of its universities) at their
// offsets, so a draw costs the rows it shows, however many seasons the archives hold.
#include <cstddef>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "race/archive_reader.h"
#include "screens/ekiden_pages.h"
#include "screens/records_screen.h"
#include "ui/formats.h"

constexpr int SEASONS_A_PAGE = 20;

struct winner_cell {
    int shown;
    char name[RECORD_NAME_BYTES];
    double team_time;
};
static winner_cell winner_cells[3][SEASONS_A_PAGE];   // [column][row], rebuilt every draw

// Columns in the page's order; the New Year ekiden of year Y closes the season Y - 1.
struct winner_column {
    int ekiden_page;       // index in EKIDEN_PAGES
    size_t history_at;     // the ekiden's event_history within a university_record
    int title_x, name_x, time_x;
    int season_of_year;    // season = archive year - this
};
static const winner_column WINNER_COLUMNS[3] = {
    {0, offsetof(university_record, october_history), 250, 250, 356, 0},
    {1, offsetof(university_record, november_history), 530, 530, 636, 0},
    {2, offsetof(university_record, new_year_history), 794, 794, 900, 1},
};

// The last sound record the scan read, loaded into the archive copies once the page is drawn.
struct scanned_record {
    const archive_kind* kind;
    int64_t k;
};

static bool first_ekiden_is_past() {
    if (current_year != 2) return current_year > 2;
    return current_month >= 2 || (current_month == 1 && current_day >= DAY_MIDDLE);
}

// The first university (index order) that won the archived race: its name and team time.
static void read_winner(const archive_reader& r, int64_t k, int64_t history_at, winner_cell* cell) {
    for (int u = 0; u < UNIVERSITY_COUNT; ++u) {
        int32_t rank = -1;
        if (!read_archive_university_bytes(r, k, u, history_at + offsetof(event_history, rank), &rank, 4)) return;
        if (rank != 0) continue;
        if (!read_archive_university_bytes(r, k, u, offsetof(university_record, name), cell->name, RECORD_NAME_BYTES) ||
            !read_archive_university_bytes(r, k, u, history_at + offsetof(event_history, team_time), &cell->team_time,
                                           8))
            return;
        cell->name[RECORD_NAME_BYTES - 1] = 0;
        cell->shown = 1;
        return;
    }
}

// Fills one column from its archive; 0 when the game must end.
static int scan_column(const winner_column& column, int64_t first_season, scanned_record* last) {
    const ekiden_page& page = EKIDEN_PAGES[column.ekiden_page];
    const archive_kind& kind = archive_kinds[page.event->archive];
    archive_reader r;
    if (!open_archive_reader(&r, kind, ARCHIVE_ALL)) {
        char path[260];
        archive_path(path, sizeof path, kind, ARCHIVE_ALL);
        show_read_failure(path);
        game_mode = MODE_QUIT;
        return 0;
    }
    int rows_left = SEASONS_A_PAGE;
    for (int64_t k = 0; k < r.records && rows_left > 0; ++k) {
        int32_t year = 0;
        if (!read_archive_year(r, k, &year)) break;
        *last = {&kind, k};
        const int64_t row = (int64_t)year - column.season_of_year - first_season;
        winner_cell* cell = row >= 0 && row < SEASONS_A_PAGE ? &winner_cells[column.ekiden_page][row] : nullptr;
        // The first sound record of a season stands for it (a season played again after an
        // older save was loaded leaves a second one); a race not yet run by the date is none.
        if (cell && !cell->shown && archive_year_is_past(kind, year) && archive_record_is_sound(r, k)) {
            read_winner(r, k, (int64_t)column.history_at, cell);
            if (cell->shown) --rows_left;
        }
        if (plat_process_messages() == -1) {
            game_mode = MODE_QUIT;
            close_archive_reader(&r);
            return 0;
        }
    }
    close_archive_reader(&r);
    return 1;
}

static void draw_winner_rows(int64_t first_season) {
    for (int row = 0; row < SEASONS_A_PAGE; ++row) {
        const int y = 100 + 30 * row;
        bool season_shown = false;
        for (const winner_column& column : WINNER_COLUMNS) {
            const winner_cell& cell = winner_cells[column.ekiden_page][row];
            if (!cell.shown) continue;
            season_shown = true;
            plat_draw_formatted(column.name_x, y, grey(), font_normal, "%.12s", cell.name);
            const int t = whole_seconds(cell.team_time);
            plat_draw_formatted(column.time_x, y, grey(), font_normal, "%d時間%02d分%02d秒", t / 3600,
                                t % 3600 / 60, t % 60);
        }
        if (season_shown)
            plat_draw_formatted(180, y, grey(), font_normal, "%d年度", (int)(first_season + row));
    }
}

int draw_all_winners() {
    plat_draw_formatted(460, 30, grey(), font_normal, "%d頁目(↑↓でページ変更)", all_winners_page + 1);
    for (const winner_column& column : WINNER_COLUMNS)
        plat_draw_formatted(column.title_x, 60, grey(), font_normal, "%s優勝校",
                            EKIDEN_PAGES[column.ekiden_page].name);
    if (!first_ekiden_is_past()) return 1;
    const int64_t first_season = (int64_t)SEASONS_A_PAGE * all_winners_page + 1;
    for (auto& column : winner_cells)
        for (winner_cell& cell : column) cell = {};
    scanned_record last = {nullptr, 0};
    for (const winner_column& column : WINNER_COLUMNS)
        if (!scan_column(column, first_season, &last)) return 0;
    draw_winner_rows(first_season);
    // The archive copies hold the last record of the scan, as after reading it whole.
    if (last.kind) load_archive_snapshot(*last.kind, ARCHIVE_ALL, last.k);
    return 1;
}
