#!/usr/bin/env bash
# Starts zecke 10 times (or $1 times) in a private X server and reports the
# calibration: min, median and max of "Zeit:" (microseconds) and the pause between
# frames it gives (Zeit / 29, whole milliseconds, at least 1: 0 becomes 20).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb x11-utils
laeufe=${1:-10}

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zecke >/dev/null

ausgabe=$(mktemp)
game=""
aufraeumen() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    rm -f "$ausgabe"
}
source scripts/privates-x.sh

zeiten=()
for _ in $(seq "$laeufe"); do
    : >"$ausgabe"
    build/release/zecke/zecke >"$ausgabe" 2>/dev/null &
    game=$!
    for _ in $(seq 200); do
        grep -q '^Zeit:' "$ausgabe" && break
        sleep 0.05
    done
    zeiten+=("$(awk '/^Zeit:/ { print $NF; exit }' "$ausgabe")")
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=""
done

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%s\n' "${zeiten[@]}" | sort -n | awk '
    { z[NR] = $1 }
    function pause(us) { p = int(int(us) / 29); return p == 0 ? 20 : p }
    END {
        if (NR == 0) { print "no Zeit: line"; exit 1 }
        m = z[int((NR + 1) / 2)]
        printf "Zeit:  min %d  median %d  max %d us (%d starts)\n", z[1], m, z[NR], NR
        printf "pause: min %d  median %d  max %d ms; spread max/min %.2f\n",
               pause(z[1]), pause(m), pause(z[NR]), pause(z[NR]) / pause(z[1])
    }'
