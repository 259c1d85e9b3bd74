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
      wine wine64 xvfb xauth x11-apps x11-utils xdotool fonts-wqy-zenhei locales imagemagick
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

# One Wine prefix per architecture, outside the repository, reused when present. A Chinese
# font stands in for 宋体 and for 黑体 (the message box caption); unmanaged windows (no window
# manager on Xvfb) hide in milliseconds and maximise to the work area.
# The marker names the prefix settings it carries: older prefixes (no Managed=N) are made anew.
make_prefix() {
    zelvor_use_arch "$1"
    [ -f "$WINEPREFIX/.zelvor-ready-v3" ] && return 0
    echo "setup: creating Wine prefix $WINEPREFIX ($WINEARCH)"
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    LC_ALL=zh_CN.UTF-8 wine wineboot -i >/dev/null 2>&1 || true
    local reg; reg=$(mktemp --suffix=.reg)
    # regedit wants UTF-16 for non-ASCII value names.
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
        '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]' \
        '"宋体"="WenQuanYi Zen Hei"' '"SimSun"="WenQuanYi Zen Hei"' '"NSimSun"="WenQuanYi Zen Hei"' \
        '"黑体"="WenQuanYi Zen Hei"' '"SimHei"="WenQuanYi Zen Hei"' '' \
        '[HKEY_CURRENT_USER\Software\Wine\X11 Driver]' '"Managed"="N"' '' \
        | iconv -f UTF-8 -t UTF-16 > "$reg"
    LC_ALL=zh_CN.UTF-8 wine regedit "$reg" >/dev/null 2>&1
    rm -f "$reg"
    wineserver -w
    # A prefix that cannot run Windows programs must not be marked ready.
    LC_ALL=zh_CN.UTF-8 wine reg query 'HKCU\Software\Wine\Fonts\Replacements' /v SimSun 2>/dev/null \
        | grep -q 'WenQuanYi' || { echo "setup: Wine prefix $WINEPREFIX is not usable" >&2; exit 1; }
    wineserver -w
    touch "$WINEPREFIX/.zelvor-ready-v3"
}
for a in $archs; do make_prefix "$a"; done
echo "setup: ready (Windows builds run here: $archs)"
