#!/usr/bin/env bash
# The Windows client starts under Wine and, with no service to connect to, says so in its
# notice box ("Zelvor网络"); once the notice is answered it ends cleanly with exit code 0.
set -u
client=$1 driver=$2
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../scripts/wine-run.sh"
# No service may listen on the port meanwhile: hold the port's lock for the whole run (-o: the
# programs started here do not inherit it).
if [ -z "${ZELVOR_SMOKE_LOCKED:-}" ]; then
    ZELVOR_SMOKE_LOCKED=1 exec flock -o /tmp/zelvor-9001.lock bash "$0" "$@"
fi
file "$client" | grep -q 'PE32 executable (GUI) Intel 80386' || { echo "not a PE32 GUI i386 executable"; exit 1; }
"$run" "$client" & pid=$!
"$run" "$driver" wait "Zelvor网络" 30000 || { kill $pid; exit 1; }
"$run" "$driver" close "Zelvor网络" || { kill $pid; exit 1; }
wait $pid; rc=$?
echo "client exit code $rc"
[ $rc -eq 0 ]
