#!/usr/bin/env bash
# Runs a command beside busy processes, as on a runner that other jobs share:
#   scripts/unter-last.sh [-n N] COMMAND [ARGS]
# N processes (default 2) spin for the command's whole run; its exit status is the command's.
set -euo pipefail
anzahl=2
if [ "${1:-}" = "-n" ]; then
    anzahl=$2
    shift 2
fi
last=()
trap 'kill "${last[@]}" 2>/dev/null || true' EXIT
for _ in $(seq "$anzahl"); do
    bash -c 'while :; do :; done' &
    last+=($!)
done
"$@"
