#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL cluster for the server tests:
#   pg_cluster.sh start <dir>   a cluster on a free loopback port; writes <dir>/url (what the tests
#                               read) and <dir>/home (where the cluster lives)
#   pg_cluster.sh stop <dir>    stops it and deletes both folders
# $PG_CLUSTER_SETTINGS, when set, adds server settings ("-c name=value ...") to the start.
# initdb and postgres refuse to run as root, so as root they run as the postgres user. That user
# may not be able to enter the checkout (a clone in /root), so the cluster lives in a fresh folder
# under /tmp that it owns, and only the URL and that folder's path stay in <dir>.
#
# Another throw-away server for the tests follows the same pattern: its own folder from mktemp,
# owned by the user it runs as; <dir>/url and <dir>/home recorded for the tests and for stop; stop
# that tolerates a half-done start; a CTest fixture pair around the tests that read the URL.
set -euo pipefail
action=$1
dir=$2
self=$(realpath "$0")
# shellcheck source=tests/server/stop_with_owner.sh
source "$(dirname "$self")/stop_with_owner.sh"
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)

as_owner() {
  if ((EUID == 0)); then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# The folder recorded by start, if it is one of ours; nothing else is ever deleted.
recorded_home() {
  local home
  home=$(cat "$dir/home" 2>/dev/null || true)
  if [[ "$home" == */deepvein-pg-* && -d "$home" ]]; then
    echo "$home"
  fi
}

stop() {
  local home
  home=$(recorded_home)
  if [[ -n "$home" ]]; then
    if [[ -f "$home/data/postmaster.pid" ]]; then
      as_owner "$bin/pg_ctl" -D "$home/data" -m fast -w stop >/dev/null || true
    fi
    rm -rf "$home"
  fi
  rm -rf "$dir"
}

case "$action" in
start)
  stop # what an interrupted earlier run left behind
  mkdir -p "$dir"
  tmp=/tmp
  ((EUID == 0)) || tmp=${TMPDIR:-/tmp}
  home=$(mktemp -d "$tmp/deepvein-pg-XXXXXX")
  echo "$home" >"$dir/home"
  ((EUID == 0)) && chown postgres "$home"
  trap '[[ -f "$dir/url" ]] || stop' EXIT
  as_owner "$bin/initdb" -D "$home/data" -U postgres --auth=trust -E UTF8 >"$home/initdb.log"
  for _ in $(seq 20); do
    port=$((20000 + RANDOM % 30000))
    if as_owner "$bin/pg_ctl" -D "$home/data" -l "$home/server.log" -w -t 30 start \
      -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$home -c fsync=on ${PG_CLUSTER_SETTINGS:-}" \
      >/dev/null; then
      echo "postgresql://postgres@127.0.0.1:$port/postgres" >"$dir/url"
      stop_with_owner "$dir/home" "$self" stop "$(realpath -m "$dir")"
      exit 0
    fi
  done
  echo "pg_cluster: could not start PostgreSQL" >&2
  cat "$home/server.log" >&2 || true
  exit 1
  ;;
stop)
  stop
  ;;
*)
  echo "usage: pg_cluster.sh start|stop <dir>" >&2
  exit 2
  ;;
esac
