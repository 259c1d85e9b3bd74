#!/usr/bin/env bash
# The 32-bit product as it ships, read from its file (no Wine needed): a PE32 GUI program for
# i386, linked statically (it imports only DLLs every Windows has), carrying the application
# icon (group icon 129), a version resource and an application manifest (resource 1 of type
# 24) that asks to run as the invoker.
set -u
exe=$1
ok=1
fail() { echo "check_product: $*"; ok=0; }
[ -f "$exe" ] || { echo "check_product: $exe is missing"; exit 1; }

file -b "$exe" | grep -qF 'PE32 executable (GUI) Intel 80386' \
    || fail "not a PE32 GUI i386 executable: $(file -b "$exe")"

dump=$(i686-w64-mingw32-objdump -p "$exe") || { echo "check_product: objdump failed"; exit 1; }
system_dlls='^(kernel32|user32|gdi32|comctl32|ole32|shell32|ws2_32|msvcrt|advapi32|gdiplus|msimg32|oleaut32|uxtheme|imm32)\.dll$'
dlls=$(sed -nE 's/^\s*DLL Name: (.*)$/\1/p' <<<"$dump" | tr 'A-Z' 'a-z')
[ -n "$dlls" ] || fail "no imports found"
for d in $dlls; do
    grep -qE "$system_dlls" <<<"$d" || fail "imports $d, which is not a system DLL"
done

# Resource types are the top entries of the resource directory; their names the next level.
resources=$(awk '/The .rsrc Resource Directory section/ { on = 1; next }
    on && /^[0-9a-f]+   Entry: ID:/ { type = $4 }
    on && /^[0-9a-f]+     Entry: ID:/ { sub(",", "", $4); print type, $4 }' <<<"$dump")
grep -qE '^0x00000e, 0x000081$' <<<"$resources" || fail "no group icon 129"
grep -qE '^0x000010, ' <<<"$resources" || fail "no version resource"
grep -qE '^0x000018, 0x000001$' <<<"$resources" || fail "no application manifest"
# The manifest is stored as its text.
LC_ALL=C grep -aqE '<requestedExecutionLevel level="asInvoker"' "$exe" \
    || fail "the manifest does not ask to run as the invoker"

if [ $ok = 1 ]; then
    echo "check_product: $exe is a static PE32 GUI program with icon 129, a version resource and an asInvoker manifest"
    echo "check_product: imports $(echo $dlls)"
fi
[ $ok = 1 ]
