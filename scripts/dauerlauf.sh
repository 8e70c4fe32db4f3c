#!/usr/bin/env bash
# Plays the real game for a while in a private Xvfb: a key starts it, and a click on
# the "Neues Spiel" box starts every next round. After each round it prints the
# process's resident memory and thread count, so that any growth shows.
# Usage: scripts/dauerlauf.sh [minutes, default 30] [program, default build/release/zecke/zecke]
set -euo pipefail
cd "$(dirname "$0")/.."
minuten=${1:-30}
programm=${2:-build/release/zecke/zecke}

ausgabe=$(mktemp)
spiel=""
aufraeumen() {
    [ -n "$spiel" ] && kill "$spiel" 2>/dev/null || true
    rm -f "$ausgabe"
}
source scripts/privates-x.sh

"$programm" >"$ausgabe" 2>&1 &
spiel=$!
fenster=""
for _ in $(seq 100); do
    fenster=$(xdotool search --name '^Kreidetafel$' 2>/dev/null | head -1) && [ -n "$fenster" ] && break
    sleep 0.1
done
[ -n "$fenster" ] || { echo "no window" >&2; exit 1; }

wert() { awk -v k="$1:" '$1 == k { print $2 }' /proc/$spiel/status; }
runden() { grep -c '^Zecken: ' "$ausgabe" || true; }

sleep 2
xdotool key --window "$fenster" a
ende=$((SECONDS + minuten * 60))
echo "round rss_kb threads"
while [ $SECONDS -lt $ende ]; do
    # A round lasts 20 s of the board's clock; click the box once it is there.
    n=$(runden)
    sleep 21
    echo "$n $(wert VmRSS) $(wert Threads)"
    xdotool mousemove --window "$fenster" 335 25 click 1
    for _ in $(seq 50); do
        [ "$(runden)" -gt "$n" ] && break
        sleep 0.1
    done
done
echo "rounds played: $(runden)"
