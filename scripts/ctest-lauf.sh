#!/usr/bin/env bash
# Runs one leg's tests with ctest and writes its JUnit report, for scripts/ergebnis.py:
#   scripts/ctest-lauf.sh [--einmal] LEG CTEST_ARGUMENT...
# The report is $KREIDETAFEL_BERICHTE/LEG.xml (default build/berichte). Tests that fail run
# once more (ctest --rerun-failed), reported in LEG.2.xml, unless --einmal says that a test
# must pass the first time. The exit status is that of the last run.
set -uo pipefail
einmal=
if [ "${1:-}" = --einmal ]; then
    einmal=1
    shift
fi
bein=$1
shift
berichte=${KREIDETAFEL_BERICHTE:-build/berichte}
mkdir -p "$berichte"
berichte=$(cd "$berichte" && pwd)
rm -f "$berichte/$bein.xml" "$berichte/$bein.2.xml"
ctest "$@" --output-junit "$berichte/$bein.xml" && exit 0
[ -n "$einmal" ] && exit 1
echo "=== $bein: the failed tests once more"
ctest "$@" --rerun-failed --output-junit "$berichte/$bein.2.xml"
