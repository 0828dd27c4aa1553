#!/usr/bin/env bash
# End to end under Xvfb: a new game (easy start) skips on holiday to January of year 2, past the
# November ekiden; then "前回大会": the October ekiden's 前回 is green and the New Year ekiden's
# grey; the October browser moves along the course, switches views, opens a university's
# summary from its row and the race's summary; "VTR再生" replays the race (Space starts it,
# BackSpace switches 2-D and 3-D, R and E open the standings and the entries) and leaves; the
# 過去 button with year 1 shows that year's race; the student half's 前回 is grey before its
# first holding; a year not yet held shows "データが見つかりません。Hit Any Key".
set -euo pipefail
runtime=$1
build=$2
source "$(dirname "$0")/lib/game_under_xvfb.bash"

yellow_at() { [ "$(count "$1" "$2" "$3" "$4" 255 255 0)" -gt 50 ]; }
region() { "$probe" hash $((X + $1)) $((Y + $2)) $((X + $3)) $((Y + $4)); }
not() { ! "$@"; }
# The region's pixels change (a moved point, a running clock).
changes() {  # changes BEFORE X1 Y1 X2 Y2
  local before=$1; shift
  [ "$(region "$@")" != "$before" ]
}

menu_shown() { grey_at 210 0 274 16 && green_at 400 170 528 186; }
browser_shown() { green_at 210 0 274 16 && green_at 600 0 656 16 && green_at 800 30 880 46; }
back_page_shown() { green_at 0 18 32 34 && ! green_at 210 0 274 16; }
replay_shown() { green_at 890 0 1010 16 && grey_at 550 30 700 46; }
banner_shown() { yellow_at 300 300 700 340; }
standings_shown() { grey_at 0 748 300 764 && grey_at 2 2 400 26 && ! green_at 890 0 1010 16; }
strip_shown() { [ "$(count 0 100 1023 131 0 50 0)" -gt 20000 ]; }
entries_shown() { green_at 150 125 214 141 && ! green_at 890 0 1010 16; }

start_game
new_easy_game_to_news

# The holiday: one year on, to January.
click 10 8                                     # MENU
wait_for "in-season menu" green_at 240 500 336 516
click 250 508                                  # ルンルン休暇
answer_number 100 230 1
answer_number 100 230 1
# "ルンルン休暇から復帰しました！" ends at x 380; the holiday's progress line runs on past 400.
holiday_over() { grey_at 140 240 228 256 && grey_at 140 200 370 216 && ! grey_at 390 200 460 216; }
for _ in $(seq 1800); do holiday_over && break; sleep 0.1; done
holiday_over || fail "the holiday did not end"
press space
wait_for "the news screen after the holiday" news_shown

# 前回大会: what was held is green, what was not is grey.
click 220 8
wait_for "previous-race menu" menu_shown
green_at 400 170 528 186 || fail "前回10月駅伝 is not green"
grey_at 400 290 500 306 || fail "前回正月駅伝 is not grey"
! green_at 400 290 500 306 || fail "前回正月駅伝 is green before its first holding"

# The October ekiden's latest holding.
click 410 178
wait_for "October browser" browser_shown
line=$(region 250 30 700 54)
press Right
wait_for "the point moved" changes "$line" 250 30 700 54
click 120 178                                  # 個人順表示
wait_for "runner view" grey_at 110 170 190 186
click 20 178                                   # 大学順表示
wait_for "university view" grey_at 10 170 90 186
click 110 208                                  # the first university's name
wait_for "the university's summary" back_page_shown
click 10 26                                    # 戻る
wait_for "October browser again" browser_shown
click 410 8                                    # 全体概要表示
wait_for "the race's summary" back_page_shown
click 10 26
wait_for "October browser again" browser_shown

# The replay.
click 610 8                                    # VTR再生
wait_for "replay" replay_shown
wait_for "start banner" banner_shown
press space
clock=$(region 300 30 500 46)
wait_for "the clock runs" changes "$clock" 300 30 500 46
press BackSpace
wait_for "2-D strip" strip_shown
press BackSpace
wait_for "3-D scene again" not strip_shown
press r
wait_for "standings" standings_shown
press r
wait_for "replay after the standings" replay_shown
press e
wait_for "entries" entries_shown
press e
wait_for "replay after the entries" replay_shown
click 900 8                                    # 戻る　　　　＞＞
wait_for "October browser after the replay" browser_shown
click 215 8                                    # 戻る
wait_for "previous-race menu again" menu_shown

# 過去10月駅伝 with year 1.
click 810 178
answer_number 100 230 1
wait_for "the year's October browser" browser_shown
click 215 8
wait_for "previous-race menu again" menu_shown

# The student half is first held in March of year 2: its 前回 is grey and opens nothing.
grey_at 400 80 512 96 || fail "前回学生ハーフ is not grey"
click 410 88
sleep 0.5
menu_shown || fail "前回学生ハーフ opened something before its first holding"

# A year not yet held: the October ekiden of year 2.
click 810 178
answer_number 100 230 2
wait_for "not found" grey_at 240 372 500 388
not menu_shown || fail "the notice did not show"
press space
wait_for "previous-race menu after the notice" menu_shown

kill -TERM "$game_pid"
game_exit_code || fail "exit code $? after SIGTERM"
echo "e2e previous_races: 1 passed, 0 failed"
