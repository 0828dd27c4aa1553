#!/usr/bin/env bash
# End to end under Xvfb on a 1280 x 1024 display with windowmode.dat 0: the frame fills the
# display's width (1280 x 960) between black bars, and a click lands on the frame pixel under the
# pointer: one screen pixel left of the menu's 終了 does nothing, the pixel on its edge opens the
# quit dialog, whose 本当に終了 ends the program.
set -euo pipefail
runtime=$1
build=$2
screen=1280x1024x24
full_screen=1
source "$(dirname "$0")/lib/game_under_xvfb.bash"

# Frame coordinates to the display: scale 5/4, the frame 32 pixels below the top.
sx() { echo $(($1 * 5 / 4)); }
sy() { echo $((32 + $1 * 5 / 4)); }
count_frame() { "$probe" box "$(sx "$1")" "$(sy "$2")" "$(sx "$3")" "$(sy "$4")" "$5" "$6" "$7"; }
green_in() { [ "$(count_frame "$1" "$2" "$3" "$4" 0 200 0)" -gt 5 ]; }
click_display() { xdotool mousemove "$1" "$2" mousedown 1 sleep 0.1 mouseup 1; }

start_game
scaled_title() { [ "$(count_frame 435 30 700 72 200 200 200)" -gt 50 ]; }
wait_for "title scaled to the display" scaled_title
[ "$("$probe" box 0 0 1279 31 0 0 0)" -eq $((1280 * 32)) ] || fail "the bar above the frame is not black"
[ "$("$probe" box 0 992 1279 1023 0 0 0)" -eq $((1280 * 32)) ] || fail "the bar below the frame is not black"

press space
menu_shown() { green_in 240 20 280 36; }
wait_for "menu" menu_shown
quit_dialog() { green_in 0 372 80 388; }
# 終了 counts for clicks in (240, 20)-(400, 36): display x 299 is frame x 239, 300 is 240.
click_display 299 "$(sy 28)"
sleep 1
quit_dialog && fail "a click left of the button opened the quit dialog"
click_display 300 "$(sy 28)"
wait_for "quit dialog from a click on the button's edge" quit_dialog
click_display "$(sx 10)" "$(sy 380)"                 # 本当に終了
game_exit_code || fail "exit code $?"
echo "e2e full_screen: 1 passed, 0 failed"
