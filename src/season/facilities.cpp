/*
 * Keeps a built-in table of twelve facilities, which reset_facility_table copies into
 * facilities[], together with per-university ownership flags and the year each holding was
 * acquired. owns_facility, facility_remaining_years, the effect sums and acquire_facility take any
 * university. buy_facility and give_up_facility run full-screen pages for player_university only.
 * Each of those pages waits for fresh input, then polls until its back area or its action area is
 * clicked. The dormitories form one exclusive group and the admission systems another, so
 * acquiring a row in a group drops the other rows of that group.
 */
#include "season/facilities.h"

#include <cstdio>
#include <cstring>

#include "core/palette.h"
#include "core/saturating.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"
#include "ui/message_page.h"

namespace {

// Fields sized as in facility_record, so a text that would not fit does not compile.
struct facility_row_data {
    // Character arrays are copied whole with memcpy, so their sizes must match facility_record's
    // fields exactly.
    char name[101];
    int training, scouting, recovery, price, upkeep, valid_years;
    char description[3][101];
};

// Field order: name, training, scouting, recovery, price, upkeep, valid_years, then three
// description lines.
const facility_row_data facility_rows[FACILITY_ROWS] = {
    {"かなりエコな木造の寮", 10, 0, 0, 1, 36, 100,
     {"サステナブルな社会の実現のため、その辺に落ちていた木片を拾い集めて作ってみました。",
      "ところどころ穴も開いていたりして、天然の空調でいつも新鮮な空気を取り込んでいます。",
      "多分、ちょっと寒いです。"}},
    {"まあまあな木造の寮", 10, 1, 0, 5000, 420, 30,
     {"木ってあったかい、そんな思いを抱くかもしれません。",
      "普通に断熱性もあって空調も完備しています。", "食事完備です。"}},
    {"頑丈なRC造の寮", 10, 2, 0, 10000, 450, 40,
     {"結構頑丈に作ってみました。",
      "耐震性も抜群でちょっとしたトレーニングをしてもびくともしません。",
      "遮音性もあるのでプライベートを重視したい部員にもお勧めです。"}},
    {"高級ホテルな感じの寮", 10, 10, 1, 300000, 12000, 30,
     {"おかえりなさいませご主人様",
      "贅沢なお食事を先になさいますか、それともラグジュアリーなお風呂を先になさいますか。",
      "至れり尽くせりです。"}},
    {"スポーツ推薦制度", 0, 1, 0, 0, 1, 1,
     {"難しい筆記試験はなしでスポーツテストで入学できる制度です。",
      "授業料は免除されませんが、いわゆる受験勉強はしないで済みます。",
      "特技があるのはいいことです。"}},
    {"特待生奨学金制度", 0, 2, 0, 0, 4000, 1,
     {"授業料免除の制度です。", "授業料は免除されますが、勉学を免除されるわけではありません。",
      "スポーツ推薦もついてきます。"}},
    {"お小遣い支給制度", 0, 3, 0, 0, 9600, 1,
     {"健康で文化的な最低限度の生活を営むことを保障するための制度です。",
      "金銭面の不安なく安心してトレーニングに励むことができます。",
      "スポーツ推薦と特待生制度もついてきます。"}},
    {"管理栄養士", 10, 0, 3, 0, 500, 1,
     {"長距離を走るための体作りにはバランスの良い食事が必須です。",
      "貧血も予防することができます。", "親御さんも安心ですね。"}},
    {"スポーツトレーナー", 10, 1, 2, 0, 500, 1,
     {"長距離を走るための体作りには適切なアドバイスが必要です。",
      "一人ひとり体づくりに必要なトレーニングメニューを組んでくれます。",
      "恋愛相談にものってくれるかもしれません。"}},
    {"スカウト", 0, 2, 0, 0, 1000, 1,
     {"長距離に向いた骨格、大成するための心構えを見抜く能力は誰もが持っているものではありません。",
      "全国を飛び回り我が校に入ってもらうため一生懸命アプローチをかけていきます。",
      "全国の観光名所に詳しくなれるといいですね。"}},
    {"クロスカントリーコース", 10, 1, 3, 15000, 1000, 20,
     {"膝への負担が少なく、しかもバランスの良いランニングフォームになるとの評判です。",
      "資金に余裕があれば是非とも整備したいところです。", "もちろん散歩だけでもOKです。"}},
    {"合宿所", 10, 1, 0, 10000, 1800, 30,
     {"夏合宿の日数を伸ばすことができます。", "3食の食事付き、冷暖房完備。",
      "お忍びでの密会にもご利用いただけます。"}},
};

// Rows of which a university keeps one at a time: [first, last], or the row alone.
void group_of(int row, int* first, int* last) {
    // This depends on enum order, with rows 0 to 3 as dormitories and 4 to 6 as admission systems.
    // Row 5 gives the range 4 to 6, and row 9 stands alone.
    if (row <= FACILITY_HOTEL_DORM) {
        *first = FACILITY_ECO_DORM;
        *last = FACILITY_HOTEL_DORM;
    } else if (row <= FACILITY_ALLOWANCE) {
        *first = FACILITY_SPORTS_ADMISSION;
        *last = FACILITY_ALLOWANCE;
    } else {
        *first = *last = row;
    }
}

bool valid_row(int row) { return row >= 0 && row < FACILITY_ROWS; }

bool valid_university(int u) { return u >= 0 && u < UNIVERSITY_COUNT; }

// A pointer to member selects which effect to add. An invalid university sums to 0, and every row
// with owned equal to 1 counts.
int effect_sum(int university, const int32_t facility_record::*effect) {
    if (!valid_university(university)) return 0;
    int sum = 0;
    for (const facility_record& f : facilities)
        if (f.owned[university] == 1) sum += f.*effect;
    return sum;
}


// The part both pages share: back button, funds, name, description and effects.
void draw_facility_page_head(int row) {
    const facility_record& f = facilities[row];
    // Funds and name are always those of player_university, whatever the row.
    const university_record& u = universities[player_university];
    plat_draw_text(0, 0, "戻る", green(), font_normal);
    plat_draw_formatted(300, 0, grey(), font_normal, "%sの資金残高 %d", u.name, u.funds);
    plat_draw_text(0, 50, f.name, grey(), font_normal);
    for (int i = 0; i < 3; i++) plat_draw_text(0, 80 + 20 * i, f.description[i], grey(), font_small);
    plat_draw_formatted(0, 150, grey(), font_normal, "育成効果 %d", f.training_effect);
    plat_draw_formatted(0, 180, grey(), font_normal, "スカウト効果 %d", f.scouting_effect);
    plat_draw_formatted(0, 210, grey(), font_normal, "疲労回復効果 %d", f.recovery_effect);
}

void draw_purchase_page(int row) {
    const facility_record& f = facilities[row];
    plat_clear_screen();
    draw_facility_page_head(row);
    plat_draw_formatted(0, 240, grey(), font_normal, "販売価格 %d", f.price);
    plat_draw_formatted(0, 270, grey(), font_normal, "年維持費 %d", f.upkeep);
    plat_draw_formatted(0, 300, grey(), font_normal, "有効年数 %d", f.valid_years);
    // An owned row shows a notice in place of the buy label, and buy_facility also ignores clicks
    // on that area.
    if (owns_facility(player_university, row)) {
        plat_draw_text(400, 600, "すでに保有しています。", grey(), font_normal);
        plat_draw_text(0, 630, "寮や特待生制度は別のを選ぶことで削除されます。", grey(), font_normal);
    } else {
        plat_draw_text(400, 600, "購入する", green(), font_normal);
    }
    plat_flip_screen();
}

void show_short_of_funds(int price) {
    char line[96];
    // snprintf truncates to the 96-byte buffer.
    snprintf(line, sizeof line, "資金残高%dに対して%d必要です。", universities[player_university].funds, price);
    show_message_page({{200, 200, "資金残高不足です。"}, {200, 300, line}, {200, 400, "Hit Enter Key"}}, WAIT_ENTER);
}

void draw_disposal_page(int row) {
    plat_clear_screen();
    draw_facility_page_head(row);
    plat_draw_formatted(0, 270, grey(), font_normal, "年維持費 %d", facilities[row].upkeep);
    plat_draw_formatted(0, 300, grey(), font_normal, "残年数 %d",
                        facility_remaining_years(player_university, row));
    plat_draw_text(200, 400, "全く資金は戻ってきませんが、それでもよいですか？", grey(), font_normal);
    plat_draw_text(400, 600, "手放す", green(), font_normal);
    plat_flip_screen();
}

}  // namespace

void reset_facility_table() {
    // Clearing the whole table first resets ownership and acquisition years for every university.
    memset(facilities, 0, sizeof facilities);
    for (int row = 0; row < FACILITY_ROWS; row++) {
        const facility_row_data& d = facility_rows[row];
        facility_record& f = facilities[row];
        memcpy(f.name, d.name, sizeof f.name);
        memcpy(f.description, d.description, sizeof f.description);
        f.training_effect = d.training;
        f.scouting_effect = d.scouting;
        f.recovery_effect = d.recovery;
        f.price = d.price;
        f.upkeep = d.upkeep;
        f.valid_years = d.valid_years;
    }
}

int owns_facility(int university, int row) {
    return valid_row(row) && valid_university(university) && facilities[row].owned[university] == 1;
}

int facility_remaining_years(int university, int row) {
    if (!valid_row(row) || !valid_university(university)) return 0;
    const facility_record& f = facilities[row];
    // For example, a holding acquired in year 3 with 30 valid years gives 23 in year 10. The value
    // is computed from the stored year even when the row is not owned.
    return f.year_acquired[university] + f.valid_years - current_year;
}

int facility_training_sum(int university) {
    return effect_sum(university, &facility_record::training_effect);
}
int facility_scouting_sum(int university) {
    return effect_sum(university, &facility_record::scouting_effect);
}
int facility_recovery_sum(int university) {
    return effect_sum(university, &facility_record::recovery_effect);
}

void acquire_facility(int university, int row) {
    if (!valid_row(row) || !valid_university(university)) return;
    int first, last;
    group_of(row, &first, &last);
    // The whole group, including the row itself, is cleared before the row is set. A row outside
    // the groups clears only itself.
    for (int other = first; other <= last; other++) facilities[other].owned[university] = 0;
    facilities[row].owned[university] = 1;
    facilities[row].year_acquired[university] = current_year;
    // The price is negated as int64_t so negating a large price cannot overflow, and the sum
    // saturates rather than wrapping.
    universities[university].funds = saturating_add(universities[university].funds, -(int64_t)facilities[row].price);
}

void buy_facility(int row) {
    if (!valid_row(row) || !valid_university(player_university)) return;
    draw_purchase_page(row);
    if (!wait_fresh_input()) return;
    for (;;) {
        if (game_mode == MODE_QUIT) return;
        // This area matches the "戻る" label drawn at (0,0).
        if (poll_click(0, 0, 50, 16) == 1) {
            plat_wait_ms(200);
            return;
        }
        // This area matches the label at (400,600) and is live only while the row is not owned.
        if (!owns_facility(player_university, row) && poll_click(400, 600, 480, 616) == 1) break;
        if (!pump_and_sleep()) return;
    }
    int price = facilities[row].price;
    // Funds are checked here and not inside acquire_facility. Funds of 9000 against a price of
    // 10000 show the shortfall page and buy nothing.
    if (universities[player_university].funds < price) {
        show_short_of_funds(price);
        return;
    }
    acquire_facility(player_university, row);
    plat_wait_ms(200);
}

void give_up_facility(int row) {
    if (!valid_row(row) || !valid_university(player_university)) return;
    draw_disposal_page(row);
    if (!wait_fresh_input()) return;
    for (;;) {
        if (poll_click(0, 0, 50, 16) == 1) {
            plat_wait_ms(200);
            return;
        }
        if (poll_click(400, 600, 480, 616) == 1) {
            // Only the ownership flag is cleared: nothing is refunded, and year_acquired stays as
            // it was.
            facilities[row].owned[player_university] = 0;
            plat_wait_ms(200);
            return;
        }
        if (!pump_and_sleep()) return;
    }
}
