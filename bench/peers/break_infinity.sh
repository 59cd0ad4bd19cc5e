#!/usr/bin/env bash
# Times BigValue and the gold formatters against break_infinity.js on the same operands
# and prints one table: our ns/op, theirs, and the ratio. Builds our benchmarks in Release.
#
# The package is installed into a throw-away folder from the pinned lockfile next to this
# script: npm ci checks every tarball against the sha512 recorded there, and no install
# scripts run.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$root/build/bench

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DDEEPVEIN_TESTS=OFF >/dev/null
cmake --build "$build" -j "${DEEPVEIN_BENCH_JOBS:-$(nproc)}" --target deepvein_framework_bench deepvein_framework_operands >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$here/package.json" "$here/package-lock.json" "$work/"
npm ci --prefix "$work" --ignore-scripts --no-audit --no-fund --loglevel=error >/dev/null

"$build/bench/framework/deepvein_framework_operands" >"$work/operands.json"
echo "Running our benchmarks (Release, median of 5)..." >&2
"$build/bench/framework/deepvein_framework_bench" --benchmark_format=json \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.2 >"$work/ours.json" 2>/dev/null
echo "Running break_infinity.js under node..." >&2
node "$here/break_infinity_peer.js" "$work/node_modules" "$work/operands.json" "$work/ours.json"
