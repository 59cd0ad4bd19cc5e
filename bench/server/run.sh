#!/usr/bin/env bash
# The server's speed table in one run: builds Release in build/bench, starts a throw-away
# PostgreSQL cluster and a redis-server without persistence on free loopback ports, runs
# deepvein_server_speed against SQLite, PostgreSQL and Redis, prints its table and stops and
# removes everything, also on failure. Extra arguments go to the program (e.g. --players 100000).
# Then the long form of the Redis failover test: three servers on the cluster and a Redis primary
# under Sentinel, the primary killed ten times (FAILOVER_ROUNDS). Exits non-zero when the program
# reports a missed target or the failover test fails.
# The players are written once as JSON lines and loaded into each store with the admin import
# (timed), then each server start is timed to its first full leaderboard answer. The work folder
# needs room for them: about 1.6 GB of lines and 2.5 GB per store at a million players.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEEPVEIN_BENCH=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target deepvein_server_speed deepvein_server_tests \
  deepvein-server

work=$(mktemp -d "${TMPDIR:-/tmp}/deepvein-speed-XXXXXX")
chmod 755 "$work"  # the cluster runs as the postgres user when we are root
redis_pid=""
cleanup() {
  if [[ -n "$redis_pid" ]]; then
    kill "$redis_pid" 2>/dev/null || true
    wait "$redis_pid" 2>/dev/null || true
  fi
  tests/server/redis_sentinel.sh stop "$work/sentinel" || true
  tests/server/pg_cluster.sh stop "$work/pg" || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Bulk-load settings (docs/SERVER.md, Bulk import): the import is bound by the WAL otherwise.
PG_CLUSTER_SETTINGS="-c max_wal_size=8GB -c wal_buffers=64MB -c wal_compression=on \
-c checkpoint_timeout=30min" tests/server/pg_cluster.sh start "$work/pg"
pg_url=$(cat "$work/pg/url")

mkdir -p "$work/redis"
for _ in $(seq 20); do
  redis_port=$((20000 + RANDOM % 30000))
  redis-server --bind 127.0.0.1 --port "$redis_port" --save "" --appendonly no \
    --protected-mode yes --dir "$work/redis" --loglevel warning >"$work/redis/log" 2>&1 &
  redis_pid=$!
  for _ in $(seq 50); do
    if redis-cli -h 127.0.0.1 -p "$redis_port" ping >/dev/null 2>&1; then
      break 2
    fi
    kill -0 "$redis_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$redis_pid" 2>/dev/null || true
  wait "$redis_pid" 2>/dev/null || true
  redis_pid=""
done
if [[ -z "$redis_pid" ]]; then
  echo "run.sh: could not start redis-server" >&2
  cat "$work/redis/log" >&2 || true
  exit 1
fi

mkdir -p "$work/stores"
status=0
"$build/bench/server/deepvein_server_speed" --work-dir "$work/stores" --pg-url "$pg_url" \
  --redis-port "$redis_port" "$@" || status=$?

echo
echo "Redis failover: the primary under Sentinel killed ${FAILOVER_ROUNDS:-10} times under three servers"
tests/server/redis_sentinel.sh start "$work/sentinel"
if DEEPVEIN_FAILOVER_ROUNDS="${FAILOVER_ROUNDS:-10}" DEEPVEIN_TEST_SENTINEL_FILE="$work/sentinel" \
  DEEPVEIN_TEST_PG_URL_FILE="$work/pg/url" DEEPVEIN_SERVER_PROGRAM="$build/app/deepvein-server" \
  "$build/tests/server/deepvein_server_tests" --gtest_filter='*SentinelFailover*' \
  --gtest_brief=1; then
  echo "  ok: boards, lockouts and revocations carried on after every kill"
else
  echo "  MISSED: the failover test failed"
  status=1
fi
exit "$status"
