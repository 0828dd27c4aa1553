#!/usr/bin/env bash
# CPU of the real program while it shows a still screen (the menu, redrawn every pass at 60
# frames a second once its loop runs) under Xvfb, over a number of seconds: one line per runtime
# folder given, so a build before a change and one after are measured in the same run.
#   bench/still_screen_cpu.sh SECONDS RUNTIME_DIR [RUNTIME_DIR...]
set -euo pipefail
seconds=$1
shift
build=$(dirname "$0")/../build
source "$(dirname "$0")/../tests/e2e/lib/game_under_xvfb.bash"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
start_xvfb
for runtime in "$@"; do
  rm -rf "$work/game" && mkdir -p "$work/game" && cp -r "$runtime/." "$work/game/"
  rm -f "$work"/game/save/*
  (cd "$work/game" && exec ./tollibrae) &
  game_pid=$!
  find_window Tollibrae
  xdotool windowfocus --sync "$wid" 2>/dev/null || true   # an inactive window waits, drawing nothing
  sleep 1
  press space                        # the title's Hit Any Key
  sleep 1
  click 600 740                      # the menu waits for a fresh input before its loop: no button here
  sleep 2
  before=$(cpu_ticks "$game_pid")
  sleep "$seconds"
  after=$(cpu_ticks "$game_pid")
  kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
  game_pid=
  awk -v d=$((after - before)) -v t="$(getconf CLK_TCK)" -v s="$seconds" -v r="$runtime" \
      'BEGIN { printf "%s: menu screen %.1f %% of one core\n", r, 100 * d / t / s }'
done
