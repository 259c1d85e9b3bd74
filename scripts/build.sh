#!/usr/bin/env bash
# Builds both configurations: native (core, service, native tests, benchmarks) in
# build/native and the 32-bit Windows client with its Wine tests in build/windows.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
jobs=$(nproc)
cmake -S "$ZELVOR_ROOT" -B "$ZELVOR_BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$ZELVOR_BUILD/native" -j "$jobs"
cmake -S "$ZELVOR_ROOT" -B "$ZELVOR_BUILD/windows" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$ZELVOR_ROOT/cmake/mingw-i686.cmake" \
      -DZELVOR_NATIVE_BUILD="$ZELVOR_BUILD/native" >/dev/null
cmake --build "$ZELVOR_BUILD/windows" -j "$jobs"
