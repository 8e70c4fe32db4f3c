#!/usr/bin/env bash
# Every web test: builds the pages and the tests (scripts/web.sh), then runs the web preset's
# tests: the unit tests of the core, the surface, the board, the game and the page's parts
# under node, and the game's and the examples' pages in headless Chromium. A test that fails
# runs once more (the test preset's policy); the end names what passed only then, and the last
# line gives the time.
#   scripts/web-test.sh load
# builds the same, then runs only the page tests, beside two busy processes as on a
# runner that other jobs share, each test once: a test that needs a second run fails it.
# KREIDETAFEL_BERICHTE names a folder for the run's JUnit report (web.xml) and log (web.log).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
schritt="${1:-}"
case "$schritt" in
    "" | load) ;;
    *) echo "usage: scripts/web-test.sh [load]" >&2; exit 2 ;;
esac

KREIDETAFEL_WEB_TESTS=ON bash scripts/web.sh

if [ "$schritt" = load ]; then
    echo "== pages in headless Chromium beside two busy processes, each test once"
    scripts/unter-last.sh ctest --preset web-load
    echo "web load test passed in $(($(date +%s) - start)) s"
    exit 0
fi

berichte=$(mktemp -d)
trap 'rm -rf "$berichte"' EXIT
if [ -n "${KREIDETAFEL_BERICHTE:-}" ]; then
    mkdir -p "$KREIDETAFEL_BERICHTE"
    berichte=$(cd "$KREIDETAFEL_BERICHTE" && pwd)
    trap - EXIT
fi
echo "== unit tests under node, pages in headless Chromium"
ctest --preset web --output-junit "$berichte/web.xml" | tee "$berichte/web.log"
echo "Passed only on the second run: $(scripts/testergebnis.py --nochmal "$berichte/web.log" |
    paste -sd ' ' - | sed 's/^$/none/')"
echo "web tests passed in $(($(date +%s) - start)) s"
