#!/usr/bin/env bash
# Starts or stops a throw-away Redis primary, its replica and three sentinels watching them (as
# "deepvein", quorum 2) on free loopback ports, for the failover tests and the speed run:
#   redis_sentinel.sh start <file>   writes the servers' redis-sentinel:// URL to <file> and the
#                                    directory to <file>.dir; there, restart-<port>.sh starts the
#                                    Redis on <port> again (as it was first started) after a kill
#   redis_sentinel.sh stop <file>    stops them all and deletes the directory and both files
# No persistence: a killed primary comes back empty and the sentinels make it a replica.
set -euo pipefail
action=$1
file=$2
self=$(realpath "$0")
# shellcheck source=tests/server/stop_with_owner.sh
source "$(dirname "$self")/stop_with_owner.sh"
# shellcheck source=tests/server/free_port.sh
source "$(dirname "$self")/free_port.sh"

answers() {
  for _ in $(seq 50); do
    if redis-cli -h 127.0.0.1 -p "$1" ping 2>/dev/null | grep -q PONG; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Writes restart-<port>.sh for a Redis (following $2 when given) and runs it, on free ports
# until one binds; prints the port.
start_redis() {
  local port follow
  for _ in $(seq 10); do
    port=$(free_port)
    follow=""
    [[ -n "${1:-}" ]] && follow="--replicaof 127.0.0.1 $1"
    cat >"$dir/restart-$port.sh" <<SCRIPT
#!/usr/bin/env bash
exec redis-server --bind 127.0.0.1 --port $port --save "" --appendonly no \\
  --repl-diskless-sync-delay 0 --protected-mode yes --dir "$dir" --pidfile "$dir/redis-$port.pid" \\
  --daemonize yes --logfile "$dir/redis-$port.log" --loglevel warning $follow
SCRIPT
    chmod +x "$dir/restart-$port.sh"
    if "$dir/restart-$port.sh" && answers "$port"; then
      echo "$port"
      return
    fi
    rm -f "$dir/restart-$port.sh"
  done
  echo "redis_sentinel: could not start redis-server" >&2
  cat "$dir"/*.log >&2 || true
  exit 1
}

start_sentinel() {
  local port
  for _ in $(seq 10); do
    port=$(free_port)
    # Generous for a loaded machine: a primary silent for 2 s is down.
    cat >"$dir/sentinel-$port.conf" <<CONF
bind 127.0.0.1
port $port
daemonize yes
pidfile $dir/sentinel-$port.pid
logfile $dir/sentinel-$port.log
dir $dir
sentinel monitor deepvein 127.0.0.1 $1 2
sentinel down-after-milliseconds deepvein 2000
sentinel failover-timeout deepvein 10000
sentinel parallel-syncs deepvein 1
CONF
    if redis-sentinel "$dir/sentinel-$port.conf" && answers "$port"; then
      echo "$port"
      return
    fi
    rm -f "$dir/sentinel-$port.conf"
  done
  echo "redis_sentinel: could not start redis-sentinel" >&2
  cat "$dir"/*.log >&2 || true
  exit 1
}

case "$action" in
start)
  "$0" stop "$file"
  dir=$(mktemp -d "${TMPDIR:-/tmp}/deepvein-sentinel-XXXXXX")
  echo "$dir" >"$file.dir"
  primary=$(start_redis)
  replica=$(start_redis "$primary")
  # Synchronised before anything is written, so a kill right after finds the data on the replica.
  for _ in $(seq 200); do
    if redis-cli -p "$replica" info replication 2>/dev/null | grep -q "master_link_status:up"; then
      break
    fi
    sleep 0.1
  done
  sentinels=()
  for _ in 1 2 3; do
    sentinels+=("127.0.0.1:$(start_sentinel "$primary")")
  done
  # The sentinels must know the replica before a kill can fail over.
  for _ in $(seq 200); do
    known=$(redis-cli -p "${sentinels[0]##*:}" sentinel replicas deepvein 2>/dev/null | grep -c "^$replica$" || true)
    if [[ "$known" -ge 1 ]]; then
      (IFS=,; echo "redis-sentinel://${sentinels[*]}/deepvein") >"$file"
      stop_with_owner "$file.dir" "$self" stop "$(realpath -m "$file")"
      exit 0
    fi
    sleep 0.1
  done
  echo "redis_sentinel: the sentinels did not find the replica" >&2
  cat "$dir"/*.log >&2 || true
  exit 1
  ;;
stop)
  if [[ -f "$file.dir" ]]; then
    dir=$(cat "$file.dir")
    # A pid file outlives a primary the test killed: only a process that is still that Redis or
    # sentinel (its title names the port) is signalled.
    pids=()
    for pidfile in "$dir"/*.pid; do
      [[ -f "$pidfile" ]] || continue
      pid=$(cat "$pidfile")
      port=${pidfile##*-}
      port=${port%.pid}
      if [[ "$pid" =~ ^[0-9]+$ ]] && ps -o args= -p "$pid" 2>/dev/null | grep -q "redis.*:$port"; then
        pids+=("$pid")
      fi
    done
    for pid in "${pids[@]}"; do
      kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
      for _ in $(seq 100); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
      if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null || true
      fi
    done
    case "$dir" in
    */deepvein-sentinel-*) rm -rf "$dir" ;;
    esac
  fi
  rm -f "$file" "$file.dir"
  ;;
*)
  echo "usage: redis_sentinel.sh start|stop <file>" >&2
  exit 2
  ;;
esac
