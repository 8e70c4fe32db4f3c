#!/usr/bin/env bash
# The game's calibration on the desktop and in the page, side by side: N desktop starts in
# a private X server and N page loads in headless Chromium (a fresh browser, then a
# reload), taken in turns, N = 10 unless given. Reports min, median and max of "Zeit:"
# (microseconds) for each, the spread max/min, the pause between frames it gives
# (Zeit / 29, whole milliseconds, at least 1: 0 becomes 20), and the page's median over
# the desktop's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb x11-utils
laeufe=${1:-10}

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zecke >/dev/null
bash scripts/web.sh >/dev/null

ausgabe=$(mktemp)
game=""
aufraeumen() {
    [ -n "$game" ] && kill "$game" 2>/dev/null || true
    rm -f "$ausgabe"
}
source scripts/privates-x.sh

desktop_zeit() {
    : >"$ausgabe"
    build/release/zecke/zecke >"$ausgabe" 2>/dev/null &
    game=$!
    for _ in $(seq 600); do
        grep -q '^Zeit:' "$ausgabe" && break
        sleep 0.05
    done
    awk '/^Zeit:/ { print $NF; exit }' "$ausgabe"
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
    game=""
}

python=/usr/bin/python3
[ -x "$python" ] || python=python3
desktop=()
seite=()
while [ "${#desktop[@]}" -lt "$laeufe" ] || [ "${#seite[@]}" -lt "$laeufe" ]; do
    for _ in 1 2; do
        [ "${#desktop[@]}" -lt "$laeufe" ] && desktop+=("$(desktop_zeit)")
    done
    if [ "${#seite[@]}" -lt "$laeufe" ]; then
        n=$((laeufe - ${#seite[@]} < 2 ? 1 : 2))
        neu=$(PYTHONPATH="$PWD/tests/web" "$python" bench/web/tempo.py "$n")  # a failure ends the script
        mapfile -t -O "${#seite[@]}" seite <<<"$neu"
    fi
done

echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
median() { printf '%s\n' "$@" | sort -n | awk '{ z[NR] = $1 } END { print z[int((NR + 1) / 2)] }'; }
bericht() {  # <name> <what was counted> <times...>
    local name=$1 was=$2
    shift 2
    printf '%s\n' "$@" | sort -n | awk -v name="$name" -v was="$was" '
        { z[NR] = $1 }
        function pause(us) { p = int(int(us) / 29); return p == 0 ? 20 : p }
        END {
            m = z[int((NR + 1) / 2)]
            printf "%-8s Zeit: min %d  median %d  max %d us (%d %s), spread max/min %.2f\n",
                   name, z[1], m, z[NR], NR, was, z[NR] / z[1]
            printf "%-8s pause: min %d  median %d  max %d ms\n", "", pause(z[1]), pause(m),
                   pause(z[NR])
        }'
}
for z in "${desktop[@]}" "${seite[@]}"; do
    [[ "$z" =~ ^[0-9]+$ && "$z" -gt 0 ]] || { echo "a start printed no Zeit: line" >&2; exit 1; }
done
bericht desktop starts "${desktop[@]}"
bericht page loads "${seite[@]}"
awk -v s="$(median "${seite[@]}")" -v d="$(median "${desktop[@]}")" \
    'BEGIN { printf "page median / desktop median: %.2f\n", s / d }'
