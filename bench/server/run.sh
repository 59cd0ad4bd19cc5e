#!/usr/bin/env bash
# The server's speed table in one run: builds Release in build/bench, starts a throw-away
# PostgreSQL cluster and a redis-server without persistence on free loopback ports, runs
# deepvein_server_speed against SQLite, PostgreSQL and Redis, prints its table and stops and
# removes everything, also on failure. Extra arguments go to the program (e.g. --players 100000).
# The players are written once as JSON lines and loaded into each store with the admin import
# (timed), then each server start is timed to its first full leaderboard answer. The work folder
# needs room for them: about 1.6 GB of lines and 2.5 GB per store at a million players.
# The databases run on cores of their own ($DEEPVEIN_BENCH_DB_CPUS, by default the first four
# when the machine has at least eight) and the program on the rest, so the many-servers figure
# measures the database rather than the servers beside it. A pg_auto_failover cluster (a
# monitor, a primary and its synchronous standby) is started too, for the failover rounds.
# Then the long form of the Redis failover test: three servers on the cluster and a Redis primary
# under Sentinel. Each failover loses its primary FAILOVER_ROUNDS times (10 by default).
# Exits 3 when any figure misses its target or the Redis failover test fails (the table marks
# each miss with MISSED), 1 when the speed run could not be done.
set -euo pipefail
cd "$(dirname "$0")/../.."

build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEEPVEIN_BENCH=ON >/dev/null
cmake --build "$build" -j "${DEEPVEIN_BUILD_JOBS:-$(nproc)}" --target deepvein_server_speed \
  deepvein_server_tests deepvein-server

cores=$(nproc)
db_cpus=${DEEPVEIN_BENCH_DB_CPUS:-}
if [[ -z "$db_cpus" && "$cores" -ge 8 ]]; then
  db_cpus=0-3
fi
on_db=()
on_bench=()
if [[ -n "$db_cpus" ]]; then
  on_db=(taskset -c "$db_cpus")
  # Every core the databases were not given.
  bench_cpus=$(python3 -c '
import sys
taken = set()
for part in sys.argv[1].split(","):
    a, _, b = part.partition("-")
    taken.update(range(int(a), int(b or a) + 1))
print(",".join(str(c) for c in range(int(sys.argv[2])) if c not in taken))' "$db_cpus" "$cores")
  on_bench=(taskset -c "$bench_cpus")
  echo "run.sh: databases on cores $db_cpus, the program on $bench_cpus" >&2
fi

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
  tests/server/pg_failover.sh stop "$work/pgaf" || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

# Bulk-load settings (docs/SERVER.md, Bulk import): the import is bound by the WAL otherwise.
PG_CLUSTER_SETTINGS="-c max_wal_size=8GB -c wal_buffers=64MB -c wal_compression=on \
-c checkpoint_timeout=30min" "${on_db[@]}" tests/server/pg_cluster.sh start "$work/pg"
pg_url=$(cat "$work/pg/url")
"${on_db[@]}" tests/server/pg_failover.sh start "$work/pgaf"

mkdir -p "$work/redis"
for _ in $(seq 20); do
  redis_port=$((20000 + RANDOM % 30000))
  "${on_db[@]}" redis-server --bind 127.0.0.1 --port "$redis_port" --save "" --appendonly no \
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
"${on_bench[@]}" "$build/bench/server/deepvein_server_speed" --work-dir "$work/stores" \
  --pg-url "$pg_url" --redis-port "$redis_port" --failover-dir "$work/pgaf" \
  --failover-script tests/server/pg_failover.sh --failover-rounds "${FAILOVER_ROUNDS:-10}" "$@" ||
  status=$?
if ((status != 0)); then
  echo "run.sh: the speed run failed or missed a target (exit $status)" >&2
fi

echo
echo "Redis failover: the primary under Sentinel killed ${FAILOVER_ROUNDS:-10} times under three servers"
"${on_db[@]}" tests/server/redis_sentinel.sh start "$work/sentinel"
if DEEPVEIN_FAILOVER_ROUNDS="${FAILOVER_ROUNDS:-10}" DEEPVEIN_TEST_SENTINEL_FILE="$work/sentinel" \
  DEEPVEIN_TEST_PG_URL_FILE="$work/pg/url" DEEPVEIN_SERVER_PROGRAM="$build/app/deepvein-server" \
  "${on_bench[@]}" "$build/tests/server/deepvein_server_tests" --gtest_filter='*SentinelFailover*' \
  --gtest_brief=1; then
  echo "  ok: boards, lockouts and revocations carried on after every kill"
else
  echo "  MISSED: the failover test failed"
  # A miss, unless the speed run already failed outright.
  if ((status == 0)); then
    status=3
  fi
fi
exit "$status"
