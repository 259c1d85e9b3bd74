#!/usr/bin/env bash
# Builds the native configuration and one Windows build (the 32-bit product where this machine
# executes 32-bit code, else the 64-bit build) and runs the client's benchmarks under Wine on
# a private Xvfb (start-up, address-list fill, idle cost). Prints figures; checks nothing.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
arch=$(zelvor_windows_archs | cut -d' ' -f1) || exit 1
bash "$here/setup.sh" >/dev/null || exit 1
bash "$here/build.sh" "$arch" >/dev/null || exit 1
zelvor_use_arch "$arch"
echo "bench: the $arch build"
zelvor_start_xvfb || exit 1
trap 'wineserver -k 2>/dev/null; zelvor_stop_xvfb' EXIT
wineserver -p 60 2>/dev/null
/usr/bin/python3 "$ZELVOR_ROOT/bench/windows/run_bench.py" "$(zelvor_windows_build "$arch")" "$ZELVOR_BUILD/native" "$@"
