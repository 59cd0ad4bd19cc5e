#!/usr/bin/env bash
# Starts or stops a throw-away redis-server for the server tests:
#   redis_server.sh start <file>   a redis-server without persistence on a free loopback port,
#                                  its data in a new temporary directory; writes its URL to
#                                  <file> and the directory to <file>.dir
#   redis_server.sh stop <file>    stop it and delete the directory and both files
set -euo pipefail
action=$1
file=$2
self=$(realpath "$0")
# shellcheck source=tests/server/stop_with_owner.sh
source "$(dirname "$self")/stop_with_owner.sh"

case "$action" in
start)
  "$0" stop "$file"
  dir=$(mktemp -d "${TMPDIR:-/tmp}/deepvein-redis-XXXXXX")
  echo "$dir" >"$file.dir"
  for _ in $(seq 20); do
    port=$((20000 + RANDOM % 30000))
    redis-server --bind 127.0.0.1 --port "$port" --save "" --appendonly no \
      --protected-mode yes --dir "$dir" --pidfile "$dir/redis.pid" --daemonize yes \
      --logfile "$dir/log" --loglevel warning >/dev/null 2>&1 || continue
    for _ in $(seq 50); do
      if redis-cli -h 127.0.0.1 -p "$port" ping 2>/dev/null | grep -q PONG; then
        echo "redis://127.0.0.1:$port" >"$file"
        stop_with_owner "$file.dir" "$self" stop "$(realpath -m "$file")"
        exit 0
      fi
      sleep 0.1
    done
    if [[ -f "$dir/redis.pid" ]]; then
      kill "$(cat "$dir/redis.pid")" 2>/dev/null || true
      rm -f "$dir/redis.pid"
    fi
  done
  echo "redis_server: could not start redis-server" >&2
  cat "$dir/log" >&2 || true
  exit 1
  ;;
stop)
  if [[ -f "$file.dir" ]]; then
    dir=$(cat "$file.dir")
    if [[ -f "$dir/redis.pid" ]]; then
      pid=$(cat "$dir/redis.pid")
      kill "$pid" 2>/dev/null || true
      for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
      done
    fi
    case "$dir" in
    */deepvein-redis-*) rm -rf "$dir" ;;
    esac
  fi
  rm -f "$file" "$file.dir"
  ;;
*)
  echo "usage: redis_server.sh start|stop <file>" >&2
  exit 2
  ;;
esac
