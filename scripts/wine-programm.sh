#!/usr/bin/env bash
# Starts a Windows program of a whole-program test under Wine, as the tests' starter:
#   scripts/wine-programm.sh PROGRAM.exe [ARGS]
# Each run starts Wine anew on the display it is given (Wine's desktop serves the display it
# started on); Wine's services, started first writing nowhere, hold no test's output pipe
# open. The program keeps this script's process, so the test's kill reaches it.
#   KREIDETAFEL_WINEPREFIX   the prefix (required: one program at a time per prefix)
#   KREIDETAFEL_EXE_<name>   another copy of <name>.exe to run instead (the unpacked zip's)
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
exe=$1
shift
ersatz=KREIDETAFEL_EXE_$(basename "$exe" .exe | tr -c 'A-Za-z0-9_\n' _)
exe=${!ersatz:-$exe}
export WINEPREFIX=${KREIDETAFEL_WINEPREFIX:?the Wine prefix to run in}
wineserver -k 2>/dev/null || true
wineserver -w
"$wurzel/scripts/wine-lauf.sh" cmd /c exit </dev/null >/dev/null 2>&1 || true
exec "$wurzel/scripts/wine-lauf.sh" "$exe" "$@"
