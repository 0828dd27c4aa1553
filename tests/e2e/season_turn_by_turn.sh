#!/usr/bin/env bash
# End to end under Xvfb: a new game (easy start) played turn by turn through the real window from
# April to the end of September of the first year. The news screen shows the date and the
# schedule; Enter advances the turn and the date changes; every entry screen that comes is
# played: the 5000 m meet of May is left for the player screen by a tab and comes back with
# 進む, then a runner takes part; the summer camp gets its days. At the end the weather log
# holds one record per turn played, and the player's own file in save/ is still there after the
# autosaves, which leave no folder of their own behind. The start removes the temporary last.dat
# an interrupted archive write left, and nothing beside it that the game did not make.
set -euo pipefail
runtime=$1
build=$2
source "$(dirname "$0")/lib/game_under_xvfb.bash"

# What the screens show, from their pixels.
tabs_shown() { green_at 0 0 32 16 && green_at 890 0 1010 16; }
entry_shown() { tabs_shown && green_at 600 0 680 16; }
camp_list_shown() { tabs_shown && ! news_shown && [ "$(count 0 49 1023 66 0 50 0)" -gt 1000 ]; }
player_screen_shown() { grey_at 50 0 114 16 && green_at 810 0 874 16; }
result_shown() { green_at 890 0 1010 16 && ! green_at 0 0 32 16; }
camp_days_asked() { grey_at 0 200 300 216 && ! green_at 890 0 1010 16; }
camp_confirmation_shown() { green_at 400 200 496 216; }
header() { "$probe" hash $((X + 0)) $((Y + 30)) $((X + 127)) $((Y + 46)); }
prepare_game_folder() {
  echo "the player's own" > "$1/save/notes.txt"
  echo torn > "$1/data/kako/ekiden10/last.dat.tmp"
  echo "the player's own" > "$1/data/kako/ekiden10/notes.tmp"
}
start_game
new_easy_game_to_news
grey_at 0 30 120 46 || fail "no date in the header"
grey_at 2 708 400 724 || fail "no schedule line"

# The 5000 m meet of May: leave for the player screen by its tab, come back with 進む, enter one
# runner (the entry cell of the first row) and go on.
play_may_meet() {
  click 60 8                                   # 選手画面
  wait_for "player screen" player_screen_shown
  click 900 8                                  # 進む: the prepared entry comes back
  wait_for "the same entry screen" entry_shown
  click 10 56                                  # the first row takes part
  sleep 0.3
  press Return                                 # 大会へ進む
}

# The November qualifier, unless the university is seeded: exactly eight runners.
play_november_qualifier() {
  for row in 0 1 2 3 4 5 6 7; do click 10 $((56 + 18 * row)); sleep 0.4; done
  press Return
}

log="$work/game/data/tenki/tenki.dat"
log_records() { echo $(( $(stat -c %s "$log" 2>/dev/null || echo 0) / 20 )); }

# Plays the turn shown on the news screen until the news of the next date. A page this script
# does not know (a runner's limit-break message) is answered with Enter after a while.
play_turn() {
  local turn=$1 before unknown=0
  before=$(header)
  press Return
  for _ in $(seq 900); do
    if news_shown; then
      # The turn is played once its weather record is written and the news shows a new date
      # (read twice, so a frame caught half presented does not count).
      if [ "$(log_records)" = $((turn + 1)) ]; then
        local now
        now=$(header)
        sleep 0.2
        news_shown && [ "$now" != "$before" ] && [ "$(header)" = "$now" ] && return 0
      fi
    elif camp_days_asked; then answer_number 100 290 5; wait_gone camp_days_asked; unknown=0
    elif camp_confirmation_shown; then press Return; wait_gone camp_confirmation_shown; unknown=0
    elif entry_shown; then
      case $turn in
        3) play_may_meet ;;
        7) play_november_qualifier ;;
        *) press Return ;;
      esac
      wait_gone entry_shown; unknown=0
    elif camp_list_shown; then press Return; wait_gone camp_list_shown; unknown=0
    elif result_shown; then press Return; wait_gone result_shown; unknown=0
    else
      unknown=$((unknown + 1))
      if [ $unknown -ge 20 ]; then press Return; unknown=0; fi
    fi
    sleep 0.1
  done
  fail "turn $turn did not reach the next date"
}

for turn in $(seq 0 17); do play_turn "$turn"; done

[ "$(stat -c %s "$log")" = $((18 * 20)) ] || fail "weather log of $(stat -c %s "$log") bytes after 18 turns"
game=$work/game
[ -s "$game/save/save.dat" ] || fail "no autosave"
[ "$(cat "$game/save/notes.txt" 2>/dev/null)" = "the player's own" ] || fail "the player's file left save/"
[ ! -e "$game/save.tmp" ] && [ ! -e "$game/save.old" ] || fail "a save left its folder: $(ls "$game")"
[ ! -e "$game/data/kako/ekiden10/last.dat.tmp" ] || fail "the leftover last.dat.tmp is still there"
[ "$(cat "$game/data/kako/ekiden10/notes.tmp")" = "the player's own" ] || fail "a file the game did not make went"

kill -TERM "$game_pid"
game_exit_code || fail "exit code $? after SIGTERM"
echo "e2e season_turn_by_turn: 1 passed, 0 failed"
