#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the reference service on
# 127.0.0.1:9001 and runs the Windows client under Wine against it.
# With a display (DISPLAY set and reachable) the client opens there and this script waits for
# it to end. Without one, it runs on a private Xvfb and saves screenshots to artifacts/run/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
# The 32-bit product where this machine executes 32-bit code, else the 64-bit build.
arch=$(zelvor_windows_archs | cut -d' ' -f1) || exit 1
bash "$here/setup.sh" || exit 1
bash "$here/build.sh" "$arch" || exit 1
zelvor_use_arch "$arch"
windows=$(zelvor_windows_build "$arch")
echo "run: the $arch client"

service="$ZELVOR_BUILD/native/service/zelvor-service"
client="$windows/app/zelvor.exe"
shots="$ZELVOR_ROOT/artifacts/run"
mkdir -p "$shots"

if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    # No display: a scripted tour on a private Xvfb, with screenshots.
    zelvor_start_xvfb || exit 1
    trap 'wineserver -k 2>/dev/null; zelvor_stop_xvfb' EXIT
    /usr/bin/python3 "$here/demo.py" "$windows" "$ZELVOR_BUILD/native" "$shots" || exit 1
    echo "run: screenshots are in $shots"
    exit 0
fi

# A display: the service in the background and the client on the user's screen, until the
# client ends. The service keeps its accounts in its default database.
"$service" --address 127.0.0.1 --port 9001 & svc_pid=$!
trap 'kill $svc_pid 2>/dev/null; wait 2>/dev/null' EXIT
sleep 0.5
kill -0 $svc_pid 2>/dev/null || { echo "run: the service did not start (is port 9001 taken?)" >&2; exit 1; }
"$here/wine-run.sh" "$client"
