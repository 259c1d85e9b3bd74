#!/usr/bin/env bash
# The Windows client starts under Wine and, with no service to connect to, says so in its
# notice box ("Zelvor网络"); once the notice is answered it ends cleanly with exit code 0.
set -u
client=$1 driver=$2 arch=$3
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../scripts/wine-run.sh"
# No service may listen on the port meanwhile: hold the port's lock for the whole run (-o: the
# programs started here do not inherit it).
if [ -z "${ZELVOR_SMOKE_LOCKED:-}" ]; then
    ZELVOR_SMOKE_LOCKED=1 exec flock -o /tmp/zelvor-9001.lock bash "$0" "$@"
fi
case "$arch" in
    i686)   want='PE32 executable (GUI) Intel 80386' ;;
    x86_64) want='PE32+ executable (GUI) x86-64' ;;
    *)      echo "unknown architecture '$arch'"; exit 1 ;;
esac
file "$client" | grep -qF "$want" || { echo "not a $want executable: $(file -b "$client")"; exit 1; }
"$run" "$client" & pid=$!
"$run" "$driver" wait "Zelvor网络" 30000 || { kill $pid; exit 1; }
"$run" "$driver" close "Zelvor网络" || { kill $pid; exit 1; }
wait $pid; rc=$?
echo "client exit code $rc"
[ $rc -eq 0 ]
