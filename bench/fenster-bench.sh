#!/usr/bin/env bash
# Window benchmarks in a private X server, each against its floor in the same run:
#   start-up: from exec to the window mapped, the example program against a minimal
#             Qt window (median of $1 starts, default 10);
#   idle:     CPU time, wake-ups and preemptions of all threads over 10 s of the
#             example with its clock running against a QLabel clock on a QTimer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh xvfb xdotool x11-utils
laeufe=${1:-10}

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kreidetafel_beispiel \
    kreidetafel_minimalfenster >/dev/null
beispiel=build/release/examples/kreidetafel_beispiel
minimal=build/release/bench/kreidetafel_minimalfenster

prog=""
aufraeumen() {
    [ -n "$prog" ] && kill "$prog" 2>/dev/null || true
}
source scripts/privates-x.sh

# Milliseconds from exec until a visible window with the title is mapped.
start_ms() {
    local titel=$1
    shift
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null 2>&1 &
    prog=$!
    timeout 20 xdotool search --sync --onlyvisible --name "^$titel\$" >/dev/null
    t1=$(date +%s%N)
    kill "$prog" 2>/dev/null || true
    wait "$prog" 2>/dev/null || true
    prog=""
    echo $(((t1 - t0) / 1000000))
}

median() { sort -n | awk '{ z[NR] = $1 } END { print z[int((NR + 1) / 2)] }'; }

a=()
b=()
for _ in $(seq "$laeufe"); do
    a+=("$(start_ms Kreidetafel "$beispiel")")
    b+=("$(start_ms Minimal "$minimal")")
done
ma=$(printf '%s\n' "${a[@]}" | median)
mb=$(printf '%s\n' "${b[@]}" | median)
echo "load: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v a="$ma" -v b="$mb" 'BEGIN { printf "start-up to mapped: %d ms vs minimal window %d ms: %.2fx\n", a, b, a / (b > 0 ? b : 1) }'

# CPU ticks (utime + stime), wake-ups (voluntary context switches: a thread slept and was
# woken) and preemptions (involuntary ones) of every thread over 10 s.
wechsel() {
    cat /proc/"$1"/task/*/status | awk '/^voluntary_ctxt/ { v += $2 } /^nonvoluntary_ctxt/ { n += $2 }
        END { print v, n }'
}
leerlauf() {
    "$@" >/dev/null 2>&1 &
    prog=$!
    sleep 3
    local c0 v0 n0 c1 v1 n1
    c0=$(awk '{ print $14 + $15 }' "/proc/$prog/stat")
    read -r v0 n0 <<<"$(wechsel "$prog")"
    sleep 10
    c1=$(awk '{ print $14 + $15 }' "/proc/$prog/stat")
    read -r v1 n1 <<<"$(wechsel "$prog")"
    kill "$prog" 2>/dev/null || true
    wait "$prog" 2>/dev/null || true
    prog=""
    echo "$((c1 - c0)) $((v1 - v0)) $((n1 - n0))"
}
read -r ca va na <<<"$(leerlauf "$beispiel")"
read -r cb vb nb <<<"$(leerlauf "$minimal" uhr)"
awk -v ca="$ca" -v va="$va" -v na="$na" -v cb="$cb" -v vb="$vb" -v nb="$nb" 'BEGIN {
    printf "idle 10 s, CPU ticks:   %d vs QLabel clock %d: %.2fx\n", ca, cb, ca / (cb > 0 ? cb : 1)
    printf "idle 10 s, wake-ups:    %d vs QLabel clock %d: %.2fx\n", va, vb, va / (vb > 0 ? vb : 1)
    printf "idle 10 s, preemptions: %d vs QLabel clock %d\n", na, nb
}'
