#!/usr/bin/env bash
# Installs everything the build, the demo and the tests need on a Debian machine (as root),
# and prepares the Wine prefixes the tests use. Idempotent; quick when all is in place.
#
# Both Windows builds are always compiled; 64-bit Wine and its prefix are set up everywhere,
# 32-bit Wine and its prefix only where this machine executes 32-bit code (see env.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"
archs=$(zelvor_windows_archs)

pkgs=(cmake ninja-build g++ g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
      binutils-mingw-w64-i686 googletest libgtest-dev libbenchmark-dev libsqlite3-dev sqlite3
      libsodium-dev libssl-dev clang libclang-rt-14-dev llvm
      wine wine64 xvfb xauth x11-apps x11-utils xdotool fonts-wqy-zenhei fonts-arphic-gbsn00lp locales imagemagick
      procps python3 file
      nsis 7zip unzip)  # the installer (makensis), and reading it and the zip in the tests
need_apt=0
case " $archs " in
    *" i686 "*)
        pkgs+=(wine32:i386)
        if ! dpkg --print-foreign-architectures | grep -qx i386; then
            dpkg --add-architecture i386
            need_apt=1
        fi ;;
esac
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ] || [ $need_apt = 1 ]; then
    echo "setup: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Locales: zh_CN (ANSI code page 936 under Wine) and en_US (code page 1252).
if ! locale -a 2>/dev/null | grep -qi '^zh_CN.utf8$' || ! locale -a 2>/dev/null | grep -qi '^en_US.utf8$'; then
    sed -i -E 's/^# *(zh_CN.UTF-8 UTF-8)/\1/; s/^# *(en_US.UTF-8 UTF-8)/\1/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
    grep -q '^en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' >> /etc/locale.gen
    locale-gen >/dev/null
fi

# The mingw posix-threads variant is the one whose std::thread works.
for c in i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix; do
    [ -x "/usr/bin/$c" ] || { echo "setup: $c missing" >&2; exit 1; }
done

# One Wine prefix per architecture, outside the repository, reused when present.
# Fonts: Wine has no 宋体. "AR PL SungtiL GB" (文鼎ＰＬ简报宋) answers for it: a Song face whose
# line is as high as 宋体's (12 pixels at a 12-pixel em), so text fits the boxes laid out for
# 宋体. Two things keep it from standing in fully, and the prefix mends both:
# - Its header claims the GB2312 code page only, where 宋体 claims Latin-1 too. GDI+ asks for
#   its fonts with ANSI_CHARSET, and Wine then passes over a face without Latin-1 and takes
#   another. The prefix gets a copy whose header claims Latin-1 as well (its glyphs are
#   untouched; its revision is one higher, so Wine prefers it to the system's copy).
# - It covers GB2312 only: a font link sends the rest of GBK (a nickname may use any of it)
#   to WenQuanYi Zen Hei. Wine keys links on the family's name in the user's language.
# WenQuanYi Zen Hei also answers for 黑体 (the message box caption).
# Unmanaged windows (no window manager on Xvfb) hide in milliseconds and maximise to the
# work area.
# The marker names the prefix settings it carries: older prefixes are made anew.
song_file=/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf
song_face="AR PL SungtiL GB"
song_face_zh="文鼎ＰＬ简报宋"
wide_face="WenQuanYi Zen Hei"
wide_file="wqy-zenhei.ttc"
prefix_mark=.zelvor-ready-v4

# A copy of a TrueType font whose OS/2 header also claims code page 1252 (Latin-1), with its
# revision one higher and its checksums made anew.
latin1_font_copy() {
    python3 - "$1" "$2" <<'PY'
import struct, sys
font = bytearray(open(sys.argv[1], 'rb').read())
def checksum(data):
    data = bytes(data) + b'\0' * (-len(data) % 4)
    return sum(struct.unpack('>%dI' % (len(data) // 4), data)) & 0xFFFFFFFF
tables = {}
for i in range(struct.unpack('>H', font[4:6])[0]):
    record = 12 + 16 * i
    tag, _, offset, length = struct.unpack('>4sIII', font[record:record + 16])
    tables[tag] = (record, offset, length)
_, os2, _ = tables[b'OS/2']
struct.pack_into('>I', font, os2 + 78, struct.unpack('>I', font[os2 + 78:os2 + 82])[0] | 1)
_, head, _ = tables[b'head']
struct.pack_into('>I', font, head + 4, struct.unpack('>I', font[head + 4:head + 8])[0] + 1)
struct.pack_into('>I', font, head + 8, 0)
for tag in (b'OS/2', b'head'):
    record, offset, length = tables[tag]
    struct.pack_into('>I', font, record + 4, checksum(font[offset:offset + length]))
struct.pack_into('>I', font, head + 8, (0xB1B0AFBA - checksum(font)) & 0xFFFFFFFF)
open(sys.argv[2], 'wb').write(font)
PY
}
# A REG_MULTI_SZ value in a .reg file: hex(7): then the UTF-16LE bytes of the strings, each
# ended by a NUL, and one more NUL.
reg_multi_sz() {
    { printf '%s\0' "$@"; printf '\0'; } | iconv -f UTF-8 -t UTF-16LE \
        | od -An -v -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//; s/ /,/g; s/^/hex(7):/'
}
make_prefix() {
    zelvor_use_arch "$1"
    [ -f "$WINEPREFIX/$prefix_mark" ] && return 0
    echo "setup: creating Wine prefix $WINEPREFIX ($WINEARCH)"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    LC_ALL=zh_CN.UTF-8 wine wineboot -i >/dev/null 2>&1 || true
    latin1_font_copy "$song_file" "$WINEPREFIX/drive_c/windows/Fonts/$(basename "$song_file")"
    local reg link; reg=$(mktemp --suffix=.reg)
    link=$(reg_multi_sz "$wide_file,$wide_face")
    # regedit wants UTF-16 for non-ASCII value names.
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        "\"宋体\"=\"$song_face\"" "\"SimSun\"=\"$song_face\"" "\"NSimSun\"=\"$song_face\"" \
        "\"黑体\"=\"$wide_face\"" "\"SimHei\"=\"$wide_face\"" '' \
        '[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink]' \
        "\"$song_face\"=$link" "\"$song_face_zh\"=$link" '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
        | iconv -f UTF-8 -t UTF-16 > "$reg"
    LC_ALL=zh_CN.UTF-8 wine regedit "$reg" >/dev/null 2>&1
    rm -f "$reg"
    wineserver -w
    # A prefix that cannot run Windows programs must not be marked ready.
    LC_ALL=zh_CN.UTF-8 wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun 2>/dev/null \
        | grep -q "$song_face" || { echo "setup: Wine prefix $WINEPREFIX is not usable" >&2; exit 1; }
    LC_ALL=zh_CN.UTF-8 wine reg query 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v "$song_face" 2>/dev/null | grep -q "$wide_file" \
        || { echo "setup: Wine prefix $WINEPREFIX has no font link" >&2; exit 1; }
    wineserver -w
    touch "$WINEPREFIX/$prefix_mark"
}
for a in $archs; do make_prefix "$a"; done
echo "setup: ready (Windows builds run here: $archs)"
