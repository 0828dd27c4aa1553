#!/usr/bin/env bash
# End to end under Xvfb: the real program starts in (a copy of) its runtime folder, shows the
# title where it belongs, takes a key press, reaches the menu, survives the window's close button
# in window mode, and ends with exit code 0 through its own way out.
set -euo pipefail
runtime=$1
build=$2
source "$(dirname "$0")/lib/game_under_xvfb.bash"

start_game
wait_for "title text at (435, 30)" title_shown
[ "$(count 0 0 1023 25 200 200 200)" -eq 0 ] || fail "grey pixels above the title"
[ "$(count 10 756 900 767 200 200 200)" -gt 0 ] || fail "disclaimer at (10, 756)"

press space
menu_shown() { ! title_shown && green_at 240 20 280 36; }
wait_for "menu after a key" menu_shown

"$probe" close "$wid"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the close button ended the program"

click 250 28                                   # 終了
wait_for "quit dialog" green_at 0 372 80 388
click 10 380                                   # 本当に終了
game_exit_code || fail "exit code $?"
echo "e2e title_to_menu: 1 passed, 0 failed"
