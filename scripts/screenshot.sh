#!/usr/bin/env bash
# Plays a few moves of zecke and of each example in a private X server and saves
# the windows as docs/zecke.png and docs/beispiele/<example>.png.
set -euo pipefail
cd "$(dirname "$0")/.."
# The screenshot tools: xwd reads the window, ImageMagick writes the PNG.
scripts/setup.sh xvfb xdotool x11-apps x11-utils imagemagick

cmake --preset play >/dev/null
# The examples, as the configured build lists them.
mapfile -t beispiele <build/play/beispiele.txt
[ ${#beispiele[@]} -gt 0 ] || { echo "no examples listed in build/play/beispiele.txt" >&2; exit 1; }
cmake --build --preset play -j "$(nproc)" --target zecke "${beispiele[@]/#/beispiel_}"

programm=""
aufraeumen() {
    [ -n "$programm" ] && kill "$programm" 2>/dev/null || true
}
source scripts/privates-x.sh

# Starts a program, lets `spiele` drive its window ($fenster), saves the window.
aufnahme() {
    local pfad=$1 bild=$2 spiele=$3
    "$pfad" >/dev/null &
    programm=$!
    fenster=$(timeout 20 xdotool search --sync --name '^Kreidetafel$' | head -n 1)
    xdotool windowfocus --sync "$fenster"
    sleep 0.5
    "$spiele"
    mkdir -p "$(dirname "$bild")"
    xwd -silent -id "$fenster" | convert xwd:- "$bild"
    kill "$programm"
    wait "$programm" 2>/dev/null || true
    programm=""
    echo "Wrote $bild"
}

ziehe() {
    xdotool mousemove --window "$fenster" "$1" "$2" mousedown 1
    xdotool mousemove --window "$fenster" $(($1 + 1)) "$2"
    xdotool mousemove --window "$fenster" "$3" "$4" mouseup 1
}

# The first key starts the game; let some pieces climb, then move and drop stones.
spiele_zecke() {
    xdotool key space
    sleep 4
    xdotool key Left Left
    xdotool key Down
    sleep 1.5
    xdotool key Right Right Right
    xdotool key Down
    sleep 0.15
}
spiele_vorlage() { :; }
spiele_figuren() { xdotool key H a l l o && sleep 0.3; }
spiele_tasten() { xdotool key Right Right Right Down Down && sleep 0.3; }
spiele_ziehen() { ziehe 80 85 180 185 && ziehe 280 85 280 185 && sleep 0.3; }
spiele_animation() { sleep 0.8; }
spiele_treffer() { sleep 0.5; }

aufnahme build/play/zecke/zecke docs/zecke.png spiele_zecke
for beispiel in "${beispiele[@]}"; do
    aufnahme "build/play/examples/beispiel_$beispiel" "docs/beispiele/$beispiel.png" \
        "spiele_$beispiel"
done
