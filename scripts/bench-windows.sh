#!/usr/bin/env bash
# Builds both configurations and runs the client's benchmarks under Wine on a private Xvfb
# (start-up, address-list fill, idle cost). Prints figures; checks nothing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
bash "$here/setup.sh" >/dev/null || exit 1
bash "$here/build.sh" >/dev/null || exit 1
zelvor_start_xvfb || exit 1
trap 'wineserver -k 2>/dev/null; zelvor_stop_xvfb' EXIT
wineserver -p 60 2>/dev/null
/usr/bin/python3 "$ZELVOR_ROOT/bench/windows/run_bench.py" "$ZELVOR_BUILD/windows" "$ZELVOR_BUILD/native" "$@"
