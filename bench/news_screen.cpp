// One frame of the news screen (draw only, on the headless backend with pixels) over the data of
// a season played to 1月中旬 through the holiday skip, page by page, against the bare season
// frame (clear, header and tabs, flip) measured in the same run. The news screen redraws on
// every pass, so its frame must stay a small share of the 16.7 ms of a display frame. The
// "after a change" rows force the ranking of 1600 runners to be sorted again on every frame.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "screens/news_screen.h"
#include "support/holiday_league.h"
#include "ui/season_frame.h"

namespace {

double median_ms(void (*frame)(), int runs) {
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void bare_frame() {
    plat_clear_screen();
    draw_season_frame(SCREEN_NEWS);
    plat_flip_screen();
}

struct page {
    const char* name;
    int month, day, view, summary_page;
    bool change_every_frame;
};

const page PAGES[] = {
    {"1月中旬 New Year ekiden, overview", 1, 15, 0, 0, false},
    {"1月中旬 New Year ekiden, half tables", 1, 15, 0, 1, false},
    {"10月中旬 October ekiden", 10, 15, 0, 0, false},
    {"10月下旬 qualifier, the player's runners", 10, 25, 1, 0, false},
    {"4月上旬 freshmen", 4, 5, 0, 0, false},
    {"4月上旬 freshmen, after a change", 4, 5, 0, 0, true},
    {"1月下旬 willpower ranking", 1, 25, 0, 0, false},
    {"12月上旬 schedule only", 12, 5, 0, 0, false},
};

const page* current_page = nullptr;
int change = 0;

void news_frame() {
    if (current_page->change_every_frame) runners[change++ % RUNNER_COUNT].entrance_5000 ^= 1;
    draw_news_screen();
}

}  // namespace

int main() {
    TempDir dir;
    if (!start_holiday_league(2)) {
        fprintf(stderr, "the runtime folder has no game data\n");
        return 1;
    }
    while (!(current_month == 1 && current_day == 15)) {
        advance_turn();
        game_mode = 55;
    }
    headless_reset();
    headless_set_grace_ms(1LL << 40);           // the frames' virtual time never ends the program
    headless_set_draw_pixels(1);
    const int runs = 301;
    for (int i = 0; i < 30; i++) bare_frame();   // the glyph cache
    const double bare = median_ms(bare_frame, runs);
    printf("bare season frame: median %.3f ms\n", bare);
    for (const page& p : PAGES) {
        current_page = &p;
        current_month = p.month;
        current_day = p.day;
        result_view_mode = p.view;
        new_year_summary_page = p.summary_page;
        draw_news_screen();
        if (game_mode == MODE_QUIT || headless_flip_count() == 0) {
            fprintf(stderr, "%s: the page did not draw\n", p.name);
            return 1;
        }
        const double t = median_ms(news_frame, runs);
        printf("%-42s median %.3f ms  ratio to the bare frame %.2f  share of 16.7 ms %.1f %%\n", p.name, t,
               t / bare, 100.0 * t / (1000.0 / 60.0));
    }
    return 0;
}
