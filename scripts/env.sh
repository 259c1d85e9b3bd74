# Shared settings of the project's scripts. Sourced, not run.
export WINEPREFIX="${ZELVOR_WINEPREFIX:-$HOME/.cache/zelvor/wine32}"
export WINEARCH=win32
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
ZELVOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ZELVOR_ROOT
export ZELVOR_BUILD="${ZELVOR_BUILD:-$ZELVOR_ROOT/build}"
