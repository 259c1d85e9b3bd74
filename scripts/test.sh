#!/usr/bin/env bash
# Installs what is missing, builds both configurations and runs every test: the native tests,
# then the Windows tests under Wine on a private Xvfb. Ends with one summary line.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
bash "$here/setup.sh" || exit 1
bash "$here/build.sh" || exit 1

zelvor_start_xvfb || exit 1
trap 'wineserver -k 2>/dev/null; zelvor_stop_xvfb' EXIT
wineserver -p 60 2>/dev/null   # keep one wineserver for the whole run

passed=0; failed=0
run_ctest() {  # $1 name, $2 build dir
    local log; log=$(mktemp)
    echo "== $1 tests"
    ctest --test-dir "$2" --output-on-failure --timeout 600 2>&1 | tee "$log"
    local p f
    p=$(sed -nE 's/.* ([0-9]+) tests failed out of ([0-9]+)/\2 \1/p' "$log" | tail -1)
    if [ -n "$p" ]; then
        set -- $p
        passed=$((passed + $1 - $2)); failed=$((failed + $2))
    else
        failed=$((failed + 1))
    fi
    rm -f "$log"
}
run_ctest native "$ZELVOR_BUILD/native"
run_ctest windows "$ZELVOR_BUILD/windows"
echo
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
