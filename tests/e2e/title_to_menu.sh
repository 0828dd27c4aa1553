#!/usr/bin/env bash
# End to end under Xvfb: the real program starts in (a copy of) its runtime folder, shows the
# title where it belongs, takes a key press, reaches the menu, survives the window's close button
# in window mode, and ends with exit code 0 through its own way out.
set -euo pipefail
runtime=$1
build=$2
probe=$build/x11_probe

work=$(mktemp -d)
xvfb_pid=
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; [ -n "${X:-}" ] && "$probe" box $X $((Y + 750)) $((X + 900)) $((Y + 767)) 200 200 200; exit 1; }

cp -r "$runtime/." "$work/"
rm -f "$work"/save/* "$work"/settei/unicolor.dat

# Start Xvfb on a free display number.
Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

(cd "$work" && exec ./tollibrae) &
game_pid=$!

wid=
for _ in $(seq 100); do
  wid=$(xdotool search --name '^Tollibrae$' 2>/dev/null | head -1) && [ -n "$wid" ] && break
  sleep 0.1
done
[ -n "$wid" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"   # X, Y, WIDTH, HEIGHT
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 768 ] || fail "window is ${WIDTH}x${HEIGHT}"

# Counts pixels of the given colour in a box of frame coordinates.
count() { "$probe" box $((X + $1)) $((Y + $2)) $((X + $3)) $((Y + $4)) "$5" "$6" "$7"; }
wait_for() {  # wait_for DESCRIPTION CONDITION...
  local what=$1; shift
  for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
title_shown() { [ "$(count 435 30 700 72 200 200 200)" -gt 50 ]; }
wait_for "title text at (435, 30)" title_shown
[ "$(count 0 0 1023 25 200 200 200)" -eq 0 ] || fail "grey pixels above the title"
[ "$(count 10 756 900 767 200 200 200)" -gt 0 ] || fail "disclaimer at (10, 756)"

xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool keydown space sleep 0.1 keyup space
menu_shown() { ! title_shown && [ "$(count 240 20 280 36 0 200 0)" -gt 5 ]; }
wait_for "menu after a key" menu_shown

"$probe" close "$wid"
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the close button ended the program"

click() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.1 mouseup 1; }
click 250 28                                   # 終了
quit_dialog_shown() { [ "$(count 0 372 80 388 0 200 0)" -gt 5 ]; }
wait_for "quit dialog" quit_dialog_shown
click 10 380                                   # 本当に終了
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
set +e
wait "$game_pid"
rc=$?
set -e
game_pid=
[ "$rc" -eq 0 ] || fail "exit code $rc"
echo "e2e title_to_menu: 1 passed, 0 failed"
