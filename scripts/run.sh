#!/usr/bin/env bash
# The main job: installs what is missing, builds, starts the reference service on
# 127.0.0.1:9001 and runs the Windows client under Wine against it.
# With a display (DISPLAY set and reachable) the client opens there and this script waits for
# it to end. Without one, it runs on a private Xvfb and saves screenshots to artifacts/run/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
bash "$here/setup.sh" || exit 1
bash "$here/build.sh" || exit 1

service="$ZELVOR_BUILD/native/service/zelvor-service"
client="$ZELVOR_BUILD/windows/app/zelvor.exe"
shots="$ZELVOR_ROOT/artifacts/run"
mkdir -p "$shots"

headless=0
if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then headless=1; fi
zelvor_start_xvfb || exit 1

svc_pid= client_pid=
cleanup() {
    [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null
    [ -n "$svc_pid" ] && kill "$svc_pid" 2>/dev/null
    wait 2>/dev/null
    [ $headless = 1 ] && { wineserver -k 2>/dev/null; zelvor_stop_xvfb; }
}
trap cleanup EXIT

"$service" --address 127.0.0.1 --port 9001 & svc_pid=$!
sleep 0.5
kill -0 $svc_pid 2>/dev/null || { echo "run: the service did not start (is port 9001 taken?)" >&2; exit 1; }

"$here/wine-run.sh" "$client" & client_pid=$!
if [ $headless = 0 ]; then
    wait $client_pid
    exit 0
fi

shot() { xwd -root -silent | /usr/bin/convert xwd:- "$shots/$1.png" && echo "run: screenshot $shots/$1.png"; }
sleep 6
shot 01-start
echo "run: the client is running on a virtual display; screenshots are in $shots"
