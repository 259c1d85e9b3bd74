#!/usr/bin/env bash
# The random-input soak (tests/e2e/input_soak.py): random mouse and keyboard input on whatever
# windows the client shows, against the reference service, for the given minutes (default 10).
# Fails when a shown window gives no answer within 5 s, a crash debugger starts or the client
# ends with a code other than 0. Prints its seed first; --seed N repeats a run. Needs the
# native and Windows builds; holds the service's port, like every end-to-end case. Uses
# DISPLAY or a private Xvfb; ZELVOR_WINDOWS_ARCH chooses the build (the 64-bit one by default
# where both run, like long-session.sh).
#
#   bash scripts/input-soak.sh [--minutes M] [--seed N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
minutes=10
args=("$@")
while [ $# -gt 0 ]; do
    case "$1" in --minutes) minutes=$2; shift ;; esac
    shift
done
arch=$(zelvor_windows_archs | awk '{print $NF}')
build=$(zelvor_windows_build "$arch")
for file in "$build/app/zelvor.exe" "$build/tools/uidriver.exe" "$ZELVOR_BUILD/native/service/zelvor-service"; do
    [ -x "$file" ] || { echo "input-soak: build $file first (bash scripts/build.sh $arch)" >&2; exit 1; }
done
zelvor_start_xvfb
trap 'zelvor_stop_xvfb' EXIT
# Past the minutes asked, the last action and a start-up, the run hangs.
timeout "$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 + 300 }')" /usr/bin/python3 \
    "$ZELVOR_ROOT/tests/e2e/input_soak.py" "${args[@]}" \
    --client "$build/app/zelvor.exe" --driver "$build/tools/uidriver.exe" \
    --service "$ZELVOR_BUILD/native/service/zelvor-service" --artifacts "$build/artifacts/input-soak"
