#!/usr/bin/env bash
# Starts or stops a throw-away PostgreSQL cluster for the server tests:
#   pg_cluster.sh start <dir>   initdb in <dir>, listen on a free loopback port, write <dir>/url
#   pg_cluster.sh stop <dir>    stop it and delete <dir>
# initdb and postgres refuse to run as root, so as root they run as the postgres user.
set -euo pipefail
action=$1
dir=$2
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)

as_owner() {
  if ((EUID == 0)); then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

case "$action" in
start)
  rm -rf "$dir"
  mkdir -p "$dir"
  ((EUID == 0)) && chown postgres "$dir"
  as_owner "$bin/initdb" -D "$dir/data" -U postgres --auth=trust -E UTF8 >"$dir/initdb.log"
  for _ in $(seq 20); do
    port=$((20000 + RANDOM % 30000))
    if as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 start \
      -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$dir -c fsync=on" \
      >/dev/null; then
      echo "postgresql://postgres@127.0.0.1:$port/postgres" >"$dir/url"
      exit 0
    fi
  done
  echo "pg_cluster: could not start PostgreSQL" >&2
  cat "$dir/server.log" >&2 || true
  exit 1
  ;;
stop)
  if [[ -d "$dir/data" ]]; then
    as_owner "$bin/pg_ctl" -D "$dir/data" -m fast -w stop >/dev/null || true
  fi
  rm -rf "$dir"
  ;;
*)
  echo "usage: pg_cluster.sh start|stop <dir>" >&2
  exit 2
  ;;
esac
