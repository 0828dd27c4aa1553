// The previous races over fifty seasons of New Year ekiden archives (49 sparse records with real
// heads and trailers, then a whole race of 20 teams in year 50), through the real SDL backend
// without the 60 frames-a-second hold:
// - the look-up of year 50 in all.dat, against the look-up of year 1 (the first record);
// - the replay's 3-D frame early in the first section, against the live view's frame of the same
//   race in the same run (draw, present and whole frame, median and 95th percentile);
// - a page change of the archive browser's runner list (1600 rows ranked, the page drawn and
//   presented), against the 16.7 ms of a 60 Hz frame.
// Run under a display on two cores, e.g.
//   xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" taskset -c 0,1 build/bench_real_replay
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "archive/archive_browser.h"
#include "live_race_bench.h"
#include "platform_internal.h"
#include "race/archive_reader.h"
#include "support/archive_fixture.h"
#include "support/archived_race.h"

namespace {

constexpr double FRAME_MS = 1000.0 / 60;

void write_fifty_seasons() {
    const archive_kind& kind = archive_kinds[ARCHIVE_NEW_YEAR_EKIDEN];
    for (int k = 0; k < 49; k++) write_fixture_record(kind, ARCHIVE_ALL, k, {.year = k + 1, .section_count = 10, .section_length = 217});
    write_archived(new_year_ekiden_event, 50);
}

double lookup_ms(int year) {
    std::vector<double> t;
    for (int i = 0; i < 7; i++) {
        const double a = now_ms();
        read_race_archive(archive_kinds[ARCHIVE_NEW_YEAR_EKIDEN], year);
        t.push_back(now_ms() - a);
    }
    return percentile(t, 0.5);
}

frame_times view_frames(const race_view& v) {
    race_clock = 120;
    race_paused = 0;
    return time_scene_frames(v);
}

void report(const char* what, const frame_times& t, const frame_times* reference) {
    std::printf("%s, %zu frames\n", what, t.frame.size());
    std::printf("  draw    median %.2f ms  p95 %.2f ms\n", percentile(t.draw, 0.5), percentile(t.draw, 0.95));
    std::printf("  present median %.2f ms  p95 %.2f ms\n", percentile(t.present, 0.5), percentile(t.present, 0.95));
    std::printf("  frame   median %.2f ms  p95 %.2f ms  (p95 %.2f of a 60 Hz frame", percentile(t.frame, 0.5),
                percentile(t.frame, 0.95), percentile(t.frame, 0.95) / FRAME_MS);
    if (reference) std::printf(", median %.2f of the live view's", percentile(t.frame, 0.5) / percentile(reference->frame, 0.5));
    std::printf(")\n");
}

// The browser's drawing is its draw function up to the flip; the flip presents it.
frame_times page_changes() {
    frame_times out;
    archive_view_mode = 1;
    archive_view_section = 0;
    archive_view_point = 100;
    for (int i = 0; i < 110; i++) {
        archive_runner_page = i % 20;
        const double a = now_ms();
        plat_clear_screen();
        draw_browser_page(new_year_ekiden_browser);
        const double b = now_ms();
        plat_flip_screen();
        const double c = now_ms();
        plat_process_messages();
        if (i < 10) continue;
        out.draw.push_back(b - a);
        out.present.push_back(c - b);
        out.frame.push_back(c - a);
    }
    return out;
}

}  // namespace

int main() {
    char folder[] = "/tmp/tollibrae_replay_bench_XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) return 1;
    plat_change_window_mode(1);
    plat_set_window_title("Tollibrae replay");
    if (plat_init() != 0) {
        std::fprintf(stderr, "no display: run under xvfb-run\n");
        return 1;
    }
    plat_sdl_set_frame_hold(0);
    if (load_runner_models(RUNTIME_DIR) != UNIVERSITY_COUNT) {
        std::fprintf(stderr, "runner models missing in %s/mmd\n", RUNTIME_DIR);
        return 1;
    }
    make_new_year_pack_race();
    write_fifty_seasons();

    const double first = lookup_ms(1), fiftieth = lookup_ms(50);
    std::printf("look-up in an all.dat of 50 New Year ekidens: year 1 %.2f ms, year 50 %.2f ms (%.2f of year 1)\n",
                first, fiftieth, fiftieth / first);
    const frame_times live = view_frames({new_year_ekiden_event, live_race_source});
    const frame_times replay = view_frames({new_year_ekiden_event, archived_race_source});
    report("live 3-D view, New Year ekiden first section (reference)", live, nullptr);
    report("replay 3-D view of the year-50 holding", replay, &live);
    const frame_times pages = page_changes();
    report("archive browser page change (runner list, 1600 rows ranked)", pages, nullptr);

    for (int u = 0; u < UNIVERSITY_COUNT; u++) plat_delete_model(university_models[u]);
    plat_end();
    std::filesystem::remove_all(folder);
    return percentile(replay.frame, 0.95) < FRAME_MS && percentile(pages.frame, 0.95) < FRAME_MS ? 0 : 2;
}
