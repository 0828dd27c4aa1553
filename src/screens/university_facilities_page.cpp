// The facilities and finance page of the university screen: the runner model in the uniform,
// the money, the coach's pay and the facilities owned with the years they remain valid.
#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "screens/university_screen.h"
#include "season/facilities.h"
#include "ui/university_editing.h"

static void grey_text(int x, int y, const char* s) { plat_draw_text(x, y, s, grey(), font_normal); }

// Returns the lowest owned row in the inclusive range, or -1. Only one dorm and one admission
// scheme are ever shown, even if several are owned.
static int first_owned(int first_row, int last_row, int u) {
    for (int row = first_row; row <= last_row; ++row)
        if (owns_facility(u, row)) return row;
    return -1;
}

// The format must take the facility name first, then its remaining years.
static void draw_facility(int x, int y, const char* format, int row, int u) {
    plat_draw_formatted(x, y, grey(), font_normal, format, facilities[row].name, facility_remaining_years(u, row));
}

// The dorm sits at y 112 and admission at y 142. Each row from FACILITY_NUTRITIONIST to
// FACILITY_CAMP_LODGE has a fixed slot 30 px apart by its offset, so unowned facilities leave gaps
// instead of closing up.
static void draw_facilities(int u) {
    const int dorm = first_owned(FACILITY_ECO_DORM, FACILITY_HOTEL_DORM, u);
    if (dorm >= 0) draw_facility(150, 112, "%.100s(使用可能年数あと%d年)", dorm, u);
    else grey_text(150, 112, "寮なし");
    const int admission = first_owned(FACILITY_SPORTS_ADMISSION, FACILITY_ALLOWANCE, u);
    if (admission >= 0) draw_facility(150, 142, "%.100s(あと%d年)", admission, u);
    else grey_text(150, 142, "スポーツ特待制度なし");
    for (int row = FACILITY_NUTRITIONIST; row <= FACILITY_CAMP_LODGE; ++row)
        if (owns_facility(u, row)) draw_facility(150, 172 + 30 * (row - FACILITY_NUTRITIONIST), "%.100s(あと%d年)", row, u);
}

// Other universities show only funds and the coach's salary. The player's own university also
// shows lifetime income with a sign and the two request totals.
static void draw_money(int u) {
    const university_record& uni = universities[u];
    plat_draw_formatted(380, 60, grey(), font_normal, "資金残高 %d", uni.funds);
    if (u != player_university) {
        plat_draw_formatted(760, 60, grey(), font_normal, "監督の年収 %d", uni.coach_salary);
        return;
    }
    plat_draw_formatted(760, 60, grey(), font_normal, "あなたの年収 %d", uni.coach_salary);
    plat_draw_formatted(760, 80, grey(), font_normal, "あなたの生涯年収 %+d", coach_lifetime_income);
    plat_draw_formatted(600, 100, grey(), font_normal, "理事会おねだり総額 %d", board_request_total);
    plat_draw_formatted(600, 120, grey(), font_normal, "ОＢ会おねだり総額 %d", alumni_request_total);
}

// The model is drawn before the texts so they are painted over it.
void draw_facilities_page(int u) {
    draw_uniform_model(u);
    plat_draw_text(300, 688, "上のユニフォーム色変更", green(), font_normal);
    plat_draw_text(500, 688, "下のユニフォーム色変更", green(), font_normal);
    grey_text(500, 668, "大きい字の大学名クリックで大学名変更");
    plat_draw_text(190, 70, "戦歴表示へ", green(), font_normal);
    grey_text(0, 688, "施設の更新は1月中旬に行います。");
    draw_money(u);
    draw_facilities(u);
}
