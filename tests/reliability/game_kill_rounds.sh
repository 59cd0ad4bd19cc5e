#!/usr/bin/env bash
# The long form of the game's crash test: ROUNDS kills with SIGKILL at random moments of a driven
# session against the real backend, each next start losing at most the last half minute; then a
# quit with the server down and a start with it back up. Prints its figures as Markdown lines.
#   tests/reliability/game_kill_rounds.sh [rounds] [build dir]   (default: 20, build/release)
set -euo pipefail
root=$(cd "$(dirname "$(realpath "$0")")/../.." && pwd)
rounds=${1:-20}
build=${2:-$root/build/release}
cmake --build "$build" --target deepvein_e2e_tests >/dev/null
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
ROUNDS=$rounds "$build/tests/e2e/deepvein_e2e_tests" --gtest_filter='CrashSaveTest.*' \
  --gtest_brief=1 >"$out" 2>&1 || status=$?
grep -E '^kill rounds:' "$out" | sed 's/^/- game /' || true
if ((status != 0)); then
  tail -40 "$out" >&2
  echo "- game kill rounds: **FAILED** (see the log)"
  exit 1
fi
echo "- game: quit with the server down, started with it up: nothing lost; SIGTERM and SIGINT save and quit"
