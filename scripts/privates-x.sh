# Sourced by the scripts that need a window: starts a private Xvfb on a free display
# and exports DISPLAY. At exit the caller's own `aufraeumen` runs first, where it
# has one, then the X server goes.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
    n=$((n + 1))
done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
beenden() {
    if declare -F aufraeumen >/dev/null; then
        aufraeumen
    fi
    kill "$xvfb" 2>/dev/null || true
}
trap beenden EXIT
export DISPLAY=":$n"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$n" ] && xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
