#!/usr/bin/env bash
# End to end under Xvfb: a new game (easy start) taken by the holiday skip past the October
# ekiden of the first year, then the management screens as a player visits them: the
# university screen's facilities page with the runner model in the university's colour, a
# colour change that rewrites settei/unicolor.dat, the battle-history page with the last-race
# summary (left click on a university that ran) and the university's own records (right click),
# the records screen's pages with a section's top 10, and the past-weather viewer on a day of
# the weather log.
set -euo pipefail
runtime=$1
build=$2
source "$(dirname "$0")/lib/game_under_xvfb.bash"

log="$work/game/data/tenki/tenki.dat"
log_records() { echo $(( $(stat -c %s "$log" 2>/dev/null || echo 0) / 20 )); }
pixel() { "$probe" pixel $((X + $1)) $((Y + $2)); }
# A screen waits 200 ms after the action that drew it: a press sooner than that may be missed.
settle() { sleep 0.3; }

menu_shown() { green_at 240 500 336 516 && green_at 240 700 336 716; }
holiday_over() { grey_at 140 200 380 216 && ! grey_at 400 200 470 216 && grey_at 140 240 228 256; }
university_shown() { grey_at 130 0 194 16 && green_at 810 0 874 16; }
facilities_page() { university_shown && green_at 300 688 492 704; }
history_page() { university_shown && green_at 150 112 230 128 && ! green_at 300 688 492 704; }
picker_shown() { green_at 750 650 800 666; }
sub_page_shown() { green_at 0 18 32 34 && grey_at 200 80 400 96; }
not_run_notice() { grey_at 400 300 600 316 && grey_at 400 500 488 516; }
records_shown() { grey_at 290 0 354 16 && green_at 0 100 64 116; }
top10_shown() { green_at 0 18 32 34 && grey_at 200 100 400 116 && ! green_at 0 100 64 116; }
viewer_shown() { green_at 122 65 218 81 && green_at 890 0 1010 16; }
# The shirt stands at (409, 475) on the facilities page: a shade of its colour (no channel
# that the colour lacks).
shirt_is() {  # shirt_is red|green
  local r g b
  read -r r g b <<< "$(pixel 409 475)"
  case $1 in
    green) [ "$r" -eq 0 ] && [ "$b" -eq 0 ] && [ "$g" -gt 50 ] ;;
    red) [ "$g" -eq 0 ] && [ "$b" -eq 0 ] && [ "$r" -gt 50 ] ;;
  esac
}
# Answers the number entry of a prompt drawn at (100, 200), then waits until that prompt is gone
# (the next prompt or the page after it), so the next answer goes to the next entry.
prompt_hash() { "$probe" hash $((X + 100)) $((Y + 200)) $((X + 800)) $((Y + 216)); }
answer_prompt() {  # answer_prompt VALUE
  local before
  before=$(prompt_hash)
  answer_number 100 230 "$1"
  for _ in $(seq 100); do [ "$(prompt_hash)" != "$before" ] && return 0; sleep 0.1; done
  fail "the prompt stayed after $1"
}
# The race titles open while a button is held (not on its release): hold it as a player does,
# long enough for the screen's wait after its last action.
hold_left() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.6 mouseup 1; }
hold_right() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 3 sleep 0.6 mouseup 3; }

start_game
new_easy_game_to_news

# The holiday skip to November of year 1: the October ekiden runs on the way.
click 10 8                                     # MENU
wait_for "menu" menu_shown
settle
click 250 508                                  # ルンルン休暇
answer_prompt 0
answer_prompt 11
for _ in $(seq 1800); do [ "$(log_records)" -ge 21 ] && break; sleep 0.1; done
[ "$(log_records)" -eq 21 ] || fail "the holiday played $(log_records) turns, not 21"
wait_for "the end of the holiday" holiday_over
settle
press space
wait_for "the news screen after the holiday" news_shown
settle

# The university screen opens on the facilities page, the model in its green uniform.
click 140 8                                    # 大学画面
wait_for "university screen" facilities_page
sleep 0.3
shirt_is green || fail "shirt at (409, 475) is $(pixel 409 475), not the green uniform"
click 310 695                                  # 上のユニフォーム色変更
wait_for "colour picker" picker_shown
settle
click 745 465                                  # the tile (250, 0, 0)
sleep 0.3
click 760 658                                  # 決定
wait_for "university screen after the colour" facilities_page
sleep 0.3
shirt_is red || fail "shirt at (409, 475) is $(pixel 409 475) after the change to red"
reds=$(od -An -t d4 -N 160 "$work/game/settei/unicolor.dat" | tr -s ' ' '\n' | grep -c '^250$' || true)
[ "$reds" = 1 ] || fail "settei/unicolor.dat holds $reds upper red values of 250"

# The battle-history page: the October ekiden's summary of a university that ran it.
click 200 78                                   # 戦歴表示へ
wait_for "battle-history page" history_page
summary=
for _ in $(seq 40); do
  hold_left 160 118                            # 10月駅伝, left
  for _ in $(seq 100); do
    if sub_page_shown; then summary=1; break; fi
    if not_run_notice; then break; fi
    sleep 0.1
  done
  [ -n "$summary" ] && break
  not_run_notice || fail "neither the summary nor the notice"
  press space
  wait_for "battle-history page after the notice" history_page
  settle
  xdotool keydown Down sleep 0.3 keyup Down    # the next university
  sleep 0.5
done
[ -n "$summary" ] || fail "no university ran the October ekiden"
click 10 26                                    # 戻る
wait_for "battle-history page after the summary" history_page
settle
hold_right 160 118                             # 10月駅伝, right: the university's own records
wait_for "university records page" sub_page_shown
settle
click 10 26
wait_for "battle-history page after the records" history_page
settle

# The records screen: the October ekiden's page, its first section's top 10, the winners.
click 300 8                                    # 記録画面
wait_for "records screen" records_shown
settle
click 10 288                                   # 10月駅伝
wait_for "the October ekiden's records" grey_at 200 100 400 116
settle                                         # the whole page is on screen, not a frame in between
grey_at 0 280 64 296 || fail "the page's label is not grey"
click 260 148                                  # 1区
wait_for "section top 10" top10_shown
settle
click 10 26
wait_for "records screen after the top 10" records_shown
settle
click 10 488                                   # 歴代全優勝校
wait_for "every winner's page" grey_at 460 30 600 46

# The past-weather viewer on the day of the October ekiden.
click 10 8                                     # MENU
wait_for "menu again" menu_shown
settle
click 250 708                                  # 過去天候確認
wait_for "weather viewer" viewer_shown
grey_at 0 30 100 46 && fail "a date shown before one was asked"
settle
click 130 73                                   # 日にち指定
answer_prompt 1
answer_prompt 10
answer_prompt 5
wait_for "the weather of 1/10/5" grey_at 0 30 100 46
grey_at 128 30 160 46 || fail "no temperature word"
settle
press Return
wait_for "menu after the viewer" menu_shown

kill -TERM "$game_pid"
game_exit_code || fail "exit code $? after SIGTERM"
echo "e2e university_and_records: 1 passed, 0 failed"
