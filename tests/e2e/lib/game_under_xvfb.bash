# Sourced by the end-to-end tests: starts Xvfb and the real program in a copy of its runtime
# folder, finds its window, and gives the helpers the tests share. Expects runtime and build set;
# screen (default 1024x768x24) sizes the display, full_screen=1 starts the game full screen, and
# a function prepare_game_folder, when defined, is given the copied folder before the start.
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
fail() { echo "FAIL: $*"; exit 1; }

start_xvfb() {
  Xvfb -displayfd 1 -screen 0 "${screen:-1024x768x24}" -nolisten tcp > "$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display")"
}

# Waits for the window named $1 and sets wid and its geometry X, Y, WIDTH, HEIGHT.
find_window() {
  wid=
  for _ in $(seq 100); do
    wid=$(xdotool search --name "^$1\$" 2>/dev/null | head -1) && [ -n "$wid" ] && break
    sleep 0.1
  done
  [ -n "$wid" ] || fail "no window"
  eval "$(xdotool getwindowgeometry --shell "$wid")"
}

start_game() {
  mkdir -p "$work/game" && cp -r "$runtime/." "$work/game/"
  rm -f "$work"/game/save/* "$work"/game/settei/unicolor.dat
  if [ "${full_screen:-0}" = 1 ]; then printf '\0' > "$work/game/settei/windowmode.dat"; fi
  if declare -F prepare_game_folder > /dev/null; then prepare_game_folder "$work/game"; fi
  start_xvfb
  (cd "$work/game" && exec ./tollibrae) &
  game_pid=$!
  find_window Tollibrae
  local size=1024x768
  if [ "${full_screen:-0}" = 1 ]; then size=${screen%x*}; fi
  [ "${WIDTH}x${HEIGHT}" = "$size" ] || fail "window is ${WIDTH}x${HEIGHT}"
  xdotool windowfocus --sync "$wid" 2>/dev/null || true
}

# Pixels of one colour in a box of frame coordinates: count X1 Y1 X2 Y2 R G B.
count() { "$probe" box $((X + $1)) $((Y + $2)) $((X + $3)) $((Y + $4)) "$5" "$6" "$7"; }
green_at() { [ "$(count "$1" "$2" "$3" "$4" 0 200 0)" -gt 5 ]; }
grey_at() { [ "$(count "$1" "$2" "$3" "$4" 200 200 200)" -gt 5 ]; }
news_shown() { [ "$(count 0 705 1023 705 100 100 100)" -gt 1000 ] && grey_at 810 0 874 16; }
wait_for() {  # wait_for DESCRIPTION CONDITION...
  local what=$1; shift
  for _ in $(seq 300); do "$@" && return 0; sleep 0.1; done
  fail "$what"
}
# Human-length presses: a tap shorter than a frame is not what a player does.
click() { xdotool mousemove --window "$wid" "$1" "$2" mousedown 1 sleep 0.1 mouseup 1; }
press() { xdotool keydown "$1" sleep 0.1 keyup "$1"; }

title_shown() { [ "$(count 435 30 700 72 200 200 200)" -gt 50 ]; }

# From the title through the menu's new game (discard, the new growth method, the easy start,
# the introduction) to the choice of university.
new_easy_game_to_choice() {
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
  wait_for "university choice" choice_shown
}
choice_shown() { green_at 890 0 1010 16 && green_at 0 70 120 86; }

# Waits for the program to end and answers its exit code.
game_exit_code() {
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  local rc
  set +e
  wait "$game_pid"
  rc=$?
  set -e
  game_pid=
  return $rc
}

# The number entry at (X, Y): its field's frame, and a hash of the field (the typed text).
number_entry_at() { [ "$(count "$1" "$2" $(($1 + 100)) "$2" 200 200 200)" -gt 90 ]; }
field_hash() { "$probe" hash $((X + $1)) $((Y + $2)) $((X + $1 + 104)) $((Y + $2 + 20)); }
# A number typed before the entry takes input is lost: type until the field shows it, then
# press Enter once.
answer_number() {  # answer_number X Y VALUE
  local x=$1 y=$2 value=$3 before
  wait_for "number entry at ($x, $y)" number_entry_at "$x" "$y"
  for _ in 1 2 3 4 5; do
    before=$(field_hash "$x" "$y")
    xdotool type "$value"
    for _ in $(seq 20); do
      if [ "$(field_hash "$x" "$y")" != "$before" ]; then press Return; return 0; fi
      sleep 0.1
    done
  done
  fail "the number entry at ($x, $y) took no input"
}
# A turn played on may end with messages of the player's runners breaking their limits, each
# a single line at (10, 300) on a cleared screen that waits for Enter: answer them, one at a
# time, until CONDITION holds.
limit_break_shown() { grey_at 10 300 520 316 && [ "$(count 0 0 1023 16 0 200 0)" = 0 ]; }
line_hash() { "$probe" hash $((X + 10)) $((Y + 300)) $((X + 600)) $((Y + 316)); }
answer_limit_breaks_until() {  # answer_limit_breaks_until DESCRIPTION CONDITION...
  local what=$1 line; shift
  for _ in $(seq 300); do
    "$@" && return 0
    if limit_break_shown; then
      line=$(line_hash)
      press Return
      for _ in $(seq 100); do [ "$(line_hash)" != "$line" ] && break; sleep 0.1; done
    fi
    sleep 0.1
  done
  fail "$what"
}
# After an answer the screen's last frame stands until the next screen draws: wait it out, so
# no key meant for it reaches the next one.
wait_gone() {  # wait_gone CONDITION...
  for _ in $(seq 600); do "$@" || return 0; sleep 0.1; done
  fail "the screen stayed: $*"
}

# The rest of the new game: the first university, no salary, up to the news of the first turn.
new_easy_game_to_news() {
  new_easy_game_to_choice
  click 895 5                                    # この大学で決定
  wait_for "confirmation" green_at 0 300 160 316
  click 60 308                                   # はい
  wait_for "salary question" grey_at 0 170 400 186
  answer_number 100 300 0
  wait_for "the news screen of the first turn" news_shown
}
