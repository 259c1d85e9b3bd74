# Shared settings of the project's scripts. Sourced, not run.
#
# The client is built for 32-bit Windows (i686, the product) and for 64-bit Windows (x86_64).
# ZELVOR_WINDOWS_ARCH chooses which Windows builds are run under Wine: i686, x86_64, or auto
# (the default: both where this machine executes 32-bit code, the 64-bit one elsewhere).
ZELVOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ZELVOR_ROOT
export ZELVOR_BUILD="${ZELVOR_BUILD:-$ZELVOR_ROOT/build}"
export ZELVOR_WINDOWS_ARCH="${ZELVOR_WINDOWS_ARCH:-auto}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
# `wine` and `wineserver` here are the ones that match WINEARCH (see scripts/wine-bin).
case ":$PATH:" in
    *":$ZELVOR_ROOT/scripts/wine-bin:"*) ;;
    *) export PATH="$ZELVOR_ROOT/scripts/wine-bin:$PATH" ;;
esac

# Whether the kernel executes 32-bit x86 programs: a 93-byte static i386 ELF that only calls
# exit(0). Some kernels are built without 32-bit emulation; there it fails with
# "Exec format error" whatever packages are installed.
zelvor_runs_32bit() {
    local probe rc
    probe=$(mktemp "${TMPDIR:-/tmp}/zelvor-elf32.XXXXXX") || return 1
    printf '\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00\x01\x00\x00\x00\x54\x80\x04\x08\x34\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x34\x00\x20\x00\x01\x00\x00\x00\x00\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x00\x80\x04\x08\x00\x80\x04\x08\x5d\x00\x00\x00\x5d\x00\x00\x00\x05\x00\x00\x00\x00\x10\x00\x00\xb8\x01\x00\x00\x00\x31\xdb\xcd\x80' >"$probe"
    chmod +x "$probe"
    "$probe" 2>/dev/null; rc=$?
    rm -f "$probe"
    [ $rc -eq 0 ]
}

# The Windows builds to run here, the product first; fails on a choice the machine cannot run.
zelvor_windows_archs() {
    case "$ZELVOR_WINDOWS_ARCH" in
        auto)   if zelvor_runs_32bit; then echo "i686 x86_64"; else echo "x86_64"; fi ;;
        i686)   if zelvor_runs_32bit; then echo i686; else
                    echo "ZELVOR_WINDOWS_ARCH=i686, but this machine cannot execute 32-bit code" >&2
                    return 1
                fi ;;
        x86_64) echo x86_64 ;;
        *)      echo "ZELVOR_WINDOWS_ARCH must be i686, x86_64 or auto (not '$ZELVOR_WINDOWS_ARCH')" >&2
                return 1 ;;
    esac
}

# Build folder and Wine prefix of one Windows build.
zelvor_windows_build() {
    case "$1" in i686) echo "$ZELVOR_BUILD/windows" ;; *) echo "$ZELVOR_BUILD/windows-$1" ;; esac
}
zelvor_use_arch() {
    case "$1" in
        i686)   export WINEARCH=win32 WINEPREFIX="${ZELVOR_WINEPREFIX32:-$HOME/.cache/zelvor/wine32}" ;;
        x86_64) export WINEARCH=win64 WINEPREFIX="${ZELVOR_WINEPREFIX64:-$HOME/.cache/zelvor/wine64}" ;;
        *)      echo "unknown Windows architecture '$1'" >&2; return 1 ;;
    esac
}

# The architecture of a Windows program, from the machine field of its PE header.
zelvor_exe_arch() {
    local pe machine
    pe=$(od -An -t u4 -j 60 -N 4 "$1" 2>/dev/null | tr -d ' ') || return 1
    [ -n "$pe" ] || return 1
    machine=$(od -An -t x2 -j $((pe + 4)) -N 2 "$1" 2>/dev/null | tr -d ' ')
    case "$machine" in 014c) echo i686 ;; 8664) echo x86_64 ;; *) return 1 ;; esac
}

# The native tests that run again under ThreadSanitizer: the connection's, and the service's
# loop with its password workers.
export ZELVOR_TSAN_TESTS="net_tests service_logic_tests service_tests"
