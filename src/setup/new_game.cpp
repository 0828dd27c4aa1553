/*
 * Starts a new game. After the player confirms, it reads the initial fame and training-power lists
 * and the name parts, and checks that every log and archive file can be written. It then rebuilds
 * the world: facilities, money, runner slots, cleared records, seeds, generated runners and the
 * calendar. After that, the easy or hard start picks the player's university and salary and
 * pre-trains the older runners. A closed window or a failed step sets game_mode to MODE_QUIT.
 * setup_in_progress is raised by both starts and is cleared by start_new_game however the start
 * ended.
 */
#include "setup/new_game.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/data_fields.h"
#include "core/file_io.h"
#include "core/name_parts.h"
#include "core/palette.h"
#include "core/record_ranges.h"
#include "core/runner_potentials.h"
#include "core/state.h"
#include "plat.h"
#include "season/calendar.h"
#include "season/facilities.h"
#include "season/growth.h"
#include "season/runner_generation.h"
#include "season/spring_turnover.h"
#include "setup/university_choice.h"
#include "ui/input.h"
#include "ui/number_entry.h"


// ---- input files ---------------------------------------------------------------------------

int read_initial_value_list(const char* path, int* values, int* has_value) {
    FILE* f = fopen(path, "r");
    if (!f) return 0;
    // u is the current line, one university per line. It advances only on a field that ends with a
    // newline, and reading stops after UNIVERSITY_COUNT lines or at the end of the file.
    int u = 0;
    for (;;) {
        number_field field;
        read_number_field(f, &field);
        if (field.has_value) {
            // A second value on the same line overwrites the first. A line with no value leaves
            // has_value at 0, so that university keeps its record's value.
            values[u] = number_field_int(field.text);
            has_value[u] = 1;
        }
        if (number_field_ends_file(field)) break;
        if (field.end_byte == '\n' && ++u >= UNIVERSITY_COUNT) break;
    }
    fclose(f);
    // A missing file returns 0. A file that is short still returns 1.
    return 1;
}

// The has_ flags mark which universities were given a value in the lists.
struct initial_values {
    int fame[UNIVERSITY_COUNT];
    int has_fame[UNIVERSITY_COUNT];
    int power[UNIVERSITY_COUNT];
    int has_power[UNIVERSITY_COUNT];
};

static initial_values read_values;

static int can_empty_logs_and_archives();

// Every file new game reads or empties, checked before anything is changed: a failure leaves
// the old game's tables and files as they were.
static int read_new_game_files() {
    // Zeroed so that flags from an earlier new game cannot carry over.
    memset(&read_values, 0, sizeof read_values);
    if (!read_initial_value_list("data/meisei/shokiti.txt", read_values.fame, read_values.has_fame) ||
        !read_initial_value_list("data/ikuseiryoku/shokiti.txt", read_values.power, read_values.has_power)) {
        plat_clear_screen();
        plat_draw_text(100, 100, "shokiti.txtの読み込みに失敗", grey(), font_normal);
        plat_flip_screen();
        plat_wait_key();
        game_mode = MODE_QUIT;
        return 0;
    }
    // The file check runs only if the name parts loaded.
    return load_name_parts() && can_empty_logs_and_archives();
}

static void apply_initial_values() {
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        // Within what a save holds, so an edited list cannot make the game's saves unloadable.
        if (read_values.has_fame[u]) universities[u].fame = std::min(read_values.fame[u], FAME_CAP);
        if (read_values.has_power[u])
            universities[u].training_power =
                std::clamp(read_values.power[u], -TRAINING_POWER_BOUND, TRAINING_POWER_BOUND);
    }
}

// ---- the world -----------------------------------------------------------------------------

static void reset_facilities() {
    reset_facility_table();
    // Also zeroes the lifetime income and both request totals that the finance screen updates.
    coach_lifetime_income = 0;
    board_request_total = 0;
    alumni_request_total = 0;
}

static void own_with_drawn_year(int row, int u) {
    facilities[row].owned[u] = 1;
    // A year at or before 0, drawn from valid_years - 3. The holding therefore starts part way
    // through its term, and universities reach expiry in different years.
    facilities[row].year_acquired[u] = -plat_random(facilities[row].valid_years - 3);
}

static void own_from_year_one(int row, int u) {
    facilities[row].owned[u] = 1;
    // Held from year 1, so the holding expires in year 1 + valid_years.
    facilities[row].year_acquired[u] = 1;
}

static void draw_starting_facilities() {
    // Each university gets one of rows 0–1 with a drawn year, one of rows 4–5 and all of rows 7–9
    // from year 1. Rows 10 and 11 are each added only when plat_random(99) comes out below 30.
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        own_with_drawn_year(plat_random(2), u);
        own_from_year_one(4 + plat_random(2), u);
        for (int row = 7; row <= 9; row++) own_from_year_one(row, u);
        if (plat_random(99) < 30) own_with_drawn_year(10, u);
        if (plat_random(99) < 30) own_with_drawn_year(11, u);
        // Every university starts with a salary of 700. The player's salary is replaced later by
        // take_salary.
        universities[u].coach_salary = 700;
    }
}

static void set_starting_money() {
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        int s = 0;
        for (int row = 0; row < FACILITY_SLOTS; row++)
            if (row != 3 && facilities[row].owned[u] == 1) s += facility_start_money(row);
        university_record& uni = universities[u];
        // When the owned rows add up to s = 3000, funds are 5000, both pools are 2500 and both
        // limits are 5500.
        uni.funds = 2000 + s;
        uni.board_request_available = uni.alumni_request_available = 1000 + s / 2;
        uni.board_request_limit = uni.alumni_request_limit = 4000 + s / 2;
    }
}

// The run logs and archives that a new game empties.
static const char* const EMPTIED_FILES[] = {
    "data/r/r.dat",          "data/tenki/tenki.dat",      "data/kako/ekiden01/all.dat",
    "data/kako/yosen01/all.dat", "data/kako/half03/all.dat", "data/kako/yosen11/all.dat",
    "data/kako/ekiden11/all.dat", "data/kako/ekiden10/all.dat",
};

// Each of them can be written (opening to append creates a missing file and empties nothing),
// so emptying them later cannot stop half way. A failure is reported and ends the new game.
static int can_empty_logs_and_archives() {
    for (const char* path : EMPTIED_FILES) {
        // Opening to append checks that the file can be written without changing its contents.
        FILE* f = fopen(path, "ab");
        if (!f) {
            show_write_failure(path);
            game_mode = MODE_QUIT;
            return 0;
        }
        fclose(f);
    }
    return 1;
}

static void empty_logs_and_archives() {
    for (const char* path : EMPTIED_FILES)
        if (FILE* f = fopen(path, "wb")) fclose(f);
}

static void lay_out_slots() {
    for (int i = 0; i < RUNNER_COUNT; i++) draw_runner_name(runners[i].name);
    for (int i = 0; i < RUNNER_COUNT; i++) {
        // Each block of 400 slots gets one grade: slots 0–399 are grade 4, 400–799 grade 3, and so
        // on down.
        runners[i].grade = 4 - i / 400;
        // Universities are dealt out in turn, so with 40 universities slot 41 belongs to
        // university 1.
        runners[i].university = i % UNIVERSITY_COUNT;
        runners[i].serial_id = i;
    }
    // Serial ids equal the slot indices, and new runners continue from RUNNER_COUNT.
    next_serial_id = RUNNER_COUNT;
    for (university_record& uni : universities) uni.target_rank = 9;
}

static void clear_event_history(event_history& h) {
    for (int i = 0; i < HISTORY_LENGTH; i++) {
        // Rank -1 marks "did not run", which the subsidies and milestones read as absence.
        h.rank[i] = -1;
        h.team_time[i] = NO_TIME_D;
    }
}

static void clear_section_records(university_section_records& r) {
    memset(&r, 0, sizeof r);
    // After the memset, the times are set to NO_RECORD rather than left at zero.
    for (int s = 0; s < MAX_SECTIONS; s++) r.time[s] = NO_RECORD;
}

static void clear_first_year_section_records(university_first_year_section_records& r) {
    memset(&r, 0, sizeof r);
    for (int s = 0; s < MAX_SECTIONS; s++) r.time[s] = NO_RECORD;
}

static void clear_track_best(university_track_best& b) {
    memset(&b, 0, sizeof b);
    b.time = NO_RECORD;
}

static void clear_first_year_best(university_first_year_best& b) {
    memset(&b, 0, sizeof b);
    b.time = NO_RECORD;
}

static void clear_university_records(university_record& uni) {
    clear_event_history(uni.new_year_history);
    clear_event_history(uni.october_history);
    clear_event_history(uni.november_history);
    clear_event_history(uni.new_year_qualifier_history);
    clear_event_history(uni.november_qualifier_history);
    for (auto& step_row : uni.segment_times)
        for (double& t : step_row) t = NO_TIME_D;
    uni.new_year_wins = uni.new_year_appearances = 0;
    uni.october_wins = uni.october_appearances = 0;
    uni.november_wins = uni.november_appearances = 0;
    uni.new_year_best_rank = uni.october_best_rank = uni.november_best_rank = NO_BEST_RANK;
    // One record time and year for each of the three ekidens.
    for (int e = 0; e < 3; e++) {
        uni.team_record_time[e] = NO_TIME;
        uni.team_record_year[e] = 0;
    }
    clear_section_records(uni.new_year_section_records);
    clear_section_records(uni.october_section_records);
    clear_section_records(uni.november_section_records);
    clear_first_year_section_records(uni.new_year_first_year_section_records);
    clear_first_year_section_records(uni.october_first_year_section_records);
    clear_first_year_section_records(uni.november_first_year_section_records);
    clear_track_best(uni.best_5000m);
    clear_track_best(uni.best_10000m);
    clear_track_best(uni.best_half);
    clear_first_year_best(uni.first_year_best_5000m);
    clear_first_year_best(uni.first_year_best_10000m);
    clear_first_year_best(uni.first_year_best_half);
}

static void clear_track_table(track_record_entry& t) {
    memset(&t, 0, sizeof t);
    for (int& time : t.time) time = NO_RECORD;
}

static void clear_first_year_record(first_year_record& r) {
    memset(&r, 0, sizeof r);
    r.time = NO_RECORD;
}

static void clear_section_table(section_record_entry& t) {
    memset(&t, 0, sizeof t);
    for (auto& row : t.time)
        for (int& time : row) time = NO_RECORD;
}

static void clear_first_year_section_table(first_year_section_record& t) {
    memset(&t, 0, sizeof t);
    for (int& time : t.time) time = NO_TIME;
}

static void clear_course_record(course_record& r) {
    memset(&r, 0, sizeof r);
    r.time = NO_TIME;
}

static void clear_league_records() {
    clear_track_table(all_time_top10_5000m);
    clear_track_table(all_time_top10_10000m);
    clear_track_table(all_time_top10_half);
    clear_first_year_record(first_year_record_5000m);
    clear_first_year_record(first_year_record_10000m);
    clear_first_year_record(first_year_record_half);
    clear_section_table(section_top10_new_year);
    clear_section_table(section_top10_october);
    clear_section_table(section_top10_november);
    clear_first_year_section_table(first_year_section_records_new_year);
    clear_first_year_section_table(first_year_section_records_october);
    clear_first_year_section_table(first_year_section_records_november);
    clear_course_record(course_record_new_year);
    clear_course_record(course_record_october);
    clear_course_record(course_record_november);
}

static void set_first_seeds() {
    // The indices of the universities that start with a November seed.
    static const int NOVEMBER_SEEDS[] = {0, 1, 2, 4, 7, 9, 12, 23};
    for (int u = 0; u < UNIVERSITY_COUNT; u++) {
        // Universities 0–9 start with a New Year seed and a place in the October race.
        universities[u].new_year_seed = u < 10 ? 1 : 0;
        universities[u].in_october = u < 10 ? 1 : 0;
        universities[u].november_seed = 0;
    }
    for (int u : NOVEMBER_SEEDS) universities[u].november_seed = 1;
}

static void reset_view_state() {
    selected_runner = 0;
    university_cursor = 0;
    university_list_page = 0;
    player_university_page = player_runner_page = university_screen_runner_page = 0;
    archive_view_mode = archive_team_page = archive_runner_page = archive_split_page = 0;
    archive_split_start = 0;
    archive_split_end = 1;
    // Also leaves the game in season mode on the news screen, with no event prepared or done.
    game_mode = MODE_SEASON;
    season_screen = SCREEN_NEWS;
    event_done = 0;
    event_prepared = 0;
}

// ---- pages ---------------------------------------------------------------------------------

// Polls two green choices until one is clicked: 1 the first, 2 the second, 0 when the window
// closed (game_mode 1).
static int poll_two_choices(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    for (;;) {
        // The first box is tested before the second, so it wins if both report a click in the same
        // pass.
        if (poll_click(x1, y1, x2, y2) == 1) return 1;
        if (poll_click(x3, y3, x4, y4) == 1) return 2;
        if (!pump_and_sleep()) return 0;
    }
}

static int confirm_discarding_the_game() {
    plat_clear_screen();
    plat_draw_text(10, 10, "今までのデータは破棄されます。", red(), font_large);
    plat_draw_text(10, 40, "それでも新規スタートしますか？", red(), font_large);
    plat_draw_text(240, 300, "やっぱりスタートしない", green(), font_normal);
    plat_draw_text(240, 372, "本当にスタート", green(), font_normal);
    plat_flip_screen();
    if (!wait_fresh_input()) return 0;
    // start_new_game goes on only on 2, "本当にスタート". Returns 1 for cancel and 0 for a closed window.
    return poll_two_choices(240, 300, 400, 316, 240, 372, 400, 388);
}

static int choose_growth_method() {
    plat_clear_screen();
    plat_draw_text(10, 100, "選手の成長の計算方法はVer0.23からの新しいものにしますか、Ver0.22までの従来のものにしますか？", grey(), font_normal);
    plat_draw_text(10, 130, "Ver0.23からの新しいのだと、1万の練習も機能し、5千・1万の練習も23kと同じ位の限界突破の可能性があります。", grey(), font_normal);
    plat_draw_text(10, 150, "だだ、育成力が選手の成長に与える効果が少し下がってるかもしれません。", grey(), font_normal);
    plat_draw_text(10, 180, "Ver0.22までの従来のは、前の方がよかった、となるかもしれないので選べるように残しました。", grey(), font_normal);
    plat_draw_text(10, 200, "ただ、1万の練習は機能しませんし、5千・1万の練習ではめったに限界突破しません。", grey(), font_normal);
    plat_draw_text(400, 300, "Ver0.23からの新しいもの", green(), font_normal);
    plat_draw_text(400, 500, "Ver0.22までの従来のもの", green(), font_normal);
    plat_flip_screen();
    const int choice = poll_two_choices(400, 300, 608, 316, 400, 500, 608, 516);
    if (choice == 0) return 0;
    // growth_method is 1 for the newer calculation and 0 for the older one.
    growth_method = choice == 1 ? 1 : 0;
    return 1;
}

// 1 easy, 2 hard, 0 closed.
static int choose_start_type() {
    plat_clear_screen();
    plat_draw_text(200, 100, "楽ちんスタートにしますか、いばらの道スタートにしますか？", grey(), font_normal);
    plat_draw_text(10, 130, "いばらの道スタートだと、そこそこ素質のある選手は入ってきていますが、練習をまともにしていないような状態です。", grey(), font_normal);
    plat_draw_text(10, 150, "はじめは施設もまったくありません。", grey(), font_normal);
    plat_draw_text(10, 180, "楽ちんスタートだと、初めからシード権のある大学も選べますし、施設も揃っています。", grey(), font_normal);
    plat_draw_text(10, 200, "なお、施設の有無(年間収入)・選手の能力は新規スタート時にランダムで決定しています。", grey(), font_normal);
    plat_draw_text(400, 300, "楽ちんスタート", green(), font_normal);
    plat_draw_text(400, 500, "いばらの道スタート", green(), font_normal);
    plat_flip_screen();
    return poll_two_choices(400, 300, 592, 316, 400, 500, 592, 516);
}

static void show_introduction(int hard) {
    plat_clear_screen();
    plat_draw_text(200, 100, "あなたは大学の長距離部門の監督になる機会を得ました。", grey(), font_normal);
    // The hard start adds one line and changes another.
    if (hard)
        plat_draw_text(200, 130, "そこそこ素質のある選手は入ってきていますが、練習をまともにしていないような状態です。", grey(), font_normal);
    plat_draw_text(200, 200, "自分の学校は放置してただ記録を眺めるだけでもよいですし、", grey(), font_normal);
    plat_draw_text(200, 230, hard ? "最低の状態から駅伝三冠を目指してもよいですし、" : "駅伝三冠を目指してもよいですし、", grey(), font_normal);
    plat_draw_text(200, 260, "ご自身のペースでリラックスして楽しんでいただければと思います。", grey(), font_normal);
    plat_draw_text(100, 500, "不必要なデータまで保存していて、ディスク容量を異常に圧迫します。", red(), font_normal);
    plat_draw_text(100, 530, "恐らく1年あたり1GB、10年プレイで10GB、100年プレイで100GB、1000年だと1000GB以上消費するかもしれません。", red(), font_normal);
    plat_draw_text(100, 560, "だったのですが、100年プレイで17GB程度で済むまで少なくなりました。(Ver0.25以降で新規スタートした場合)", red(), font_normal);
    plat_draw_text(100, 590, "いずれにしましても、ハードディスクの残容量にはご注意くださいませ。", red(), font_normal);
    plat_draw_text(300, 700, "Hit Any Key", grey(), font_normal);
    plat_flip_screen();
    plat_wait_key();
}

// 1 "はい", 2 "いいえ", 0 closed.
static int confirm_university(int u) {
    plat_clear_screen();
    plat_draw_formatted(100, 200, grey(), font_normal, "あなたが監督をする大学は%sでよろしいですか？", universities[u].name);
    plat_draw_text(50, 300, "はい", green(), font_normal);
    plat_draw_text(200, 300, "いいえ", green(), font_normal);
    plat_flip_screen();
    return poll_two_choices(50, 300, 130, 316, 200, 300, 280, 316);
}

// Waits until Enter is held and then let go (the Enter that ended the entry counts while it is
// still held); typed characters are flushed while the window is inactive in window mode.
static int wait_enter_release() {
    bool held = false;
    for (;;) {
        // While the window is inactive in window mode, Enter is not watched at all.
        if (plat_is_window_active() != 1 && plat_is_window_mode() != 0) {
            plat_flush_typed_chars();
        } else if (plat_key_down(KEY_RETURN) == 1) {
            held = true;
        } else if (held) {
            return 1;
        }
        if (!pump_and_sleep()) return 0;
    }
}

// The coach's yearly salary; 0 when the program must end.
static int ask_salary(int* salary) {
    plat_clear_screen();
    plat_draw_text(0, 170, "監督(あなた)の年収(万円)を決めてください。（-5000～1000000）※1000000は百億円です。", grey(), font_normal);
    plat_draw_text(0, 200, "年収が高いほうが難易度が上がります。マイナス設定は私財の投入を意味します。", grey(), font_normal);
    plat_draw_text(0, 230, "生涯年収プラスを目指してもよいですし、目指さなくてもよいですし、ご自身のペースでお楽しみください。", grey(), font_normal);
    plat_draw_text(0, 260, "初めての時はボランティア(0万円)か私財投入でスタートしてみてはいかがでしょうか", grey(), font_normal);
    plat_flip_screen();
    if (!input_number_in_range(100, 300, 1000000, -5000, 0, salary)) return 0;
    return wait_enter_release();
}

static int lowest_slot_of(int u, int fallback) {
    // Returns the first slot, in index order, of university u with a grade from 1 to 4, or
    // fallback when there is none.
    for (int s = 0; s < RUNNER_COUNT; s++)
        if (runners[s].university == u && runners[s].grade >= 1 && runners[s].grade <= 4) return s;
    return fallback;
}

static void give_luxury_dormitory(int u) {
    // Row 3 is given and rows 0–2 are taken away, so the lucky university does not also hold one
    // of those rows.
    facilities[3].owned[u] = 1;
    for (int row = 0; row <= 2; row++) facilities[row].owned[u] = 0;
}

// The school years already run: 36 steps a year and the summer camp's 30, or 40 with a lodge.
static int pre_train(int skipped_university) {
    for (int slot = 0; slot < RUNNER_COUNT; slot++) {
        const runner_record& r = runners[slot];
        // Grade-1 runners and the skipped university's runners get no pre-training.
        if (r.grade < 2 || r.university == skipped_university) continue;
        const int camp = facilities[11].owned[r.university] == 1 ? 40 : 30;
        // A grade-4 runner without row 11 gets 3 × (36 + 30) = 198 growth steps; with row 11 it
        // gets 3 × 76 = 228.
        for (int year = 1; year < r.grade; year++)
            for (int step = 0; step < 36 + camp; step++) {
                grow_runner(slot);
                // Stops as soon as game_mode becomes MODE_QUIT.
                if (game_mode == MODE_QUIT) return 0;
            }
    }
    return 1;
}

static void refresh_all_potentials() {
    // Refreshed after training so the predicted times and letters match the grown runners.
    for (runner_record& r : runners) refresh_runner_potentials(r);
}

static int take_salary() {
    int salary;
    if (!ask_salary(&salary)) {
        game_mode = MODE_QUIT;
        // A cancelled or closed salary entry ends the program.
        return 0;
    }
    universities[player_university].coach_salary = salary;
    return 1;
}

static void start_easy() {
    setup_in_progress = 1;
    easy_start = 1;
    show_introduction(0);
    // The lucky university is drawn before the player chooses, so the player may pick it.
    const int lucky = plat_random(39);
    give_luxury_dormitory(lucky);
    universities[lucky].board_request_limit += 6000;
    universities[lucky].alumni_request_limit += 6000;
    // Everyone is pre-trained before the choice, so the choice screen shows trained runners.
    if (!pre_train(-1)) return;
    refresh_all_potentials();
    university_cursor = 0;
    // The choice screen opens on university 0 with one of its runners selected.
    selected_runner = lowest_slot_of(0, selected_runner);
    for (;;) {
        run_university_choice();
        if (game_mode == MODE_QUIT) return;
        const int answer = confirm_university(university_cursor);
        // 0 (window closed) returns; 2 ("いいえ") goes back to the choice screen.
        if (answer == 0) return;
        if (answer == 1) break;
    }
    player_university = university_cursor;
    selected_runner = lowest_slot_of(player_university, selected_runner);
    if (!take_salary()) return;
    setup_in_progress = 0;
}

// The hard start's list of universities: the one clicked, or -1 when the window closed.
static int pick_from_list() {
    plat_clear_screen();
    plat_draw_text(0, 0, "あなたが監督をする大学をクリックしてください(どの大学を選んでも最初はいばらの道です)", grey(), font_normal);
    for (int k = 0; k < UNIVERSITY_COUNT; k++)
        plat_draw_formatted(400, 30 + 18 * k, green(), font_normal, "%s", universities[k].name);
    plat_flip_screen();
    for (;;) {
        for (int k = 0; k < UNIVERSITY_COUNT; k++)
            if (poll_click(400, 30 + 18 * k, 528, 46 + 18 * k) == 1) return k;
        if (!pump_and_sleep()) return -1;
    }
}

// Moves the player's seeds to the last university. If the player picked the last university
// itself, own and last are the same record, so the seeds are simply removed.
static void hand_seeds_to_last(int player) {
    university_record& last = universities[UNIVERSITY_COUNT - 1];
    university_record& own = universities[player];
    if (own.new_year_seed == 1) {
        last.new_year_seed = 1;
        last.in_october = 1;
        own.new_year_seed = 0;
        own.in_october = 0;
    }
    if (own.november_seed == 1) {
        last.november_seed = 1;
        own.november_seed = 0;
    }
}

static void start_hard() {
    setup_in_progress = 1;
    easy_start = 0;
    show_introduction(1);
    int k;
    for (;;) {
        k = pick_from_list();
        if (k < 0) return;
        const int answer = confirm_university(k);
        if (answer == 0) return;
        if (answer == 1) break;
    }
    player_university = university_cursor = k;
    selected_runner = lowest_slot_of(k, selected_runner);
    // The player starts with no holdings and fixed money, which replaces what set_starting_money
    // gave.
    for (facility_record& f : facilities) f.owned[k] = 0;
    university_record& own = universities[k];
    own.funds = 1000;
    own.board_request_available = own.alumni_request_available = 1000;
    own.board_request_limit = own.alumni_request_limit = 3500;
    if (!take_salary()) return;
    int lucky;
    // The draw repeats until it differs from the player's university, pumping events on each
    // repeat.
    do {
        lucky = plat_random(39);
        if (lucky == player_university && !pump_and_sleep()) return;
    } while (lucky == player_university);
    give_luxury_dormitory(lucky);
    hand_seeds_to_last(player_university);
    // The player's runners are left untrained.
    if (!pre_train(player_university)) return;
    refresh_all_potentials();
    setup_in_progress = 0;
}

// Steps 3 to 17: the world before the start type is chosen. 0 when the game must end.
static int build_world() {
    // Facilities come before money, because the starting money depends on the holdings. The files
    // are emptied only after read_new_game_files has checked them.
    reset_facilities();
    draw_starting_facilities();
    set_starting_money();
    empty_logs_and_archives();
    lay_out_slots();
    apply_initial_values();
    for (university_record& uni : universities) clear_university_records(uni);
    clear_league_records();
    set_first_seeds();
    compact_archive = 1;
    // Runners are generated only after the growth method is chosen.
    if (!choose_growth_method()) return 0;
    for (int slot = 0; slot < RUNNER_COUNT; slot++) generate_runner(slot);
    allocate_freshmen();
    if (!check_freshman_allocation()) return 0;
    start_calendar();
    reset_view_state();
    return 1;
}

void start_new_game() {
    if (confirm_discarding_the_game() != 2) return;
    plat_clear_screen();
    plat_draw_text(240, 20, "走り込み中…", grey(), font_normal);
    plat_flip_screen();
    // The "走り込み中…" message stays on screen while the files are read.
    if (!read_new_game_files()) return;
    if (!build_world()) {
        game_mode = MODE_QUIT;
        return;
    }
    const int start = choose_start_type();
    if (start == 1) start_easy();
    else if (start == 2) start_hard();
    // Cleared whether the start finished, was cancelled or the window closed.
    setup_in_progress = 0;
}
