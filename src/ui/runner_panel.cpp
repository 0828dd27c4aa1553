/*
 * Draws the full view of one runner in two forms: a current runner of the player screen and a
 * graduate's row. The upper block depends on the variant; both forms then share the ability
 * letters, memo, personal times and race history, and graduates also get a lower block of
 * potentials, counters and raw trait values. Times and histories are read through member pointers
 * held in fixed tables, so each table row pairs a position and format with the fields it prints.
 * Texts are printed with bounded precision (%.16s, %.13s, %.81s), and university indices are
 * range-checked before lookup.
 */
#include "ui/runner_panel.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/formats.h"

// The name and university buttons have empty labels because draw_button_formatted supplies their
// text at draw time.
const screen_button PANEL_NAME_BUTTON = {"", 300, 30, 492, 54};
const screen_button PANEL_UNIVERSITY_BUTTON = {"", 550, 30, 694, 54};
const screen_button PANEL_TRAINING_BUTTON = {"", 550, 84, 726, 100};
const screen_button PANEL_SAME_TRAINING_BUTTON = {"全選手この練習にする", 760, 84, 936, 100};
const screen_button PANEL_MEMO_BUTTON = {"メモ：", 300, 204, 348, 220};

// Rows of a graduates file may come damaged: texts are printed bounded to their fields.
static const char* university_name(int u) {
    // An index outside 0 to UNIVERSITY_COUNT - 1 prints as an empty string instead of reading past
    // the table.
    return u >= 0 && u < UNIVERSITY_COUNT ? universities[u].name : "";
}

// ---- upper block ---------------------------------------------------------------------------

static const char* target_text(int target) {
    if (target == TARGET_TRACK_5000) return "練習目標 トラック5千m";
    if (target == TARGET_TRACK_10000) return "練習目標 トラック1万m";
    // Any target other than the two track ones reads as road 23 km.
    return "練習目標 ロード23km";
}

// Indexed by the special training number 1 to 10, minus one.
static const char* const SPECIAL_TRAINING_TEXTS[10] = {
    "練習目標 特訓：つるつる滑る登り坂", "練習目標 特訓：人生は下り坂",
    "練習目標 特訓：ひとり旅",           "練習目標 特訓：昭和の体罰は逆効果",
    "練習目標 特訓：俺って最高！",       "練習目標 特訓：外で決死の台風中継",
    "練習目標 特訓：冷房故障中",         "練習目標 特訓：寒中水泳",
    "練習目標 特訓：瞑想",               "練習目標 特訓：皇帝液一気飲み",
};

// Green and clickable for the player's own runners only.
static void draw_player_training_line(const runner_record& r) {
    // Runners of other universities get a grey line and no same-training button.
    if (r.university != player_university) {
        plat_draw_text(550, 84, target_text(r.training_target), grey(), font_normal);
        return;
    }
    // The special training is read for selected_runner, the runner the player screen shows.
    const int special = special_training[selected_runner];
    // The same-training button is offered only when there is no special training; any other value
    // outside 1 to 10 draws no training line at all.
    if (special == TRAINING_NONE) {
        plat_draw_text(550, 84, target_text(r.training_target), green(), font_normal);
        draw_button(PANEL_SAME_TRAINING_BUTTON, green());
    } else if (special >= 1 && special <= 10) {
        plat_draw_text(550, 84, SPECIAL_TRAINING_TEXTS[special - 1], green(), font_normal);
    }
}

static void draw_letters(const runner_record& r) {
    plat_draw_formatted(710, 20, grey(), font_normal, "スピード%s スタミナ%s 登り%s 下り%s",
                        ability_letter(r.speed_grade), ability_letter(r.stamina_grade),
                        trait_letter(r.uphill_aptitude), trait_letter(r.downhill_aptitude));
    plat_draw_formatted(710, 40, grey(), font_normal, "単%s 気%s カリ%s 風%s 暑%s 寒%s 安%s 回%s",
                        trait_letter(r.solo_running), trait_letter(r.willpower),
                        trait_letter(r.charisma), trait_letter(r.wind_resistance),
                        trait_letter(r.heat_resistance), trait_letter(r.cold_resistance),
                        trait_letter(r.stability), trait_letter(r.recovery));
}

static void draw_player_upper_block(const runner_record& r) {
    // The university shown comes from university_cursor, not from r.
    const int u = university_cursor;
    draw_button_formatted(PANEL_NAME_BUTTON, green(), font_large, "%.16s (%d年)", r.name, r.grade);
    draw_button_formatted(PANEL_UNIVERSITY_BUTTON, green(), font_large, "%.13s", university_name(u));
    plat_draw_formatted(300, 60, grey(), font_normal, "ID %d (通算ID %d)", selected_runner, r.serial_id);
    if (r.injured != 0) plat_draw_text(550, 60, "怪我あり", red(), font_normal);
    else plat_draw_text(550, 60, "怪我なし", grey(), font_normal);
    // Fatigue turns yellow from injury_fatigue_threshold upward, so a value exactly at the
    // threshold is already yellow.
    plat_draw_formatted(630, 60, r.fatigue >= injury_fatigue_threshold ? yellow() : grey(), font_normal,
                        "疲労%3d", r.fatigue);
    plat_draw_formatted(710, 60, grey(), font_normal, "調子%3d", r.condition);
    // The limit-break count appears only once it is above zero.
    if (r.limit_breaks > 0)
        plat_draw_formatted(820, 60, grey(), font_normal, "限界突破回数%2d回", r.limit_breaks);
    draw_player_training_line(r);
    draw_button(PANEL_MEMO_BUTTON, green());
}

static void draw_graduate_upper_block(const runner_record& r) {
    // Graduates show their graduation year instead of a grade, in grey and not as buttons.
    plat_draw_formatted(300, 30, grey(), font_large, "%.16s(%d年卒)", r.name, r.graduation_year);
    plat_draw_formatted(550, 30, grey(), font_large, "%.13s", university_name(r.university));
    plat_draw_formatted(300, 60, grey(), font_normal, "通算ID %d", r.serial_id);
    plat_draw_text(550, 84, target_text(r.training_target), grey(), font_normal);
    // The memo spot is drawn grey here, the colour of what cannot be clicked.
    draw_button(PANEL_MEMO_BUTTON, grey());
}

// ---- personal times ------------------------------------------------------------------------

struct personal_time_line {
    int x, y;
    const char* format;                    // minutes, seconds, then the date
    // Member pointers let one loop print every time with its own date field.
    int32_t runner_record::*time;
    race_date runner_record::*date;
};

static const personal_time_line PERSONAL_TIMES[] = {
    {300, 108, "直近5千%3d分%02d秒(%d年%d月%d日)", &runner_record::recent_5000, &runner_record::recent_5000_date},
    {300, 132, "直近1万%3d分%02d秒(%d年%d月%d日)", &runner_record::recent_10000, &runner_record::recent_10000_date},
    {300, 156, "直近ハーフ%3d分%02d秒(%d年%d月%d日)", &runner_record::recent_half, &runner_record::recent_half_date},
    {650, 108, "best5千%3d分%02d秒(%d年%d月%d日)", &runner_record::best_5000, &runner_record::best_5000_date},
    {650, 132, "best1万%3d分%02d秒(%d年%d月%d日)", &runner_record::best_10000, &runner_record::best_10000_date},
    {650, 156, "bestハーフ%3d分%02d秒(%d年%d月%d日)", &runner_record::best_half, &runner_record::best_half_date},
    {300, 180, "登り5千%3d分%02d秒(%d年%d月%d日)", &runner_record::recent_uphill_5000, &runner_record::recent_uphill_date},
    {650, 180, "下り5千%3d分%02d秒(%d年%d月%d日)", &runner_record::recent_downhill_5000, &runner_record::recent_downhill_date},
};

static void draw_personal_times(const runner_record& r) {
    // Times are whole seconds split into minutes and seconds: 905 prints as " 15分05秒"; the
    // entrance time has no date.
    plat_draw_formatted(300, 84, grey(), font_normal, "入学時5千%3d分%02d秒", r.entrance_5000 / 60,
                        r.entrance_5000 % 60);
    for (const personal_time_line& line : PERSONAL_TIMES) {
        // The date prints as year, month, day after the minutes and seconds.
        const int t = r.*line.time;
        const race_date& d = r.*line.date;
        plat_draw_formatted(line.x, line.y, grey(), font_normal, line.format, t / 60, t % 60, d.year,
                            d.month, d.day);
    }
}

// ---- race history --------------------------------------------------------------------------

static void draw_history_time(int x, int y, double time) {
    // The double race time becomes an int through whole_seconds before the split; 754 prints as
    // 12分34秒.
    const int t = whole_seconds(time);
    plat_draw_formatted(x, y, grey(), font_normal, "%02d分%02d秒", t / 60, t % 60);
}

struct history_block {
    int x0, title_y;
    const char* title;
    race_history runner_record::*race;     // ekidens, qualifiers, student half
    meet_history runner_record::*meet;     // the fame meets
    bool shows_section = false;            // the ekidens: the section run
};

// Each row sets exactly one of race and meet, and only the three ekidens set shows_section.
static const history_block HISTORY_BLOCKS[] = {
    {300, 250, "10月駅伝", &runner_record::october_ekiden, nullptr, true},
    {559, 250, "11月駅伝", &runner_record::november_ekiden, nullptr, true},
    {818, 250, "正月駅伝", &runner_record::new_year_ekiden, nullptr, true},
    {300, 400, "11月駅伝予選", &runner_record::november_qualifier, nullptr},
    {559, 400, "正月駅伝予選", &runner_record::new_year_qualifier, nullptr},
    {818, 400, "学生ハーフ", &runner_record::student_half, nullptr},
    {300, 550, "名声5000", nullptr, &runner_record::fame_5000},
    {559, 550, "名声10000", nullptr, &runner_record::fame_10000},
    {818, 550, "名声ハーフ", nullptr, &runner_record::fame_half},
};

// One row per school year, fourth-years on top; the ekidens also show the section.
static void draw_history_block(const runner_record& r, const history_block& b) {
    const bool ekiden = b.shows_section;
    plat_draw_text(b.x0, b.title_y, b.title, grey(), font_normal);
    for (int row = 0; row < SCHOOL_YEARS; row++) {
        // Row 0 shows year SCHOOL_YEARS and the last row shows year 1; year y reads index y - 1.
        const int year = SCHOOL_YEARS - row;
        const int y = b.title_y + 24 * (row + 1);
        plat_draw_formatted(b.x0, y, grey(), font_normal, "%d年", year);
        const int place = b.race ? (r.*b.race).place[year - 1] : (r.*b.meet).place[year - 1];
        const double time = b.race ? (r.*b.race).time[year - 1] : (r.*b.meet).time[year - 1];
        if (ekiden)
            plat_draw_formatted(b.x0 + 32, y, grey(), font_normal, "%2d区", (r.*b.race).entry[year - 1] + 1);
        plat_draw_formatted(b.x0 + 72, y, grey(), font_normal, "%2d位", place + 1);
        // Without a section column, the time moves 16 px further right.
        draw_history_time(b.x0 + (ekiden ? 114 : 130), y, time);
    }
}

// ---- lower block of a graduate ---------------------------------------------------------------

struct graduate_figure {
    int x, y;
    const char* format;
    int32_t runner_record::*field;
};

// These are counters and raw trait numbers, not the letters drawn above.
static const graduate_figure GRADUATE_FIGURES[] = {
    {0, 730, "実力変化回数 %d回", &runner_record::ability_changes},
    {0, 750, "限界突破回数 %d回", &runner_record::limit_breaks},
    {170, 750, "限界直面回数 %d回", &runner_record::limit_facings},
    {250, 730, "回復力%2d", &runner_record::recovery},
    {330, 730, "安定感%2d", &runner_record::stability},
    {410, 730, "気強さ%2d", &runner_record::willpower},
    {490, 730, "カリス%2d", &runner_record::charisma},
    {570, 730, "風耐性%2d", &runner_record::wind_resistance},
    {650, 730, "暑耐性%2d", &runner_record::heat_resistance},
    {730, 730, "寒耐性%2d", &runner_record::cold_resistance},
    {810, 730, "登り適性%2d", &runner_record::uphill_aptitude},
    {900, 730, "下り適性%2d", &runner_record::downhill_aptitude},
    {470, 750, "単独走%2d", &runner_record::solo_running},
};

static const graduate_figure GRADUATE_TIMES[] = {
    {120, 610, "入学時%02d分%02d秒", &runner_record::entrance_5000},
    {0, 670, "潜在値5000m  %02d分%02d秒", &runner_record::potential_5000},
    {0, 690, "潜在値10000m %02d分%02d秒", &runner_record::potential_10000},
    {0, 710, "潜在値ハーフ %02d分%02d秒", &runner_record::potential_half},
};

static void draw_graduate_lower_block(const runner_record& r) {
    // These four fields are whole seconds, split into minutes and seconds like the personal times.
    for (const graduate_figure& f : GRADUATE_TIMES) {
        const int t = r.*f.field;
        plat_draw_formatted(f.x, f.y, grey(), font_normal, f.format, t / 60, t % 60);
    }
    for (const graduate_figure& f : GRADUATE_FIGURES)
        plat_draw_formatted(f.x, f.y, grey(), font_normal, f.format, r.*f.field);
}

// ---- the panel -------------------------------------------------------------------------------

void draw_runner_panel(const runner_record& r, runner_panel_variant variant) {
    if (variant == PANEL_PLAYER) draw_player_upper_block(r);
    else draw_graduate_upper_block(r);
    draw_letters(r);
    // The memo is cut to at most 81 bytes and sits right after the メモ： spot at x 300.
    plat_draw_formatted(348, 204, grey(), font_normal, "%.81s", r.memo);
    draw_personal_times(r);
    for (const history_block& b : HISTORY_BLOCKS) draw_history_block(r, b);
    // Only graduates get the potentials and counters block.
    if (variant == PANEL_GRADUATE) draw_graduate_lower_block(r);
}
