#!/usr/bin/env bash
# End to end under Xvfb: from the title of the real program through the menu's new game (discard,
# growth method, easy start, introduction) to the choice of university; then the program ends
# cleanly when the system asks it to (SIGTERM).
set -euo pipefail
runtime=$1
build=$2
source "$(dirname "$0")/lib/game_under_xvfb.bash"

start_game
new_easy_game_to_choice

kill -TERM "$game_pid"
game_exit_code || fail "exit code $? after SIGTERM"
echo "e2e new_game_to_choice: 1 passed, 0 failed"
