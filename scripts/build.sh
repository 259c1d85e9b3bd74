#!/usr/bin/env bash
# Builds the native configuration (core, service, native tests, benchmarks) in build/native
# and the Windows client with its Wine tests: the 32-bit product in build/windows and the
# 64-bit build in build/windows-x86_64, each with its installer and its portable zip
# (cmake/zelvor-package.cmake). With arguments (i686, x86_64) only those Windows builds are
# made.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
jobs=$(nproc)
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)
cmake -S "$ZELVOR_ROOT" -B "$ZELVOR_BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ZELVOR_BUILD/native" -j "$jobs"
for a in "${archs[@]}"; do
    dir=$(zelvor_windows_build "$a")
    cmake -S "$ZELVOR_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
          -DCMAKE_TOOLCHAIN_FILE="$ZELVOR_ROOT/cmake/mingw-$a.cmake" \
          -DZELVOR_NATIVE_BUILD="$ZELVOR_BUILD/native" >/dev/null
    cmake --build "$dir" -j "$jobs"
    # The installer and the zip, beside the build.
    log=$(mktemp)
    if ! (cd "$dir" && cpack) >"$log" 2>&1; then
        cat "$log" >&2; rm -f "$log"; exit 1
    fi
    sed -nE 's/^CPack: - package: (.*) generated\.$/build: \1/p' "$log"
    rm -f "$log"
done
