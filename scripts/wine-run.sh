#!/usr/bin/env bash
# Runs a Windows program of a build under Wine, in the project's prefix for the program's
# architecture (read from its PE header), on the display given by DISPLAY (the test script
# starts an Xvfb when there is none).
#
# Wine may start its background processes (services, explorer) from this call; they would
# inherit our stdout and keep a caller such as CTest waiting for the pipe to close long after
# the program ended. So the program writes to a file that we pass on when it ends.
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
arch=$(zelvor_exe_arch "$1") || { echo "wine-run: $1 is not an i686 or x86_64 Windows program" >&2; exit 126; }
zelvor_use_arch "$arch"
export LC_ALL="${ZELVOR_LOCALE:-zh_CN.UTF-8}"
out=$(mktemp); err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
trap 'kill $pid 2>/dev/null' TERM INT
wine "$@" </dev/null >"$out" 2>"$err" & pid=$!
wait $pid; rc=$?
cat "$out"; cat "$err" >&2
exit $rc
