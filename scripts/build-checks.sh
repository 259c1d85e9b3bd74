#!/usr/bin/env bash
# Builds the checking configurations beside the native one (scripts/test.sh runs their tests):
#   build/native-asan  the native tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   build/native-tsan  the connection tests under ThreadSanitizer
#   build/fuzz         the libFuzzer targets (clang), whose tests replay fuzz/corpus
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
jobs=$(nproc)

# $1 folder, $2 sanitizers, then the targets to build (all when none).
sanitized_build() {
    local dir=$1 sanitizers=$2; shift 2
    # GCC warns of uninitialised reads inside the standard library that only its sanitizer
    # instrumentation makes it see.
    local flags="-O1 -g -fno-omit-frame-pointer -fsanitize=$sanitizers -fno-sanitize-recover=all"
    flags+=" -Wno-maybe-uninitialized"
    cmake -S "$ZELVOR_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=None \
          -DZELVOR_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="$flags" \
          -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" >/dev/null
    cmake --build "$dir" -j "$jobs" ${1:+--target "$@"}
}
sanitized_build "$ZELVOR_BUILD/native-asan" address,undefined
sanitized_build "$ZELVOR_BUILD/native-tsan" thread $ZELVOR_TSAN_TESTS

CC=clang CXX=clang++ cmake -S "$ZELVOR_ROOT/fuzz" -B "$ZELVOR_BUILD/fuzz" -G Ninja >/dev/null
cmake --build "$ZELVOR_BUILD/fuzz" -j "$jobs"
