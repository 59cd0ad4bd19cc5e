#!/usr/bin/env bash
# The long form of the server kill test: ROUNDS (default 20) kills with SIGKILL at random
# moments while players save, on SQLite and on a throw-away PostgreSQL cluster; every save
# answered 200 must be stored after each restart. Prints one figure line per store; exits
# non-zero when a save is lost or a round fails.
#   tests/server/kill_rounds.sh [build dir]      (default: build/release, else build/test)
set -euo pipefail
root=$(cd "$(dirname "$(realpath "$0")")/../.." && pwd)
build=${1:-}
if [[ -z "$build" ]]; then
  for candidate in "$root/build/release" "$root/build/test"; do
    if [[ -x "$candidate/tests/server/deepvein_server_tests" ]]; then
      build=$candidate
      break
    fi
  done
fi
tests="$build/tests/server/deepvein_server_tests"
program="$build/app/deepvein-server"
if [[ ! -x "$tests" || ! -x "$program" ]]; then
  echo "kill_rounds.sh: build deepvein_server_tests and deepvein-server first (in $build)" >&2
  exit 2
fi
cluster=$(mktemp -d /tmp/deepvein-kill-rounds-XXXXXX)
trap '"$root/tests/server/pg_cluster.sh" stop "$cluster/pg" >/dev/null 2>&1 || true; rm -rf "$cluster"' EXIT
"$root/tests/server/pg_cluster.sh" start "$cluster/pg" >/dev/null
status=0
DEEPVEIN_KILL_ROUNDS=${ROUNDS:-20} DEEPVEIN_SERVER_PROGRAM="$program" \
  DEEPVEIN_TEST_PG_URL_FILE="$cluster/pg/url" \
  "$tests" --gtest_filter='*ServerKill*' --gtest_brief=1 >"$cluster/out" 2>&1 || status=$?
grep -E '^server kill rounds|Failure|FAILED|SKIPPED|lost' "$cluster/out" || true
if ((status != 0)) || grep -q SKIPPED "$cluster/out"; then
  tail -40 "$cluster/out" >&2
  exit 1
fi
