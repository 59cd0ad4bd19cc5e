#!/usr/bin/env bash
# A throw-away PostgreSQL that fails over, for the failover tests and the speed run: a
# pg_auto_failover monitor and two nodes (a primary and its synchronous standby) on loopback.
#   pg_failover.sh start <dir>          writes <dir>/url (a multi-host URL with
#                                       target_session_attrs=read-write) and <dir>/home
#   pg_failover.sh primary <dir>        prints the node that is primary now (node1 or node2)
#   pg_failover.sh kill-primary <dir>   the primary's machine lost: its keeper and postmaster
#                                       killed with SIGKILL; prints the node killed
#   pg_failover.sh revive <dir>         starts the lost node again and waits until it is the
#                                       synchronous standby of the new primary
#   pg_failover.sh state <dir>          the monitor's view of the nodes
#   pg_failover.sh stop <dir>           stops everything and deletes both folders
# The same pattern as pg_cluster.sh: a folder of its own under /tmp owned by the user the
# cluster runs as (postgres when we are root), only the URL and that folder's path in <dir>.
# The monitor's health checks and the nodes' timeouts are shortened so that a lost primary is
# replaced in seconds rather than the defaults' minute (docs/SERVER.md has the same settings).
set -euo pipefail
action=$1
dir=$(realpath -m "$2")
self=$(realpath "$0")
# shellcheck source=tests/server/stop_with_owner.sh
source "$(dirname "$self")/stop_with_owner.sh"
# shellcheck source=tests/server/free_port.sh
source "$(dirname "$self")/free_port.sh"
# The cluster's user may not be able to enter the caller's folder (a checkout in /root).
cd /
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)

as_owner() {
  if ((EUID == 0)); then
    runuser -u postgres -- env HOME="$home" XDG_CONFIG_HOME="$home/config" \
      XDG_DATA_HOME="$home/share" XDG_RUNTIME_DIR="$home/run" "$@"
  else
    env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/share" \
      XDG_RUNTIME_DIR="$home/run" "$@"
  fi
}

recorded_home() {
  local recorded
  recorded=$(cat "$dir/home" 2>/dev/null || true)
  if [[ "$recorded" == */deepvein-pgaf-* && -d "$recorded" ]]; then
    echo "$recorded"
  fi
}

monitor_sql() {
  as_owner "$bin/psql" -X -q -At -h 127.0.0.1 -p "$(cat "$home/monitor.port")" \
    -U "${monitor_user:-autoctl_node}" -d pg_auto_failover -c "$1"
}

# Each pg_autoctl service runs in a session of its own, which it leads: the session's id, kept
# in <home>/<name>.sid, names it and every process it started (postgres among them).
run_service() {
  local name=$1
  shift
  rm -f "$home/$name.sid"
  as_owner setsid sh -c 'echo $$ >"$0"; exec "$@"' "$home/$name.sid" "$@" \
    >>"$home/$name.log" 2>&1 </dev/null &
  for _ in $(seq 100); do
    [[ -s "$home/$name.sid" ]] && return 0
    sleep 0.05
  done
  echo "pg_failover: $name did not start" >&2
  return 1
}

# Signals every process of a service's session, found by its recorded id (never by name).
kill_service() {
  local name=$1 signal=$2 sid pids
  sid=$(cat "$home/$name.sid" 2>/dev/null || true)
  [[ "$sid" =~ ^[0-9]+$ ]] || return 0
  pids=$(ps -o pid= -s "$sid" 2>/dev/null || true)
  [[ -n "$pids" ]] || return 0
  # shellcheck disable=SC2086
  kill "-$signal" $pids 2>/dev/null || true
}

service_alive() {
  local sid
  sid=$(cat "$home/$1.sid" 2>/dev/null || true)
  [[ "$sid" =~ ^[0-9]+$ ]] && [[ -n "$(ps -o pid= -s "$sid" 2>/dev/null)" ]]
}

stop() {
  home=$(recorded_home)
  if [[ -n "$home" ]]; then
    for name in node1 node2 monitor; do
      kill_service "$name" TERM
    done
    for _ in $(seq 100); do
      service_alive node1 || service_alive node2 || service_alive monitor || break
      sleep 0.1
    done
    for name in node1 node2 monitor; do
      kill_service "$name" KILL
    done
    # A postmaster whose keeper was killed stays in that session too; any other left over.
    for data in "$home"/node1 "$home"/node2 "$home"/monitor; do
      pid=$(head -1 "$data/postmaster.pid" 2>/dev/null || true)
      [[ "$pid" =~ ^[0-9]+$ ]] && kill -KILL "$pid" 2>/dev/null || true
    done
    rm -rf "$home"
  fi
  rm -rf "$dir"
}

# The node that the monitor says takes writes now (node1 or node2), or nothing: "single" while
# it is alone, "wait_primary" while its standby is away.
primary() {
  monitor_sql "SELECT nodename FROM pgautofailover.node WHERE reportedstate = goalstate AND \
reportedstate IN ('single', 'primary', 'wait_primary')" | head -1
}

# A primary and a secondary, both where the monitor wants them.
both_serving() {
  [[ "$(monitor_sql "SELECT count(*) FROM pgautofailover.node WHERE goalstate = reportedstate \
AND reportedstate IN ('primary', 'secondary')" 2>/dev/null)" == 2 ]]
}

# pg_autoctl create, again if it gives up: on a loaded machine its init restarts while Postgres
# is still starting and it stops after five restarts, even the one that succeeded. A new
# create resumes from where the last one was left; the Postgres the last one started is
# stopped first so that the new one can bind its port.
create() {
  local name=$1
  shift
  for attempt in 1 2 3; do
    if as_owner pg_autoctl create "$@" >>"$home/$name.log" 2>&1; then
      return 0
    fi
    echo "pg_failover: pg_autoctl create $name failed (attempt $attempt), resuming" \
      >>"$home/$name.log"
    if [[ -f "$home/$name/postmaster.pid" ]]; then
      as_owner "$bin/pg_ctl" --pgdata "$home/$name" --wait stop --mode fast >/dev/null 2>&1 || true
    fi
  done
  echo "pg_failover: pg_autoctl create $name failed" >&2
  return 1
}

wait_for() {
  local what=$1 seconds=$2 check=$3
  for _ in $(seq $((seconds * 2))); do
    if eval "$check"; then
      return 0
    fi
    sleep 0.5
  done
  echo "pg_failover: $what did not happen within $seconds s" >&2
  return 1
}

case "$action" in
start)
  stop
  mkdir -p "$dir"
  tmp=/tmp
  ((EUID == 0)) || tmp=${TMPDIR:-/tmp}
  home=$(mktemp -d "$tmp/deepvein-pgaf-XXXXXX")
  echo "$home" >"$dir/home"
  mkdir -p "$home/config" "$home/share" "$home/run"
  chmod 700 "$home/run"
  ((EUID == 0)) && chown -R postgres "$home"
  trap '[[ -f "$dir/url" ]] || { tail -n 30 "$home"/*.log >&2 || true; stop; }' EXIT

  mport=$(free_port)
  echo "$mport" >"$home/monitor.port"
  create monitor monitor --pgctl "$bin/pg_ctl" --pgdata "$home/monitor" --pgport "$mport" \
    --hostname 127.0.0.1 --auth trust --no-ssl
  as_owner pg_autoctl config set --pgdata "$home/monitor" postgresql.listen_addresses 127.0.0.1 \
    >/dev/null
  run_service monitor pg_autoctl run --pgdata "$home/monitor"
  wait_for "the monitor" 60 'monitor_sql "SELECT 1" >/dev/null 2>&1'
  # Lost nodes are noticed in seconds and the standby promoted without waiting long for the old
  # primary to demote itself, which a lost machine never does; still loose enough that a busy
  # machine's slow answers do not count as a loss.
  for setting in health_check_period=1000 health_check_timeout=2000 health_check_max_retries=2 \
    health_check_retry_delay=1000 node_considered_unhealthy_timeout=5000 \
    primary_demote_timeout=5000; do
    monitor_user=postgres monitor_sql "ALTER SYSTEM SET pgautofailover.${setting%%=*} = ${setting#*=}" \
      >/dev/null
  done
  monitor_user=postgres monitor_sql "SELECT pg_reload_conf()" >/dev/null

  monitor_url="postgres://autoctl_node@127.0.0.1:$mport/pg_auto_failover?sslmode=disable"
  hosts=()
  for node in node1 node2; do
    port=$(free_port)
    echo "$port" >"$home/$node.port"
    create "$node" postgres --pgctl "$bin/pg_ctl" --pgdata "$home/$node" --pgport "$port" \
      --listen 127.0.0.1 --hostname 127.0.0.1 --name "$node" --dbname postgres \
      --monitor "$monitor_url" --auth trust --no-ssl
    as_owner pg_autoctl config set --pgdata "$home/$node" \
      timeout.prepare_promotion_walreceiver 1 >/dev/null
    as_owner pg_autoctl config set --pgdata "$home/$node" \
      timeout.prepare_promotion_catchup 10 >/dev/null
    run_service "$node" pg_autoctl run --pgdata "$home/$node"
    if [[ "$node" == node1 ]]; then
      wait_for "node1 as primary" 120 '[[ "$(primary 2>/dev/null)" == node1 ]]'
    fi
    hosts+=("127.0.0.1:$port")
  done
  wait_for "a synchronous standby" 180 both_serving
  # Settings for the database itself: the server's URL carries none of them.
  for node in node1 node2; do
    as_owner "$bin/psql" -X -q -h 127.0.0.1 -p "$(cat "$home/$node.port")" -U postgres \
      -d postgres -c "ALTER SYSTEM SET fsync = on" -c "SELECT pg_reload_conf()" >/dev/null ||
      true
  done
  IFS=,
  echo "postgresql://postgres@${hosts[*]}/postgres?target_session_attrs=read-write&connect_timeout=2" \
    >"$dir/url"
  unset IFS
  stop_with_owner "$dir/home" "$self" stop "$dir"
  ;;
primary)
  home=$(recorded_home)
  primary
  ;;
kill-primary)
  home=$(recorded_home)
  # Only a settled pair: a primary with its synchronous standby.
  wait_for "a primary with its standby" 120 both_serving
  node=$(primary)
  if [[ -z "$node" ]]; then
    echo "pg_failover: no primary to kill" >&2
    exit 1
  fi
  # The keeper first: left alive, it restarts the postmaster within a second.
  kill_service "$node" KILL
  postmaster=$(head -1 "$home/$node/postmaster.pid" 2>/dev/null || true)
  [[ -n "$postmaster" ]] && kill -KILL "$postmaster" 2>/dev/null || true
  echo "$node"
  ;;
revive)
  home=$(recorded_home)
  for node in node1 node2; do
    if ! service_alive "$node"; then
      run_service "$node" pg_autoctl run --pgdata "$home/$node"
    fi
  done
  wait_for "a synchronous standby again" 300 both_serving
  ;;
state)
  home=$(recorded_home)
  monitor_sql "SELECT nodename, reportedstate, goalstate FROM pgautofailover.node ORDER BY nodeid"
  ;;
stop)
  stop
  ;;
*)
  echo "usage: pg_failover.sh start|primary|kill-primary|state|stop <dir>" >&2
  exit 2
  ;;
esac
