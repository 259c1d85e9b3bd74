#!/usr/bin/env bash
# The long session: the end-to-end case long_session for the given minutes (default 30): the
# client driven as a heavy user drives it, with a second copy logging in and out every round,
# against the reference service. Prints a line a minute as it comes (memory, GDI and USER
# objects of the client), then the verdict; fails if a figure rose after the first minute.
# Needs the native and Windows builds (scripts/build.sh); holds the service's port for the
# whole run, like every end-to-end case. Uses DISPLAY or a private Xvfb.
#
#   bash scripts/long-session.sh [minutes]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
minutes=${1:-30}
arch=$(zelvor_windows_archs | awk '{print $NF}')
build=$(zelvor_windows_build "$arch")
for file in "$build/app/zelvor.exe" "$build/tools/uidriver.exe" "$ZELVOR_BUILD/native/service/zelvor-service"; do
    [ -x "$file" ] || { echo "long-session: build $file first (bash scripts/build.sh $arch)" >&2; exit 1; }
done
zelvor_start_xvfb
trap 'zelvor_stop_xvfb' EXIT
export ZELVOR_SESSION_MINUTES=$minutes
# A round takes well under a minute; past the minutes asked and a start-up, the run hangs.
timeout $((minutes * 60 + 300)) /usr/bin/python3 "$ZELVOR_ROOT/tests/e2e/run_case.py" long_session \
    --client "$build/app/zelvor.exe" --driver "$build/tools/uidriver.exe" \
    --service "$ZELVOR_BUILD/native/service/zelvor-service" --artifacts "$build/artifacts/e2e"
