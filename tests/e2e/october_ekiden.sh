#!/usr/bin/env bash
# End to end under Xvfb, played as a player would: a new game (easy start, the first university,
# which runs the October ekiden), the holiday skip to October, the October entry (one runner per
# section), "大会へ進む", and the live view: the start banner, Space starts the clock, BackSpace to
# 2-D and back, Ctrl+Right three times to past the finish, the winner's model in its shirt colour
# where plat_world_to_screen puts its chest, R and E and back, key 9 with a fixed point, then
# Enter and Enter leave the race for the news screen (past any runner's limit-break message).
set -euo pipefail
runtime=$1
build=$2
source "$(dirname "$0")/lib/game_under_xvfb.bash"

grey_at() { [ "$(count "$1" "$2" "$3" "$4" 200 200 200)" -gt "${5:-20}" ]; }
yellow_in() { count "$1" "$2" "$3" "$4" 255 255 0; }
hold() { xdotool keydown "$1" keydown "$2" sleep 0.1 keyup "$2" keyup "$1"; sleep 0.5; }

start_game
new_easy_game_to_choice
click 900 8                                    # この大学で決定 (university 0)
wait_for "confirmation" green_at 50 300 80 316
click 55 308                                   # はい
answer_number 100 300 0                        # the coach's salary
season_shown() { green_at 0 0 32 16 && green_at 890 0 1010 16; }
wait_for "news screen" season_shown

click 10 8                                     # MENU
wait_for "season menu" green_at 240 500 330 516
click 250 508                                  # ルンルン休暇
answer_number 100 230 0                        # this year
years_asked() { [ "$(count 100 500 600 516 255 0 0)" -gt 20 ]; }   # its red warning lines
wait_for "the month question" eval '! years_asked'
answer_number 100 230 10                       # until October
# The skip plays April to September by itself, then waits for a key on its last message.
for _ in $(seq 120); do season_shown && break; press space; sleep 1; done
wait_for "news screen after the holiday" season_shown
press Return                                   # 進む: the October ekiden's entry screen
wait_for "October entry" green_at 890 0 1010 16
sleep 1
# One runner per section: left clicks step 不出場 -> 1区 -> 2区..., right clicks back from 6区.
for row in 0 1 2; do
  for _ in $(seq $((row + 1))); do click 10 $((55 + 18 * row)); sleep 0.3; done
done
for row in 3 4 5; do
  for _ in $(seq $((6 - row))); do xdotool mousemove --window "$wid" 10 $((55 + 18 * row)) mousedown 3 sleep 0.1 mouseup 3; sleep 0.3; done
done
click 900 5                                    # 大会へ進む＞＞
banner_shown() { [ "$(yellow_in 300 300 700 340)" -gt 200 ]; }
wait_for "the start banner" banner_shown
[ "$(count 300 300 700 340 0 0 0)" -gt 5000 ] || fail "the banner's black box"

press space                                    # the clock starts
wait_for "the banner gone once the clock runs" eval '! banner_shown'
band_2d() { [ "$(count 0 100 1023 131 0 50 0)" -gt 10000 ]; }
press BackSpace
wait_for "the 2-D strip" band_2d
press BackSpace
wait_for "back in 3-D" eval '! band_2d'
hold ctrl Right; hold ctrl Right; hold ctrl Right   # three hours on: every team is home
sleep 1

read -r chest_x chest_y <<< "$("$build/bench_models_3d" --live-chest)"
read -r r g b <<< "$("$probe" pixel $((X + chest_x)) $((Y + chest_y)))"
# No unicolor.dat: every university runs in (0, 255, 0); lit, that is green alone.
[ "$g" -ge 10 ] && [ "$r" -le 3 ] && [ "$b" -le 3 ] || fail "the winner's chest at ($chest_x, $chest_y) is ($r, $g, $b)"
grey_at $((chest_x + 25)) $((chest_y + 40)) $((chest_x + 200)) $((chest_y + 70)) || fail "no goal label beside the winner"

press r
standings_shown() { grey_at 2 2 600 26 200 && grey_at 0 748 300 764; }
wait_for "standings" standings_shown
press r
wait_for "back from the standings" green_at 890 0 1010 16
press e
entries_shown() { grey_at 300 2 560 26 100 && grey_at 0 728 300 744; }
wait_for "section entries" entries_shown
press e
wait_for "back from the entries" green_at 890 0 1010 16

press 9                                        # the fixed point: section 1, 1.0 km
prompt_hash() { "$probe" hash $((X + 200)) $((Y + 150)) $((X + 700)) $((Y + 186)); }
wait_for "section prompt" number_entry_at 200 200
section_prompt=$(prompt_hash)
answer_number 200 200 1                        # section 1
wait_for "point prompt" eval '[ "$(prompt_hash)" != "$section_prompt" ]'
answer_number 200 200 10   # 1.0 km; the Enter that confirms it is also the one the dialog waits for
fixed_list() { grey_at 950 300 975 316 5; }  # "定点通過順位" is wider than "現在順位"
for _ in $(seq 30); do fixed_list && break; sleep 0.1; done
fixed_list || press Return
wait_for "the fixed point's passing order" fixed_list

press Return
wait_for "exit question" green_at 400 200 480 216
press Return
answer_limit_breaks_until "news screen after the race" season_shown

kill -TERM "$game_pid"
game_exit_code || fail "exit code $? after SIGTERM"
echo "e2e october_ekiden: 1 passed, 0 failed"
