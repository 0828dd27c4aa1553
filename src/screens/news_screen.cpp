// The news screen (ニュース): after every turn, what happened in the turn just played in the upper
// part and today's schedule at the bottom. Its "進む(ENTER)＞＞" always advances the turn.
#include "screens/news_screen.h"

#include "core/palette.h"
#include "core/ranking_memo.h"
#include "core/state.h"
#include "plat.h"
#include "screens/news_results.h"
#include "screens/season_screens.h"
#include "ui/formats.h"
#include "ui/input.h"
#include "ui/season_frame.h"

// ---- the schedule --------------------------------------------------------------------------------

enum news_upper_part {
    // The default for every date that names no upper part: only the frame and the schedule are
    // drawn.
    UPPER_NONE,
    UPPER_FRESHMEN,          // the new first-years by entrance 5000 m
    UPPER_FAME_MEETS,        // the notice of the three fame meets
    UPPER_RACE_RESULT,       // the race run on the previous date
    UPPER_TRAIT_RANKING,     // a trait of the runners of grades 1 to 3
};

// Up to three schedule lines; slots left out of an initializer stay null and are skipped when
// drawing.
struct news_day {
    int month, day;
    news_upper_part upper = UPPER_NONE;
    const char* schedule[3] = {};
};

static const char* const NOTHING_TODAY = "今日の予定は特にありません。";

// Three entries per month from April to March, 36 in all, searched in order. A race-result date
// shows the race held on the date before, e.g. 10月中旬 shows the October ekiden while its schedule
// announces the New Year qualifier.
static const news_day NEWS_DAYS[] = {
    {4, DAY_EARLY, UPPER_FRESHMEN, {NOTHING_TODAY}},
    {4, DAY_MIDDLE, UPPER_NONE, {NOTHING_TODAY}},
    {4, DAY_LATE, UPPER_NONE, {NOTHING_TODAY}},
    {5, DAY_EARLY, UPPER_FAME_MEETS,
     {"今日は名声5000m大会が開かれます。", "この大会や記録会、学生ハーフでは、1名参加につき費用が1掛かります。",
      "10月駅伝、11月駅伝予選会、11月駅伝、正月駅伝予選会、正月駅伝では参加費用は掛かりません。"}},
    {5, DAY_MIDDLE, UPPER_NONE, {"今日は名声10000m大会が開かれます。"}},
    {5, DAY_LATE, UPPER_NONE, {"今日は名声ハーフマラソン大会が開かれます。"}},
    {6, DAY_EARLY, UPPER_NONE, {NOTHING_TODAY}},
    {6, DAY_MIDDLE, UPPER_NONE,
     {"今日は11月駅伝予選会が行われます。", "11月駅伝は8校がシードされて出場権を得ていますが、残りの7の枠をかけて32校が争います。",
      "各大学8名の10000mトラックレースの合計タイムで争われます。"}},
    {6, DAY_LATE, UPPER_RACE_RESULT, {NOTHING_TODAY}},
    {7, DAY_EARLY, UPPER_NONE, {"今日は5000m記録会が行われます。"}},
    {7, DAY_MIDDLE, UPPER_NONE, {"今日は10000m記録会が行われます。"}},
    {7, DAY_LATE, UPPER_NONE, {"今日は市民ハーフマラソン大会が行われます。"}},
    {8, DAY_EARLY, UPPER_NONE,
     {"今日から夏合宿が始まります。", "走力が大きく伸びるチャンスです。",
      "日数×人数分費用が掛かりますが、なるべく参加するとよいでしょう。"}},
    {8, DAY_MIDDLE, UPPER_NONE, {"今日は5000m登りレースが行われます。", "正月駅伝の山登りをする選手の選考にも使われるようです。"}},
    {8, DAY_LATE, UPPER_NONE, {"今日は5000m下りレースが行われます。", "正月駅伝の山下りをする選手の選考にも使われるようです。"}},
    {9, DAY_EARLY, UPPER_NONE, {"今日は5000m記録会が行われます。"}},
    {9, DAY_MIDDLE, UPPER_NONE, {"今日は10000m記録会が行われます。"}},
    {9, DAY_LATE, UPPER_NONE, {NOTHING_TODAY}},
    {10, DAY_EARLY, UPPER_NONE,
     {"今日は10月駅伝が行われます。", "正月駅伝のシード校10校によって、正月駅伝よりも少ない区間、短い距離で争われます。",
      "駅伝シーズンの開幕です！！"}},
    {10, DAY_MIDDLE, UPPER_RACE_RESULT,
     {"今日は正月駅伝予選会が行われます。", "正月駅伝は10校がシードされて出場権を得ていますが、残りの10の枠をかけて30校が争います。",
      "ハーフマラソンの距離を各大学12名が走破し、上位10名の合計タイムで争われます。"}},
    {10, DAY_LATE, UPPER_RACE_RESULT, {"今日は10000m記録会が行われます。"}},
    {11, DAY_EARLY, UPPER_NONE,
     {"今日は11月駅伝が行われます。", "シード校8校と6月に行われた予選会を勝ち抜いた7校の合計15校が出場します。",
      "3駅伝のうち二つ目の大会です。上位8校には来年のシード権が与えられます。"}},
    {11, DAY_MIDDLE, UPPER_RACE_RESULT,
     {"今日は市民ハーフマラソン大会が行われます。", "正月駅伝の出場を決めている大学では、選手の選考に使われることも多いようです。"}},
    {11, DAY_LATE, UPPER_NONE, {"今日は10000m記録会が行われます。"}},
    {12, DAY_EARLY, UPPER_NONE, {NOTHING_TODAY}},
    {12, DAY_MIDDLE, UPPER_NONE, {NOTHING_TODAY}},
    {12, DAY_LATE, UPPER_NONE, {NOTHING_TODAY}},
    {1, DAY_EARLY, UPPER_NONE,
     {"今日は国民的一大イベントである正月駅伝が開催されます！！", "シード校10校と予選会を勝ち抜いた10校の合わせて20校で正月の頂点を目指します。",
      "3駅伝最後の大会です。上位10校には来年のシード権と10月駅伝の出場権が与えられます。"}},
    {1, DAY_MIDDLE, UPPER_RACE_RESULT,
     {"今日は施設の更新日です。", "次の画面で施設の更新が可能です。",
      "また、新チームの目標順位も決まったようです。大学画面にてご確認ください。"}},
    {1, DAY_LATE, UPPER_TRAIT_RANKING, {NOTHING_TODAY}},
    {2, DAY_EARLY, UPPER_TRAIT_RANKING, {NOTHING_TODAY}},
    {2, DAY_MIDDLE, UPPER_TRAIT_RANKING, {NOTHING_TODAY}},
    {2, DAY_LATE, UPPER_TRAIT_RANKING, {NOTHING_TODAY}},
    {3, DAY_EARLY, UPPER_TRAIT_RANKING,
     {"今日は学生ハーフマラソン大会が開催されます。", "4年生も出場可能ですが、名声は3年生以下しか得られません。",
      "来季の駅伝シーズンを占う重要な大会です。"}},
    {3, DAY_MIDDLE, UPPER_TRAIT_RANKING, {NOTHING_TODAY}},
    {3, DAY_LATE, UPPER_NONE, {"今日で4年生は卒業です。", "4年間お疲れ様でした。"}},
};

// The first season opens with two hints instead.
static const char* const FIRST_DAY_HINTS[3] = {"このゲームは基本ENTERキーで進められます。",
                                                "緑色の文字はクリックすると何かしら反応します。"};

// Returns nullptr for any month and day pair not in the table.
static const news_day* news_day_of(int month, int day) {
    for (const news_day& d : NEWS_DAYS)
        if (d.month == month && d.day == day) return &d;
    return nullptr;
}

static void draw_schedule(const news_day& d) {
    // Only in season 1 on 4月上旬 do the two hints replace that day's schedule; their third slot is
    // null, so only two lines are drawn.
    const bool first_day = d.month == 4 && d.day == DAY_EARLY && current_year == 1;
    const char* const* lines = first_day ? FIRST_DAY_HINTS : d.schedule;
    // The rows fall at y 708, 728 and 748, just below the separator drawn at y 705.
    for (int i = 0; i < 3; i++)
        if (lines[i]) plat_draw_text(2, 708 + 20 * i, lines[i], grey(), font_normal);
}

// ---- rankings ------------------------------------------------------------------------------------

static runner_ranking_memo news_ranking;
static double news_keys[RUNNER_COUNT];

static void draw_fame_meets_notice() {
    plat_draw_text(2, 60, "今日から名声獲得レースが3回連続で行われます。", grey(), font_normal);
    plat_draw_text(2, 80, "各レースで8位までに入賞すると所属大学の名声が上昇します。", grey(), font_normal);
    plat_draw_text(2, 100, "今日は5000mトラックレース、次回は10000mトラックレース、最終日はハーフマラソン大会です。",
                   grey(), font_normal);
}

// Any index outside the table yields an empty name, so the row is still drawn.
static const char* university_name(int u) {
    return u >= 0 && u < UNIVERSITY_COUNT ? universities[u].name : "";
}

static void draw_freshman_ranking() {
    // Only first-years keep their entrance 5000 m time as the key; the rest get NO_TIME_D, and the
    // ranking uses descending flag 0.
    for (int s = 0; s < RUNNER_COUNT; s++)
        news_keys[s] = runners[s].grade == 1 ? runners[s].entrance_5000 : NO_TIME_D;
    const int32_t* order = rank_runners_memo(news_ranking, news_keys, 0);
    plat_draw_text(400, 60, "新入生5000ｍランキング", grey(), font_normal);
    // The top ten are drawn. entrance_5000 is split as seconds, e.g. 845 gives 14分05秒.
    for (int k = 1; k <= 10; k++) {
        const runner_record& r = runners[order[k - 1]];
        const int y = 100 + 24 * (k - 1);
        plat_draw_formatted(200, y, grey(), font_normal, "%2d位", k);
        plat_draw_formatted(250, y, grey(), font_normal, "%2d分%02d秒", r.entrance_5000 / 60, r.entrance_5000 % 60);
        plat_draw_formatted(350, y, grey(), font_normal, "%.16s", r.name);
        plat_draw_formatted(500, y, grey(), font_normal, "%.13s", university_name(r.university));
    }
    plat_draw_text(200, 388, "今年も楽しみな新入生が入ってきました。", grey(), font_normal);
}

struct trait_ranking {
    int month, day;
    int32_t runner_record::*trait;
    int descending;
    double fourth_year_key;       // fourth-years rank last
    const char* texts[4] = {};
};

// Six rankings on the six trait dates from 1月下旬 to 3月中旬. The three resistances rank ascending, so
// the weakest runners head those lists.
static const trait_ranking TRAIT_RANKINGS[] = {
    {1, DAY_LATE, &runner_record::willpower, 1, 0.0,
     {"関係者に聞いてわかった3年生以下ランキングが始まります。初回は気の強い選手たちです。",
      "集団走のペースが遅く感じた場合抜け出そうとしたり、逆にペースが速くても何とか踏みとどまったり、",
      "目標順位を下回った位置で走っていると無理に前半から飛ばそうとしたりします。",
      "集団走の場面ではプラスに働きますが、目標を下回った位置での単独走ではマイナスに働きます。"}},
    {2, DAY_EARLY, &runner_record::charisma, 1, 0.0,
     {"関係者に聞いてわかった3年生以下ランキング今回はカリスマ性を備えた選手たちです。",
      "集団走の場合、どういったペースになるのかを決める重要な要素のようです。",
      "どうやらカリスマ性が高い選手のペースで集団は走ってしまうようです。"}},
    {2, DAY_MIDDLE, &runner_record::wind_resistance, 0, 1000.0,
     {"関係者に聞いてわかった3年生以下ランキング今回は風が苦手な選手たちです。",
      "この世界では風はすべて向かい風になってしまうようです。", "風が強いと本来の力を発揮できない選手たちです。"}},
    {2, DAY_LATE, &runner_record::heat_resistance, 0, 1000.0,
     {"関係者に聞いてわかった3年生以下ランキング今回は暑さに弱い選手たちです。", "気温が小暑以上で関係する能力のようです。",
      "気温が高いとへろへろになってしまう選手たちです。"}},
    {3, DAY_EARLY, &runner_record::cold_resistance, 0, 1000.0,
     {"関係者に聞いてわかった3年生以下ランキング今回は寒がりな選手たちです。",
      "気温が極寒で標高700m以上の環境でのみ影響する能力のようです。", "正月駅伝の山に少し関係しそうな能力です。"}},
    {3, DAY_MIDDLE, &runner_record::solo_running, 1, 0.0,
     {"関係者に聞いてわかった3年生以下ランキング最終回は単独走でも押していけるロード適性です。",
      "駅伝や学生ハーフ、正月駅伝予選会で関係する能力のようです。(トラック競技や市民ハーフ、登り下り5000mでは関係ありません)",
      "集団走の時には関係ありませんが、集団から離れたとき個人の力で本来の力を発揮できるかどうかはこれにかかっています。"}},
};

// The scan does not stop at the first match: the last matching entry wins. A date without an entry
// draws nothing.
static void draw_trait_ranking(int month, int day) {
    const trait_ranking* t = nullptr;
    for (const trait_ranking& candidate : TRAIT_RANKINGS)
        if (candidate.month == month && candidate.day == day) t = &candidate;
    if (!t) return;
    for (int s = 0; s < RUNNER_COUNT; s++)
        news_keys[s] = runners[s].grade == 4 ? t->fourth_year_key : runners[s].*t->trait;
    const int32_t* order = rank_runners_memo(news_ranking, news_keys, t->descending);
    for (int k = 1; k <= 10; k++) {
        const runner_record& r = runners[order[k - 1]];
        plat_draw_formatted(400, 150 + 24 * (k - 1), grey(), font_normal, "%2d位 %.16s(%d) %.13s", k, r.name,
                            r.grade, university_name(r.university));
    }
    // Up to four explanation lines at y 60 to 120 sit above the ranking rows, which begin at y
    // 150.
    for (int i = 0; i < 4; i++)
        if (t->texts[i]) plat_draw_text(2, 60 + 20 * i, t->texts[i], grey(), font_normal);
}

// ---- the screen ----------------------------------------------------------------------------------

// 0 when the drawing ended the game (the window closed during the weather look-up).
static int draw_upper_part(const news_day& d) {
    // Only the race-result case can answer 0; every other upper part answers 1.
    switch (d.upper) {
    case UPPER_FRESHMEN: draw_freshman_ranking(); return 1;
    case UPPER_FAME_MEETS: draw_fame_meets_notice(); return 1;
    case UPPER_RACE_RESULT: return draw_news_race_result(d.month, d.day);
    case UPPER_TRAIT_RANKING: draw_trait_ranking(d.month, d.day); return 1;
    default: return 1;
    }
}

void draw_news_screen() {
    plat_clear_screen();
    draw_season_frame(SCREEN_NEWS);
    // A day code other than 5, 15 and 25 shows the frame alone.
    if (const news_day* d = news_day_of(current_month, current_day)) {
        // The separator, the schedule and the flip are all skipped, leaving the screen undrawn.
        if (!draw_upper_part(*d)) return;
        plat_draw_line(0, 705, 1024, 705, line_grey());
        draw_schedule(*d);
    }
    plat_flip_screen();
}

// Up and Down switch the views of the two pages that have two; the next pass shows the change.
static int poll_news_keys() {
    // Only 10月下旬, the New Year qualifier page, and 1月中旬, the New Year ekiden page, have two views;
    // each key maps to the global its page reads.
    int32_t* view = nullptr;
    if (current_month == 10 && current_day == DAY_LATE) view = &result_view_mode;
    if (current_month == 1 && current_day == DAY_MIDDLE) view = &new_year_summary_page;
    if (!view) return 0;
    toggle_view_by_keys(*view);
    // Returns 0 in every case, so this poll never asks the loop to return.
    return 0;
}

void run_news_screen() {
    // Redrawing on every pass is what makes a toggled view appear on the next pass.
    run_season_screen_loop({.screen = SCREEN_NEWS,
                            .draw = draw_news_screen,
                            .redraw_every_pass = 1,
                            .own_polls = poll_news_keys});
}
