#!/usr/bin/env bash
# Installs everything the build, the demo and the tests need on a Debian machine (as root),
# and prepares the Wine prefix the tests use. Idempotent; quick when all is in place.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/env.sh"

need_apt=0
pkgs=(cmake ninja-build g++ g++-mingw-w64-i686 googletest libgtest-dev libbenchmark-dev
      libsqlite3-dev sqlite3 wine wine32:i386 xvfb xauth x11-apps x11-utils xdotool
      fonts-wqy-zenhei locales imagemagick procps python3)
if ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
    need_apt=1
fi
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
for t in gcc g++; do
    if [ -x /usr/bin/i686-w64-mingw32-$t-posix ]; then :; else
        echo "setup: i686-w64-mingw32-$t-posix missing" >&2; exit 1
    fi
done

# Wine prefix for the tests, outside the repository, reused when present.
if [ ! -f "$WINEPREFIX/.zelvor-ready" ]; then
    echo "setup: creating Wine prefix $WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    LC_ALL=zh_CN.UTF-8 WINEARCH=win32 wineboot -i >/dev/null 2>&1 || true
    reg=$(mktemp --suffix=.reg)
    # regedit wants UTF-16 for non-ASCII value names.
    printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"宋体"="WenQuanYi Zen Hei"\r\n"SimSun"="WenQuanYi Zen Hei"\r\n"NSimSun"="WenQuanYi Zen Hei"\r\n' \
        | iconv -f UTF-8 -t UTF-16 > "$reg"
    LC_ALL=zh_CN.UTF-8 wine regedit "$reg" >/dev/null 2>&1
    rm -f "$reg"
    wineserver -w
    touch "$WINEPREFIX/.zelvor-ready"
fi
echo "setup: ready (Wine prefix $WINEPREFIX)"
