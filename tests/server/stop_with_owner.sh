# Sourced by the throw-away server scripts, so that a run cancelled or killed before its stop
# fixture (CTest ended by a signal, bench/server/run.sh killed) leaves no server or folder behind.
#   stop_with_owner MARKER COMMAND...   once the process that ran this start has exited, runs
#                                       COMMAND unless MARKER no longer holds what it holds now
#                                       (stopped already, or started afresh since)
# The watcher runs in a session of its own with no terminal or pipes of the caller's, so it
# neither holds CTest's output open nor gets the signal that ends CTest.
stop_with_owner() {
  local marker owner=$PPID expected
  marker=$(realpath -m "$1")
  shift
  expected=$(cat "$marker")
  setsid bash -c '
    owner=$1 marker=$2 expected=$3
    shift 3
    while kill -0 "$owner" 2>/dev/null; do sleep 1; done
    if [[ "$(cat "$marker" 2>/dev/null)" == "$expected" ]]; then
      "$@"
    fi
  ' stop-with-owner "$owner" "$marker" "$expected" "$@" >/dev/null 2>&1 </dev/null &
}
