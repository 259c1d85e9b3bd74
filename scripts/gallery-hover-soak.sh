#!/usr/bin/env bash
# The handle soak: the pointer over every control of the gallery for 1,000 rounds (the CI's
# gallery_handle_tests makes 60), printing the process's GDI objects and windows every 100
# rounds as they come; it fails if either count has moved at the end. About half an hour
# under Wine on a two-core machine. Needs the Windows build (scripts/build.sh); uses DISPLAY
# or a private Xvfb, which must hold no other window that the pointer could land on.
#
#   bash scripts/gallery-hover-soak.sh [rounds]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
rounds=${1:-1000}
arch=$(zelvor_windows_archs | awk '{print $NF}')
exe="$(zelvor_windows_build "$arch")/tests/skin/gallery_handle_tests.exe"
[ -x "$exe" ] || { echo "soak: build $exe first (bash scripts/build.sh $arch)" >&2; exit 1; }
zelvor_start_xvfb
log=$(mktemp)
trap 'kill $pid 2>/dev/null || true; rm -f "$log"; zelvor_stop_xvfb' EXIT
zelvor_use_arch "$arch"
export LC_ALL="${ZELVOR_LOCALE:-zh_CN.UTF-8}"
# A round takes about 2 s; four are the limit, so that a hang ends the run.
export ZELVOR_HOVER_ROUNDS=$rounds
# Wine's background processes inherit the program's output: it goes to a file, followed here.
timeout $((rounds * 4 + 120)) wine "$exe" --gtest_filter='GalleryHandlesTest.*' </dev/null >"$log" 2>&1 & pid=$!
tail -n +1 --pid=$pid -f "$log"
wait $pid
