#!/usr/bin/env bash
# End to end under Xvfb: from the title of the real program through the menu's new game (discard,
# growth method, easy start, introduction) to the choice of university; then the program ends
# cleanly when the system asks it to (SIGTERM).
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
click() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.1 mouseup 1; }
press() { xdotool keydown "$1" sleep 0.1 keyup "$1"; }
green_at() { [ "$(count "$1" "$2" "$3" "$4" 0 200 0)" -gt 5 ]; }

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
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
set +e
wait "$game_pid"
rc=$?
set -e
game_pid=
[ "$rc" -eq 0 ] || fail "exit code $rc after SIGTERM"
echo "e2e new_game_to_choice: 1 passed, 0 failed"
