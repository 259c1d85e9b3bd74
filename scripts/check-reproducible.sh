#!/usr/bin/env bash
# Builds the Windows product a second time, from a copy of the sources in another folder into
# another build folder, and compares it byte for byte with the build in build/: zelvor.exe,
# the installer and the zip, for each architecture given (default: i686 x86_64). Run after
# scripts/build.sh. The second build compiles everything itself (no compiler cache, which
# could hand it objects made in the first folder) and is kept in build/repro/, so a later
# run only rebuilds what changed.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
archs=("$@")
[ ${#archs[@]} -gt 0 ] || archs=(i686 x86_64)
jobs=$(nproc)
repro="$ZELVOR_BUILD/repro"
src="$repro/src"
start=$SECONDS

# The sources as they are in the working tree (tracked and new files), their times kept.
mkdir -p "$src"
(cd "$ZELVOR_ROOT" && git ls-files -z --cached --others --exclude-standard) \
    | tar -C "$ZELVOR_ROOT" --null -T - -cf - | tar -C "$src" -xpf - || exit 1

ok=1
for a in "${archs[@]}"; do
    first=$(zelvor_windows_build "$a")
    second="$repro/$(basename "$first")"
    CCACHE_DISABLE=1 cmake -S "$src" -B "$second" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-$a.cmake" \
        -DZELVOR_BUILD_TESTS=OFF -DZELVOR_BUILD_BENCH=OFF >/dev/null || exit 1
    t=$SECONDS
    steps=$(CCACHE_DISABLE=1 cmake --build "$second" -j "$jobs" --target zelvor | tail -1) || exit 1
    case "$steps" in \[*) steps="${steps%%]*}"; steps="${steps#[} steps" ;; *) steps="nothing to do" ;; esac
    echo "reproducible: $a built again in $((SECONDS - t)) s ($steps)"
    (cd "$second" && cpack >/dev/null) || { echo "reproducible: cpack failed in $second"; exit 1; }
    names=$(sed -nE 's/^set\(CPACK_ZELVOR_(SETUP|ZIP)_NAME "(.*)"\)$/\2/p' "$second/CPackConfig.cmake")
    set -- $names
    [ $# = 2 ] || { echo "reproducible: no package names in $second/CPackConfig.cmake"; exit 1; }
    for f in app/zelvor.exe "$1.exe" "$2.zip"; do
        if cmp -s "$first/$f" "$second/$f"; then
            echo "reproducible: $a $f is the same in $first and $second"
        else
            echo "reproducible: $a $f differs between $first and $second:"
            cmp "$first/$f" "$second/$f" | head -1
            ok=0
        fi
    done
done
echo "reproducible: took $((SECONDS - start)) s"
[ $ok = 1 ]
