#!/usr/bin/env bash
# The Windows client starts under Wine, shows its window and ends cleanly when it is closed.
set -u
client=$1 driver=$2
here=$(cd "$(dirname "$0")" && pwd)
run="$here/../../scripts/wine-run.sh"
file "$client" | grep -q 'PE32 executable (GUI) Intel 80386' || { echo "not a PE32 GUI i386 executable"; exit 1; }
"$run" "$client" & pid=$!
"$run" "$driver" wait "Zelvor网络" 30000 || { kill $pid; exit 1; }
"$run" "$driver" close "Zelvor网络" || { kill $pid; exit 1; }
wait $pid; rc=$?
echo "client exit code $rc"
[ $rc -eq 0 ]
