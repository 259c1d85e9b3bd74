#!/usr/bin/env bash
# The installer and the zip of a Windows build, read from their files (no Wine needed, so it
# also covers the 32-bit installer where 32-bit programs cannot run): check_packages.sh
# BUILD_DIR. The installer is an NSIS installer for the build's architecture whose version
# resource carries the project's version and which holds exactly the build's zelvor.exe and
# the README; the zip holds the same two files in one folder named after the version.
set -u
build=$1
ok=1
fail() { echo "check_packages: $*"; ok=0; }
names=$(sed -nE 's/^set\(CPACK_ZELVOR_(SETUP|ZIP)_NAME "(.*)"\)$/\2/p' "$build/CPackConfig.cmake")
version=$(sed -nE 's/^set\(CPACK_PACKAGE_VERSION "(.*)"\)$/\1/p' "$build/CPackConfig.cmake")
set -- $names
[ $# = 2 ] && [ -n "$version" ] || { echo "check_packages: no package names in $build/CPackConfig.cmake"; exit 1; }
setup="$build/$1.exe" zip="$build/$2.zip" exe="$build/app/zelvor.exe"
for f in "$setup" "$zip" "$exe"; do
    [ -f "$f" ] || { echo "check_packages: $f is missing"; exit 1; }
done
case "$1" in *-$version-*) ;; *) fail "the installer's name $1 lacks the version $version" ;; esac
case "$2" in *-$version-*) ;; *) fail "the zip's name $2 lacks the version $version" ;; esac

7zz l "$setup" 2>/dev/null | grep -qx 'Type = Nsis' || fail "$setup is not an NSIS installer"
what=$(file -b "$setup")
want_pe=$(file -b "$exe" | cut -d' ' -f1-4)  # "PE32 executable (GUI) Intel" or "PE32+ ..."
case "$what" in "$want_pe"*) ;; *) fail "the installer is not for the program's architecture: $what" ;; esac
shown=$(strings -el "$setup" | grep -A1 -x ProductVersion | sed -n 2p)
[ "$shown" = "$version" ] || fail "the installer's version resource says '$shown', not $version"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
7zz x -y -o"$scratch/setup" "$setup" >/dev/null || fail "7zz cannot read $setup"
held=$(cd "$scratch/setup" 2>/dev/null && find . -type f ! -path './$PLUGINSDIR/*' | sort | tr '\n' ' ')
[ "$held" = "./README.md ./uninstall.exe ./zelvor.exe " ] || fail "the installer holds $held"
cmp -s "$scratch/setup/zelvor.exe" "$exe" || fail "the installer's zelvor.exe is not the build's"

unzip -q "$zip" -d "$scratch/zip" || fail "unzip cannot read $zip"
held=$(cd "$scratch/zip" && find . -type f | sort | tr '\n' ' ')
[ "$held" = "./$2/README.md ./$2/zelvor.exe " ] || fail "the zip holds $held"
cmp -s "$scratch/zip/$2/zelvor.exe" "$exe" || fail "the zip's zelvor.exe is not the build's"

[ $ok = 1 ] && echo "check_packages: $1.exe and $2.zip carry version $version and the build's zelvor.exe"
[ $ok = 1 ]
