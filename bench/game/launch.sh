#!/usr/bin/env bash
# Wall time from launch to "Application started" for a returning player on the embedded
# backend: the median over repeated runs of `deepvein --headless --drive`, each driven until
# its log shows the line. The first run creates the account and the document and is not counted.
# Exits 1 when the median misses its target (300 ms); bench/game/window.sh measures the same in a
# window, to the first frame of the main screen on screen.
# Usage: bench/game/launch.sh [runs]   (default 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${1:-15}

# DEEPVEIN_PROGRAM picks an already built program instead of building build/bench.
# shellcheck source=bench/game/program.sh
source "$here/program.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export DEEPVEIN_USER_DATA_DIR=$work/data DEEPVEIN_CONFIG_DIR=$work/config
export DEEPVEIN_DEV_EMAIL=launch-bench@example.com DEEPVEIN_DEV_PASSWORD=launch-bench-password

# One launch; prints its milliseconds. Small advances keep the virtual clock near real time,
# so the network answers arrive as they would in play.
launch_ms() {
    local start end line
    start=$(date +%s%N)
    coproc GAME { "$program" --headless --drive 2>/dev/null; }
    while true; do
        echo '{"cmd":"advance","seconds":0.005}' >&"${GAME[1]}"
        read -r line <&"${GAME[0]}"
        echo '{"cmd":"log"}' >&"${GAME[1]}"
        read -r line <&"${GAME[0]}"
        if [[ "$line" == *'Application started'* ]]; then
            break
        fi
        if (( ($(date +%s%N) - start) > 30000000000 )); then
            echo "launch: no \"Application started\" within 30 s" >&2
            exit 1
        fi
    done
    end=$(date +%s%N)
    echo '{"cmd":"quit"}' >&"${GAME[1]}"
    wait "$GAME_PID" 2>/dev/null || true
    echo $(( (end - start) / 1000000 ))
}

first=$(launch_ms)
times=()
for _ in $(seq "$runs"); do
    times+=("$(launch_ms)")
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( runs / 2 ))]}
p90=${sorted[$(( runs * 9 / 10 ))]}
echo "launch to \"Application started\" (Release, embedded backend, $runs runs)"
echo "  first run (account and document created): ${first} ms"
echo "  returning player: median ${median} ms, p90 ${p90} ms, min ${sorted[0]} ms (target: median <= 300 ms)"
if (( median > 300 )); then
    echo "  ^ missed: the median is above 300 ms"
    exit 1
fi
