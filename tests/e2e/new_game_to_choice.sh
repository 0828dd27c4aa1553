#!/usr/bin/env bash
# End to end under Xvfb: from the title of the real program through the menu's new game (discard,
# growth method, easy start, introduction) to the choice of university; then the program ends
# cleanly when the system asks it to (SIGTERM).
set -euo pipefail
runtime=$1
build=$2
source "$(dirname "$0")/lib/game_under_xvfb.bash"

start_game
wait_for "title" title_shown
press space
wait_for "menu" green_at 240 100 330 116
click 250 108                                  # 新規スタート
wait_for "discard question" green_at 240 372 330 388
click 250 380                                  # 本当にスタート
wait_for "growth method question" green_at 400 300 560 316
click 410 308                                  # the new growth method
wait_for "start type question" green_at 400 300 500 316
click 410 308                                  # 楽ちんスタート
sleep 0.5
press space                                    # the introduction's Hit Any Key
choice_shown() { green_at 890 0 1010 16 && green_at 0 70 120 86; }
wait_for "university choice" choice_shown

kill -TERM "$game_pid"
game_exit_code || fail "exit code $? after SIGTERM"
echo "e2e new_game_to_choice: 1 passed, 0 failed"
