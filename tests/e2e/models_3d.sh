#!/usr/bin/env bash
# The 3-D layer in the real window under Xvfb: 40 runner models in their uniform colours show
# each runner's shirt colour on screen at the pixel plat_world_to_screen gives for its chest, the
# screen holds exactly the frame the drawing core drew, and the headless backend gives the same
# chest pixels and colours.
set -euo pipefail
runtime=$1
build=$2
probe=$build/x11_probe
real=$build/bench_real_models_3d
headless=$build/bench_models_3d

work=$(mktemp -d)
xvfb_pid=
scene_pid=
cleanup() {
  [ -n "$scene_pid" ] && kill "$scene_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -d "$runtime/mmd" ] || fail "no runner models in $runtime/mmd"

"$headless" --scene > "$work/headless.txt" || fail "headless scene"
[ "$(wc -l < "$work/headless.txt")" -eq 40 ] || fail "headless scene printed $(wc -l < "$work/headless.txt") runners"

Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp > "$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

"$real" --scene > "$work/real.txt" &
scene_pid=$!
for _ in $(seq 200); do grep -q '^ready$' "$work/real.txt" 2>/dev/null && break; sleep 0.1; done
grep -q '^ready$' "$work/real.txt" || fail "the real window never showed the scene"
wid=$(xdotool search --name '^Tollibrae 3-D$' 2>/dev/null | head -1)
[ -n "$wid" ] || fail "no window"
eval "$(xdotool getwindowgeometry --shell "$wid")"   # X, Y, WIDTH, HEIGHT
sleep 0.5

grep -v '^ready$' "$work/real.txt" > "$work/real_runners.txt"
diff "$work/headless.txt" "$work/real_runners.txt" > /dev/null || fail "headless and real frames differ: $(diff "$work/headless.txt" "$work/real_runners.txt" | head -4)"

failed=0
while read -r i x y frame r g b; do
  read -r sr sg sb <<< "$("$probe" pixel $((X + x)) $((Y + y)))"
  screen=$(printf '%02x%02x%02x' "$sr" "$sg" "$sb")
  if [ "$screen" != "$frame" ]; then
    echo "runner $i: screen $screen at ($x, $y), frame $frame"; failed=$((failed + 1)); continue
  fi
  # A lit uniform colour is the shirt colour times one factor (no channel saturates).
  if ! awk -v sr="$sr" -v sg="$sg" -v sb="$sb" -v r="$r" -v g="$g" -v b="$b" 'BEGIN {
      top = r; got = sr; if (g > top) { top = g; got = sg } if (b > top) { top = b; got = sb }
      if (got < 10) exit 1
      k = got / top
      d1 = sr - k * r; d2 = sg - k * g; d3 = sb - k * b
      if (d1 < 0) d1 = -d1; if (d2 < 0) d2 = -d2; if (d3 < 0) d3 = -d3
      exit (d1 <= 3 && d2 <= 3 && d3 <= 3) ? 0 : 1 }'; then
    echo "runner $i: screen $screen at ($x, $y) is not a shade of shirt ($r, $g, $b)"; failed=$((failed + 1))
  fi
done < "$work/real_runners.txt"
[ "$failed" -eq 0 ] || fail "$failed of 40 runners"
echo "e2e models_3d: 40 runners passed"
