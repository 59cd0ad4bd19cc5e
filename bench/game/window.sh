#!/usr/bin/env bash
# The game in a window on a virtual display (Xvfb, drawn by the CPU as on a machine without a
# graphics driver), measured from outside for a returning player on the embedded backend:
#   - launch: from starting the program to its log line "Main screen shown" (the first frame
#     put on screen after "Application started"), median of repeated runs;
#   - at rest on the main screen: CPU time of the whole process (/proc utime + stime) over a
#     stretch, its threads and resident memory, the frames it shows a second;
#   - tapping the ore 5 times a second: frames a second, p99 frame interval, main-thread CPU a
#     frame (the program's own "Main screen:" report);
#   - minimised, then unmapped (hidden): CPU over a stretch.
# Prints every figure and exits 1 when one misses its target.
# Usage: bench/game/window.sh [launch-runs (9)] [rest-seconds (60)] [tap-seconds (20)]
# DEEPVEIN_PROGRAM picks an already built program instead of building build/bench.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
runs=${1:-9}
rest_seconds=${2:-60}
tap_seconds=${3:-20}
hidden_seconds=$(( rest_seconds < 20 ? rest_seconds : 20 ))

# shellcheck source=bench/game/program.sh
source "$here/program.sh"

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    [[ -n "$game_pid" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "$xvfb_pid" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# A display of our own; Xvfb writes the number it took.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.05
done
export DISPLAY=:$(head -n1 "$work/display")
export DEEPVEIN_USER_DATA_DIR=$work/data DEEPVEIN_CONFIG_DIR=$work/config
export DEEPVEIN_DEV_EMAIL=window-bench@example.com DEEPVEIN_DEV_PASSWORD=window-bench-password
unset SDL_RENDER_DRIVER SDL_AUDIODRIVER

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Starts the game; its log goes to $work/log, each line stamped with its arrival (µs).
start_game() {
    : >"$work/log"
    launched=${EPOCHREALTIME/./}
    "$program" 2>&1 >/dev/null | while IFS= read -r line; do
        echo "${EPOCHREALTIME/./} $line"
    done >"$work/log" &
    log_pid=$!
    sleep 0.01
    game_pid=$(pgrep -n -f "^$program\$" || true)
    for _ in $(seq 1000); do
        if grep -q "Main screen shown" "$work/log"; then
            return 0
        fi
        sleep 0.01
    done
    echo "window: no \"Main screen shown\" within 10 s" >&2
    cat "$work/log" >&2
    exit 1
}

stop_game() {
    kill -TERM "$game_pid"
    while kill -0 "$game_pid" 2>/dev/null; do sleep 0.02; done
    game_pid=""
    wait "$log_pid" 2>/dev/null || true
}

launch_ms() {
    local shown
    shown=$(grep -m1 "Main screen shown" "$work/log" | cut -d' ' -f1)
    echo $(( (shown - launched) / 1000 ))
}

cpu_share() {  # percent of one core over $2 seconds
    local before after
    before=$(cpu_ticks "$1")
    sleep "$2"
    after=$(cpu_ticks "$1")
    awk -v t=$(( after - before )) -v hz="$ticks" -v s="$2" 'BEGIN { printf "%.2f", 100 * t / hz / s }'
}

misses=0
check() {  # name value op target unit
    local verdict=ok
    if ! awk -v v="$2" -v t="$4" -v op="$3" 'BEGIN { exit !((op == "<=") ? v <= t : (op == "<") ? v < t : v >= t) }'; then
        verdict=MISS
        misses=$((misses + 1))
    fi
    printf '  %-44s %10s %-4s (target %s %s %s)\n' "$1" "$2" "$5" "$3" "$4" "$5"
    [[ $verdict == ok ]] || echo "    ^ missed"
}

echo "window benchmark: $(uptime | sed 's/.*load/load/')"
# The first run creates the account and the document.
start_game
sleep 1
stop_game

times=()
for _ in $(seq "$runs"); do
    start_game
    times+=("$(launch_ms)")
    stop_game
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
launch_median=${sorted[$(( runs / 2 ))]}

# At rest: the main screen as a returning player finds it, nobody touching it.
start_game
sleep 3
rest=$(cpu_share "$game_pid" "$rest_seconds")
threads=$(awk '/^Threads:/ {print $2}' "/proc/$game_pid/status")
rss=$(awk '/^VmRSS:/ {printf "%.0f", $2 / 1024}' "/proc/$game_pid/status")
stop_game
rest_report=$(grep -o 'Main screen: .*' "$work/log")
rest_fps=$(sed 's/.*frames run in [0-9.]* s (\([0-9.]*\) a second.*/\1/' <<<"$rest_report")
rest_shown=$(sed 's/.* shown (\([0-9.]*\) a second.*/\1/' <<<"$rest_report")

# Tapping the ore 5 times a second from the moment it shows (the report covers the whole run).
start_game
# The 540 x 960 window shows the canvas 1:1; the ore sits about the middle.
python3 "$here/xwindow.py" Deepvein click 270 500 $(( tap_seconds * 5 )) 5
stop_game
tap_report=$(grep -o 'Main screen: .*' "$work/log")
tap_fps=$(sed 's/.*frames run in [0-9.]* s (\([0-9.]*\) a second.*/\1/' <<<"$tap_report")
tap_p99=$(sed 's/.*p99 \([0-9.]*\) ms.*/\1/' <<<"$tap_report")
tap_cpu=$(sed 's/.*main thread \([0-9.]*\) ms a frame.*/\1/' <<<"$tap_report")

# Minimised, then hidden.
start_game
sleep 2
python3 "$here/xwindow.py" Deepvein minimise
sleep 1
minimised=$(cpu_share "$game_pid" "$hidden_seconds")
python3 "$here/xwindow.py" Deepvein restore
sleep 1
python3 "$here/xwindow.py" Deepvein hide
sleep 1
hidden=$(cpu_share "$game_pid" "$hidden_seconds")
python3 "$here/xwindow.py" Deepvein show
stop_game

echo "window (Xvfb, $(grep -m1 -o 'renderer [a-z]*' "$work/log" || echo "software renderer"), returning player, embedded backend)"
check "launch to the main screen, median of $runs" "$launch_median" "<=" 300 ms
echo "    runs: ${sorted[*]} ms"
check "CPU at rest over ${rest_seconds} s" "$rest" "<=" 5 "%"
check "frames run a second at rest" "$rest_fps" ">=" 30 fps
echo "  frames shown a second at rest (same picture: not shown again)  $rest_shown fps"
check "threads at rest" "$threads" "<=" 12 ""
echo "  resident memory at rest                        $rss MiB"
check "tapping 5/s: frames run a second" "$tap_fps" ">=" 59 fps
check "tapping 5/s: p99 frame interval" "$tap_p99" "<=" 20 ms
check "tapping 5/s: main thread a frame" "$tap_cpu" "<=" 4 ms
echo "    $tap_report"
check "CPU minimised over ${hidden_seconds} s" "$minimised" "<" 1 "%"
check "CPU hidden over ${hidden_seconds} s" "$hidden" "<" 1 "%"
exit $(( misses > 0 ))
