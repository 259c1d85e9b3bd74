#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test: the native tests,
# a check of the 32-bit product's file, a second build of the Windows product in another
# folder that must give the same bytes, then the Windows tests under Wine on a private Xvfb,
# for each Windows build this machine runs (ZELVOR_WINDOWS_ARCH, see env.sh). Ends with one
# summary line.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
. "$here/xvfb.sh"
archs=$(zelvor_windows_archs) || exit 1
if [ "$ZELVOR_WINDOWS_ARCH" != auto ]; then
    why="ZELVOR_WINDOWS_ARCH=$ZELVOR_WINDOWS_ARCH"
elif zelvor_runs_32bit; then
    why="this machine executes 32-bit code"
else
    why="this machine cannot execute 32-bit code"
fi
echo "test: Windows builds tested under Wine: $archs ($why)"

bash "$here/setup.sh" || exit 1
# The 32-bit product is always built, and its file checked, even where it cannot run.
build_archs=$(echo "i686 $archs" | tr ' ' '\n' | awk 'NF && !seen[$0]++' | tr '\n' ' ')
bash "$here/build.sh" $build_archs || exit 1
bash "$here/build-checks.sh" || exit 1

zelvor_start_xvfb || exit 1
stop_wine() { for a in $archs; do (zelvor_use_arch "$a"; wineserver -k 2>/dev/null); done; }
trap 'stop_wine; zelvor_stop_xvfb' EXIT

passed=0; failed=0
run_ctest() {  # $1 name, $2 build dir, then more ctest options
    local log; log=$(mktemp)
    echo "== $1 tests"
    # Every test states its own limit; this one only catches a test that forgot to.
    ctest --test-dir "$2" --output-on-failure --timeout 60 "${@:3}" 2>&1 | tee "$log"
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
# Again under the sanitizers, each stopping a test at its first finding.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_ctest "native (AddressSanitizer, UndefinedBehaviorSanitizer)" "$ZELVOR_BUILD/native-asan"
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    run_ctest "connection (ThreadSanitizer)" "$ZELVOR_BUILD/native-tsan" \
    -R "^($(tr ' ' '|' <<<"$ZELVOR_TSAN_TESTS"))\$"
run_ctest "fuzz corpus" "$ZELVOR_BUILD/fuzz"

echo "== the 32-bit product's file"
if bash "$ZELVOR_ROOT/tests/smoke/check_product.sh" "$(zelvor_windows_build i686)/app/zelvor.exe"; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi
echo "== the 32-bit product's installer and zip"
if bash "$ZELVOR_ROOT/tests/smoke/check_packages.sh" "$(zelvor_windows_build i686)"; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi

# Built again from a copy of the sources in another folder: the same bytes for both builds'
# zelvor.exe, installer and zip.
echo "== the Windows builds reproduced in another folder"
if bash "$here/check-reproducible.sh" $build_archs; then
    passed=$((passed + 1))
else
    failed=$((failed + 1))
fi

for a in $archs; do
    # One wineserver per prefix for the whole run, and one desktop: an idle program stays on
    # it, so that Wine does not close the desktop between two tests and hand it over while
    # the next test's programs start (see `uidriver hold`).
    (zelvor_use_arch "$a"; wineserver -p 60 2>/dev/null)
    build=$(zelvor_windows_build "$a")
    bash "$here/wine-run.sh" "$build/tools/uidriver.exe" hold 10800000 & keeper=$!
    run_ctest "windows $a" "$build"
    kill "$keeper" 2>/dev/null; wait "$keeper" 2>/dev/null
done
echo
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
