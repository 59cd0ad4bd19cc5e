#!/usr/bin/env bash
# The backend's kill rounds on both stores (tests/server/kill_rounds.sh), as Markdown lines.
#   tests/reliability/server_kill_rounds.sh [rounds] [build dir]   (default: 20, build/release)
set -euo pipefail
root=$(cd "$(dirname "$(realpath "$0")")/../.." && pwd)
rounds=${1:-20}
build=${2:-$root/build/release}
cmake --build "$build" --target deepvein_server_tests deepvein-server >/dev/null
ROUNDS=$rounds "$root/tests/server/kill_rounds.sh" "$build" | sed 's/^/- /'
