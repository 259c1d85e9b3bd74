# Sourced: makes sure DISPLAY names a running X server, starting a private Xvfb if needed.
# ZELVOR_XVFB_PID is set when this script started one (stop it with zelvor_stop_xvfb).
zelvor_start_xvfb() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    local n
    for n in $(seq 91 120); do
        [ -e /tmp/.X$n-lock ] && continue
        Xvfb :$n -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
        ZELVOR_XVFB_PID=$!
        export DISPLAY=:$n
        for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
        kill $ZELVOR_XVFB_PID 2>/dev/null
    done
    echo "could not start Xvfb" >&2; return 1
}
zelvor_stop_xvfb() {
    [ -n "${ZELVOR_XVFB_PID:-}" ] && kill "$ZELVOR_XVFB_PID" 2>/dev/null
    ZELVOR_XVFB_PID=
}
