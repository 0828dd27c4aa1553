// The holiday skip (ルンルン休暇): set up from the in-season menu, one turn per pass of the main
// loop, and its end at the chosen month or on Esc.
#include "season/holiday.h"

#include "core/palette.h"
#include "core/state.h"
#include "plat.h"
#include "ui/input.h"
#include "ui/message_page.h"
#include "ui/number_entry.h"

static void show_holiday_refusal() {
    show_message_page({{250, 200, "エントリー画面の時はルンルン休暇に入れませんm(__)m"}, {400, 372, "Hit Any Key"}},
                      WAIT_KEY);
}

void show_holiday_interrupted() {
    show_message_page({{140, 200, "ルンルン休暇を中断して復帰しました！"}, {140, 240, "Hit Any Key"}}, WAIT_KEY);
}

void set_up_holiday() {
    plat_wait_ms(200);
    // Refused before any prompt while event_prepared is 1.
    if (event_prepared == 1) {
        show_holiday_refusal();
        return;
    }
    plat_clear_screen();
    plat_draw_text(100, 200, "何年後（0～50）までスキップしますか？（ESCキーでキャンセル）", grey(), font_normal);
    plat_draw_text(100, 500, "不必要なデータまで保存していて、ディスク容量を異常に圧迫します。", red(), font_normal);
    plat_draw_text(100, 530, "恐らく1年あたり1GB、10年プレイで10GB、100年プレイで100GB、1000年だと1000GB以上消費するかもしれません。", red(), font_normal);
    plat_draw_text(100, 560, "だったのですが、100年プレイで17GB程度で済むまで少なくなりました。(Ver0.25以降で新規スタートした場合)", red(), font_normal);
    plat_draw_text(100, 590, "いずれにしましても、ハードディスクの残容量にはご注意くださいませ。", red(), font_normal);
    plat_flip_screen();
    int years;
    // Esc at either prompt returns with the holiday settings and season_screen unchanged.
    if (!input_number_in_range(100, 230, 50, 0, 1, &years)) return;
    plat_clear_screen();
    plat_draw_text(100, 200, "何月（1～12）までスキップしますか？（ESCキーでキャンセル）", grey(), font_normal);
    plat_flip_screen();
    int month;
    if (!input_number_in_range(100, 230, 12, 1, 1, &month)) return;
    // The target is an absolute year. From year 3, an answer of 2 years and month 4 ends the
    // holiday in year 5, April.
    holiday_until_year = current_year + years;
    holiday_until_month = month;
    season_screen = SCREEN_HOLIDAY_STEP;
    holiday_active = 1;
}

// One turn of the holiday skip; Esc held ends the holiday, yet the pending turn still runs.
void run_holiday_step() {
    plat_clear_screen();
    plat_draw_formatted(140, 200, grey(), font_normal, "%d年%d月までルンルン休暇中(ESCキーで中断)",
                        holiday_until_year, holiday_until_month);
    plat_draw_formatted(140, 240, grey(), font_normal, "現在%d年%d月", current_year,
                        current_month);
    plat_flip_screen();
    // While the window is inactive, typed characters are flushed and Esc is not read.
    if (plat_is_window_mode() == 1 && plat_is_window_active() != 1) {
        plat_flush_typed_chars();
    } else if (plat_key_down(KEY_ESCAPE) == 1) {
        show_holiday_interrupted();
        season_screen = SCREEN_NEWS;
        holiday_active = 0;
    }
    // Set on every pass, so a turn advances even after an Esc interruption.
    game_mode = MODE_ADVANCE_TURN;
}

void end_holiday_if_due() {
    if (holiday_active != 1) return;
    // Ends at the first turn whose year has reached the target and whose month matches, which is
    // the early third when the skip reaches that month. With 0 years and the current month, the
    // holiday ends at the next check.
    if (current_year < holiday_until_year || current_month != holiday_until_month) return;
    show_message_page({{140, 200, "ルンルン休暇から復帰しました！"}, {140, 240, "Hit Any Key"}}, WAIT_KEY);
    // A window closed during the message sets MODE_QUIT, and the holiday is still cleared.
    if (plat_process_messages() == -1) game_mode = MODE_QUIT;
    holiday_active = 0;
}
