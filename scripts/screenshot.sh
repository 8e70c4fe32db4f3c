#!/usr/bin/env bash
# Plays a few moves of zecke in a private X server and saves the window as docs/zecke.png.
set -euo pipefail
cd "$(dirname "$0")/.."
# The screenshot tools: xwd reads the window, ImageMagick writes the PNG.
scripts/setup.sh xvfb xdotool x11-apps imagemagick

cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)" --target zecke

# A free display number.
n=90
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do
    n=$((n + 1))
done
Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$n"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    [ -e "/tmp/.X11-unix/X$n" ] && break
    sleep 0.1
done

build/play/zecke/zecke >/dev/null &
game=$!
window=$(timeout 20 xdotool search --sync --name '^Kreidetafel$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.5

# The first key starts the game; let some pieces climb, then move and drop stones.
xdotool key space
sleep 4
xdotool key Left Left
xdotool key Down
sleep 1.5
xdotool key Right Right Right
xdotool key Down
sleep 0.15

mkdir -p docs
xwd -silent -id "$window" | convert xwd:- docs/zecke.png
echo "Wrote docs/zecke.png"
