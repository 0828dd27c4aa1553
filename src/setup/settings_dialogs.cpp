/*
 * Runs the MENU screen's setting dialogs, the growth-type editor and the quit dialog, each
 * changing a global setting and writing its file. Choice dialogs are constant choice_dialog tables
 * whose get, set and write pointers bind them to one global. run_choice_dialog draws a table,
 * polls its click rectangles, sets the chosen value, shows a confirmation and then writes the
 * file. Number dialogs go through ask_setting, which stores and writes only an accepted number.
 * The growth editor changes the globals in place and writes its file only when the player leaves
 * with rates that total 100.
 */
#include "setup/settings_dialogs.h"

#include <cstdio>

#include "core/file_io.h"
#include "core/palette.h"
#include "core/save_file.h"
#include "core/settings_files.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"
#include "ui/message_page.h"
#include "ui/number_entry.h"


// Indexed by setting_file_id, so the order must follow that enum; the names are used only in the
// write-failure message.
static const char* const SETTING_FILE_NAMES[SETTING_FILE_COUNT] = {
    "tokkunkoukasettei.dat",  "meishousettei.dat",  "genkaichokumensisuusettei.dat",
    "karijougensettei.dat",   "kegasettei.dat",     "kegakaifukusettei.dat",
    "seichouryokusettei.dat",
};

// When write_setting_file fails, the player sees the file name, but the value already changed in
// memory stays changed.
static void write_setting(setting_file_id id) {
    if (!write_setting_file(id)) show_write_failure(SETTING_FILE_NAMES[id]);
}

// ---- choice dialogs ------------------------------------------------------------------------

struct placed_text {
    int x, y;
    const char* text;
};

// One clickable option; its click rectangle runs from x 0 to x2 and from y to y2, so it starts at
// the left edge whatever x is.
struct dialog_choice {
    int x, y;                 // drawn at
    int x2, y2;               // click rectangle from (0, y)
    const char* text;
    // Handed to the dialog's set when this option is clicked.
    int value;
    const char* confirmation;
};

// A whole choice dialog as constant data: current and current_values run in parallel, and get, set
// and write tie it to one global and its file.
struct choice_dialog {
    placed_text lines[2];
    placed_text current[5];   // the current-setting line of each listed value (text null: none)
    // Entries whose current text is null are never drawn, so their values are never compared (e.g.
    // the trailing zeros of SPECIAL_TRAINING_DIALOG).
    int current_values[5];
    placed_text back;         // "変更せずに戻る"; text null when the dialog has none
    dialog_choice choices[5];
    int choice_count;
    // Where confirm_choice draws the chosen option's confirmation line.
    int confirmation_x, confirmation_y;
    int (*get)();
    void (*set)(int value);
    void (*write)();
};

static void draw_choice_dialog(const choice_dialog& d) {
    plat_clear_screen();
    for (const placed_text& t : d.lines) plat_draw_text(t.x, t.y, t.text, grey(), font_normal);
    // Only the line whose listed value equals the present setting is drawn; when no listed value
    // matches, no current-setting line appears.
    for (int i = 0; i < 5; i++)
        if (d.current[i].text && d.current_values[i] == d.get())
            plat_draw_text(d.current[i].x, d.current[i].y, d.current[i].text, grey(), font_normal);
    if (d.back.text) plat_draw_text(d.back.x, d.back.y, d.back.text, green(), font_normal);
    for (int i = 0; i < d.choice_count; i++)
        plat_draw_text(d.choices[i].x, d.choices[i].y, d.choices[i].text, green(), font_normal);
    plat_flip_screen();
}

// The value is set before the confirmation page waits; the file is written afterwards by
// run_choice_dialog.
static void confirm_choice(const choice_dialog& d, const dialog_choice& c) {
    d.set(c.value);
    show_message_page({{d.confirmation_x, d.confirmation_y, c.confirmation}, {400, 500, "Hit Any Key"}}, WAIT_KEY);
}

// Returns without writing when wait_fresh_input or pump_and_sleep report false; after a choice or
// the back line it waits 200 ms and writes, so the back line also rewrites the unchanged value.
static void run_choice_dialog(const choice_dialog& d) {
    draw_choice_dialog(d);
    if (!wait_fresh_input()) return;
    for (;;) {
        // The back line's rectangle is fixed at 300 wide and 16 high, from x 0.
        if (d.back.text && poll_click(0, d.back.y, 300, d.back.y + 16) == 1) break;
        int chosen = -1;
        // Stops at the first clicked option, so overlapping rectangles favour the earlier entry.
        for (int i = 0; i < d.choice_count && chosen < 0; i++)
            if (poll_click(0, d.choices[i].y, d.choices[i].x2, d.choices[i].y2) == 1) chosen = i;
        if (chosen >= 0) {
            confirm_choice(d, d.choices[chosen]);
            break;
        }
        if (!pump_and_sleep()) return;
    }
    plat_wait_ms(200);
    d.write();
}

// Accessors that let COACH_RATING_DIALOG read and write coach_rating through plain function
// pointers.
static int get_coach_rating() { return coach_rating; }
static void set_coach_rating(int v) { coach_rating = v; }
static void write_coach_rating() { write_setting(SETTING_COACH_RATING); }

// current_values lists the same five values as the choices, in the order of the current-setting
// lines, so the line matching coach_rating is shown.
static const choice_dialog COACH_RATING_DIALOG = {
    {{10, 10, "あなたは名将ですか？(名将の方が難易度が下がります)"}, {10, 30, "なお、直ちに有効になります。"}},
    {{10, 60, "現在の設定は 普通(育成力プラスマイナス0) です。"},
     {10, 60, "現在の設定は クズ(育成力マイナス10) です。"},
     {10, 60, "現在の設定は 少し名将(育成力プラス10) です。"},
     {10, 60, "現在の設定は かなり名将(育成力プラス20) です。"},
     {10, 60, "現在の設定は ズバリ名将(育成力プラス30) です。"}},
    {0, -10, 10, 20, 30},
    {10, 100, "変更せずに戻る"},
    {{10, 200, 300, 216, "普通(育成力プラスマイナス0)", 0, "あなたは普通(育成力プラスマイナス0)になりました。"},
     {10, 300, 300, 316, "クズ(育成力マイナス10)", -10, "あなたはクズ(育成力マイナス10)になりました。"},
     {10, 400, 300, 416, "少し名将(育成力プラス10)", 10, "あなたは少し名将(育成力プラス10)になりました。"},
     {10, 500, 300, 516, "かなり名将(育成力プラス20)", 20, "あなたはかなり名将(育成力プラス20)になりました。"},
     {10, 600, 300, 616, "ズバリ名将(育成力プラス30)", 30, "あなたはズバリ名将(育成力プラス30)になりました。"}},
    5,
    100, 400,
    get_coach_rating, set_coach_rating, write_coach_rating,
};

void run_coach_rating_dialog() { run_choice_dialog(COACH_RATING_DIALOG); }

static int get_special_training_effect() { return special_training_effect; }
static void set_special_training_effect(int v) { special_training_effect = v; }
static void write_special_training_effect() { write_setting(SETTING_SPECIAL_TRAINING_EFFECT); }

// Three options; the two trailing zeros in current_values pair with empty current lines and are
// never matched.
static const choice_dialog SPECIAL_TRAINING_DIALOG = {
    {{10, 10, "特訓の効果を変更します。"}, {10, 40, "なお、直ちに有効になります。"}},
    {{10, 100, "現在の設定は MAXまでガンガン上がるです。"},
     {10, 100, "現在の設定は Aまではガンガン上がるです。"},
     {10, 100, "現在の設定は Bまではガンガン上がるです。"}},
    {0, 1, 2, 0, 0},
    {10, 200, "変更せずに戻る"},
    {{10, 300, 300, 316, "MAXまでガンガン上がる", 0, "MAXまでガンガン上がるになりました。"},
     {10, 400, 300, 416, "Aまではガンガン上がる", 1, "Aまではガンガン上がるになりました。"},
     {10, 500, 300, 516, "Bまではガンガン上がる", 2, "Bまではガンガン上がるになりました。"}},
    3,
    300, 400,
    get_special_training_effect, set_special_training_effect, write_special_training_effect,
};

void run_special_training_effect_dialog() { run_choice_dialog(SPECIAL_TRAINING_DIALOG); }

static int get_window_mode() { return window_mode; }
// window_mode is stored as a char; the two offered values 0 and 1 fit.
static void set_window_mode(int v) { window_mode = (char)v; }
// Written through its own writer to windowmode.dat, not through SETTING_FILE_NAMES.
static void write_window_mode() {
    if (!write_window_mode_file()) show_write_failure("windowmode.dat");
}

// No current-setting lines and no back line (back.text null), so the dialog ends only on a choice
// or when input stops.
static const choice_dialog WINDOW_MODE_DIALOG = {
    {{10, 10, "フルスクリーンとウィンドウ画面を切り替えます。"}, {10, 40, "なお、ゲーム再起動後に有効になります。"}},
    {},
    {},
    {0, 0, nullptr},
    {{0, 300, 160, 316, "フルスクリーン", 0, "ゲーム再起動後にフルスクリーンに切り替わります。"},
     {0, 372, 160, 388, "ウィンドウ画面", 1, "ゲーム再起動後にウィンドウ画面に切り替わります。"}},
    2,
    300, 400,
    get_window_mode, set_window_mode, write_window_mode,
};

void run_window_mode_dialog() { run_choice_dialog(WINDOW_MODE_DIALOG); }

// ---- number dialogs ------------------------------------------------------------------------

static void draw_number_dialog(const placed_text* lines, int line_count, const char* prompt) {
    plat_clear_screen();
    for (int i = 0; i < line_count; i++) plat_draw_text(lines[i].x, lines[i].y, lines[i].text, grey(), font_normal);
    plat_draw_text(10, 200, prompt, grey(), font_normal);
    plat_flip_screen();
}

// Asks one number; on an accepted answer stores it and writes the file.
static int ask_setting(const placed_text* lines, int line_count, const char* prompt_format,
                       int32_t* variable, int max, int min, setting_file_id id) {
    // The format receives one number, the value before any change.
    char prompt[256];
    snprintf(prompt, sizeof prompt, prompt_format, *variable);
    draw_number_dialog(lines, line_count, prompt);
    int value;
    // max comes before min in the arguments; on cancel the variable and its file are untouched and
    // 0 is returned.
    if (!input_number_in_range(100, 230, max, min, 1, &value)) return 0;
    *variable = value;
    write_setting(id);
    return 1;
}

void run_limit_facing_index_dialog() {
    static const placed_text lines[] = {
        {10, 10, "限界に直面するまで成長する選手を多くするか少なくするかの設定です"},
        {10, 30, "限界に直面するまで成長する選手が多ければ、その分限界突破をする選手も増えてきます"},
        {10, 50, "この指数が大きいほうが限界に直面するまで成長する選手が増えます"},
        {10, 70, "1～99の間で設定してください。初期値は33です。"},
        {10, 90, "なお、直ちに有効になりますが、新しく入学する選手から反映されます(全チーム)"},
    };
    // Accepted values are 1 to 99.
    ask_setting(lines, 5, "指数を入力願います(現在は%d)（ESCキーでキャンセル、ENTERで確定）", &limit_facing_index,
                99, 1, SETTING_LIMIT_FACING_INDEX);
}

void run_provisional_limit_dialog() {
    static const placed_text lines[] = {
        {10, 10, "選手はある程度まで成長すると仮の限界に直面しますが、その仮の限界の値を調整する設定です"},
        {10, 30, "この数値が大きいほど仮の限界点でのタイムが速くなります"},
        {10, 50, "ただ、選手は限界を突破することがあるようになっています"},
        {10, 70, "0～500の間で設定してください。初期値は0です。"},
        {10, 90, "なお、直ちに有効になりますが、新しく入学する選手から反映されます(全チーム)"},
    };
    ask_setting(lines, 5, "仮限界点を0～500で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
                &provisional_limit_setting, 500, 0, SETTING_PROVISIONAL_LIMIT);
}

void run_injury_recovery_dialog() {
    static const placed_text lines[] = {
        {10, 10, "怪我をしている選手の怪我からの復帰の確率の設定ですが、毎ターン(年36回)怪我から復帰するかどうか抽選しています。"},
        {10, 30, "何％の確率で怪我から復帰させるかを決めてください。"},
        {10, 90, "なお、直ちに有効になります(全チーム)"},
        {10, 110, "初期値は6です。"},
    };
    ask_setting(lines, 4, "値を0～100で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
                &injury_recovery_percent, 100, 0, SETTING_INJURY_RECOVERY);
}

void run_injury_setting_dialog() {
    // lines[6] points at this buffer, so re-formatting it later changes what that line shows.
    char current[256];
    snprintf(current, sizeof current, "現在の1つ目の値は %d 、2つ目の値は %d です。", injury_fatigue_threshold,
             injury_roll_range);
    placed_text lines[] = {
        {10, 10, "選手の怪我のしやすさを設定しますが、毎ターン(年36回)怪我をするかどうか判断しています。"},
        {10, 30, "2つの値を設定しますが、1つ目は疲労の値がいくつ以上になったら怪我の判断に入るのかの値で、"},
        {10, 50, "2つ目は乱数で0からXの間で値を決定し、その乱数で決定した値と疲労の値を比較し、"},
        {10, 70, "乱数で決定した値の方が小さければ怪我をするという判断の際のXの値です。xは大きいほうが怪我をしにくくなります。"},
        {10, 90, "なお、直ちに有効になります(全チーム)"},
        {10, 110, "初期値は1つ目の値は50、2つ目の値は500です。"},
        {10, 130, current},
    };
    // The second value is asked only when the first was accepted; each accepted value writes the
    // file on its own, so cancelling the second still keeps the first on disk.
    if (!ask_setting(lines, 7, "1つ目の値を0～1000000で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
                     &injury_fatigue_threshold, 1000000, 0, SETTING_INJURY))
        return;
    // Refreshed so the second page shows the first value just entered.
    snprintf(current, sizeof current, "現在の1つ目の値は %d 、2つ目の値は %d です。", injury_fatigue_threshold,
             injury_roll_range);
    ask_setting(lines, 7, "2つ目の値を0～1000000で入力願います(現在は %d です)（ESCキーでキャンセル、ENTERで確定）",
                &injury_roll_range, 1000000, 0, SETTING_INJURY);
}

// ---- the growth-type editor ----------------------------------------------------------------

static int growth_row_y(int k) { return 150 + 30 * k; }

// How the editor pages colour the table: red_row's label (and, when given, its rate or one of
// its power cells) red and every other text grey; -1 for the main page's green cells.
struct growth_table_marks {
    // -1 selects the main page, where every rate and power cell is green.
    int red_row;
    // Nonzero marks red_row's rate cell red.
    int red_rate;
    int red_power;          // school year index, -1 none
    const int* typed;       // the powers typed so far for red_row (count typed_count)
    int typed_count;
};

// Example: editing row 2's third-year power passes red_row 2, red_power 2, typed_count 2, so row 2
// shows typed[0] and typed[1], then the stored values for years 2 and 3, with year 2 in red.
static void draw_growth_table(const growth_table_marks& m) {
    const bool main_page = m.red_row < 0;
    plat_draw_text(160, 120, "選択率", grey(), font_normal);
    plat_draw_text(260, 120, "1年時成長力", grey(), font_normal);
    plat_draw_text(380, 120, "2年時成長力", grey(), font_normal);
    plat_draw_text(500, 120, "3年時成長力", grey(), font_normal);
    plat_draw_text(620, 120, "4年時成長力", grey(), font_normal);
    for (int k = 0; k < GROWTH_TYPE_COUNT; k++) {
        const int y = growth_row_y(k);
        const bool marked = k == m.red_row;
        // Even rows get a stripe box 30 pixels tall behind their text.
        if (k % 2 == 0) plat_draw_box(0, y - 7, 1023, y + 23, stripe_green(), 1);
        plat_draw_formatted(10, y, marked ? red() : grey(), font_normal, "成長パターン%2d", k);
        const unsigned rate_colour = main_page ? green() : marked && m.red_rate ? red() : grey();
        plat_draw_formatted(160, y, rate_colour, font_normal, "%3d％", growth_type_rates[k]);
        for (int year = 0; year < SCHOOL_YEARS; year++) {
            const unsigned colour = main_page ? green() : marked && m.red_power == year ? red() : grey();
            // Typed values replace stored ones only in the marked row and only for years already
            // entered.
            const int value = marked && year < m.typed_count ? m.typed[year] : growth_type_powers[k][year];
            plat_draw_formatted(260 + 120 * year, y, colour, font_normal, "%3d", value);
        }
    }
}

static void draw_growth_main_page() {
    plat_clear_screen();
    plat_draw_text(10, 40, "戻る", green(), font_normal);
    plat_draw_text(10, 80, "成長タイプを編集できます。編集後の内容は新入生から反映されます。", grey(), font_normal);
    draw_growth_table({-1, 0, -1, nullptr, 0});
    plat_flip_screen();
}

static void show_sum_message(const char* line) {
    show_message_page({{200, 300, line}, {300, 400, "Hit any key"}}, WAIT_KEY_OR_QUIT);
}

// Stored at once without checking the total; the sum of 100 is enforced only by
// leave_growth_editor.
static void edit_growth_rate(int k) {
    plat_clear_screen();
    draw_growth_table({k, 1, -1, nullptr, 0});
    plat_draw_formatted(10, 30, grey(), font_normal, "成長パターン%2d の選択率を変更します。", k);
    plat_draw_text(10, 60, "0～100で入力願います(ENTERで確定、ESCでキャンセル)", grey(), font_normal);
    plat_flip_screen();
    int value;
    if (input_number_in_range(100, 90, 100, 0, 1, &value)) growth_type_rates[k] = value;
}

// Powers go to a local array first; a cancel at any year discards them all, and the row changes
// only when the four total 400.
static void edit_growth_powers(int k) {
    static const char* const PROMPTS[SCHOOL_YEARS] = {
        "まずは1年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
        "2年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
        "3年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
        "4年生の時の成長力を1～397で入力願います(ENTERで確定、ESCでキャンセル)",
    };
    int typed[SCHOOL_YEARS];
    for (int year = 0; year < SCHOOL_YEARS; year++) {
        plat_clear_screen();
        draw_growth_table({k, 0, year, typed, year});
        plat_draw_formatted(10, 30, grey(), font_normal,
                            "成長パターン%2d の成長力を変更します。1年から4年の合計で400になるようにしてください。", k);
        plat_draw_text(10, 60, PROMPTS[year], grey(), font_normal);
        plat_flip_screen();
        // Each year takes 1 to 397, the most one year can hold when the other three are 1 each and
        // the total is 400.
        if (!input_number_in_range(100, 90, 397, 1, 1, &typed[year])) return;
    }
    const int sum = typed[0] + typed[1] + typed[2] + typed[3];
    // Example: 100+100+100+100 is accepted; 100+100+100+99 = 399 shows the message and leaves the
    // row as it was.
    if (sum == 400) {
        for (int year = 0; year < SCHOOL_YEARS; year++) growth_type_powers[k][year] = typed[year];
        return;
    }
    char line[256];
    snprintf(line, sizeof line, "成長力の合計は400にしてください。合計が %d になってました。", sum);
    show_sum_message(line);
}

// "戻る": 1 when the rates sum to 100 and the file has been written.
static int leave_growth_editor() {
    int sum = 0;
    for (int rate : growth_type_rates) sum += rate;
    // Otherwise the editor stays open, so the file is never written with rates that do not total
    // 100.
    if (sum == 100) {
        write_setting(SETTING_GROWTH_TYPES);
        return 1;
    }
    char line[256];
    snprintf(line, sizeof line, "選択率の合計は100にしてください。現在合計が %d になっています。", sum);
    show_sum_message(line);
    return 0;
}

// Edits change the globals at once, but the file is written only through leave_growth_editor; a
// quit or a false pump_and_sleep leaves with the file unwritten.
void run_growth_type_dialog() {
    draw_growth_main_page();
    while (game_mode != MODE_QUIT) {
        bool acted = false;
        if (poll_click(10, 40, 58, 56) == 1) {
            if (leave_growth_editor()) return;
            acted = true;
        }
        // !acted stops the scan after the first clicked row, or when the back line was clicked.
        for (int k = 0; k < GROWTH_TYPE_COUNT && !acted; k++) {
            const int y = growth_row_y(k);
            if (poll_click(160, y, 224, y + 16) == 1) {
                edit_growth_rate(k);
                acted = true;
            } else if (poll_click(260, y, 684, y + 16) == 1) {
                edit_growth_powers(k);
                acted = true;
            }
        }
        if (acted) {
            // The edit pages can end the program during their waits; the editor then leaves at
            // once.
            if (game_mode == MODE_QUIT) return;
            draw_growth_main_page();
            continue;
        }
        if (!pump_and_sleep()) return;
    }
}

// ---- quit ------------------------------------------------------------------------------------

void run_quit_dialog() {
    // Decided before drawing, because both the save note and the save before quitting depend on
    // it.
    const bool in_season = game_mode >= MODE_SEASON;
    plat_clear_screen();
    plat_draw_text(10, 10, "本当に終了しますか？", grey(), font_large);
    if (in_season) plat_draw_text(10, 40, "なお、終了時にデータは自動保存されます。", grey(), font_large);
    plat_draw_text(0, 300, "やっぱり終了しない", green(), font_normal);
    plat_draw_text(0, 372, "本当に終了", green(), font_normal);
    plat_flip_screen();
    // If the fresh-input wait fails, the dialog returns and game_mode is left as it was.
    if (!wait_fresh_input()) return;
    for (;;) {
        if (poll_click(0, 300, 160, 316) == 1) {
            plat_wait_ms(200);
            return;
        }
        if (poll_click(0, 372, 160, 388) == 1) {
            // A save that failed has shown its message; the game stays open.
            if (in_season && !save_game()) return;
            game_mode = MODE_QUIT;
            return;
        }
        if (!pump_and_sleep()) return;
    }
}
