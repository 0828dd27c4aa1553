#!/usr/bin/env bash
# Runs a GoogleTest binary as N parallel shards in one go (one process per shard, not per test),
# printing each failing shard's output and a closing count.
set -uo pipefail
binary=$1
shards=${2:-$(nproc)}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for ((i = 0; i < shards; i++)); do
  GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i "$binary" --gtest_brief=1 > "$out/$i.log" 2>&1 &
done
status=0
for ((i = 0; i < shards; i++)); do
  wait -n || status=1
done
passed=0 failed=0
for ((i = 0; i < shards; i++)); do
  p=$(grep -oE '\[  PASSED  \] [0-9]+' "$out/$i.log" | grep -oE '[0-9]+$' || echo 0)
  f=$(grep -cE '^\[  FAILED  \] .*\(' "$out/$i.log" || true)
  passed=$((passed + p)); failed=$((failed + f))
  if ! grep -q '\[  PASSED  \]' "$out/$i.log" || grep -qE '^\[  FAILED  \]|ERROR: (Address|Leak)Sanitizer|runtime error' "$out/$i.log"; then
    status=1
    echo "---- shard $i"; cat "$out/$i.log"
  fi
done
echo "sanitized: $passed passed, $failed failed"
exit $status
