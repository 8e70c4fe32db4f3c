#!/usr/bin/env bash
# Every web test: builds the pages and the tests (scripts/web.sh), runs the unit tests of
# the core, the surface, the board, the game and the page's parts under node, then the
# game's and the example's pages in headless Chromium. Its last line gives the time.
#   scripts/web-test.sh load
# builds the same, then runs only the page tests, beside two busy processes as on a
# runner that other jobs share, each test once: a test that needs a second run fails it.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
schritt="${1:-}"
case "$schritt" in
    "" | load) ;;
    *) echo "usage: scripts/web-test.sh [load]" >&2; exit 2 ;;
esac

KREIDETAFEL_WEB_TESTS=ON bash scripts/web.sh

# Debian's python3, which has Selenium.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
export KREIDETAFEL_WEB_BAU="$PWD/build/web"

if [ "$schritt" = load ]; then
    echo "== pages in headless Chromium beside two busy processes, each test once"
    scripts/unter-last.sh "$python" tests/web/lauf.py --einmal
    echo "web load test passed in $(($(date +%s) - start)) s"
    exit 0
fi

# KREIDETAFEL_BERICHTE names a folder for the runs' JUnit reports (web-node.xml, web-seiten.xml).
berichte=()
seitenberichte=()
if [ -n "${KREIDETAFEL_BERICHTE:-}" ]; then
    mkdir -p "$KREIDETAFEL_BERICHTE"
    b=$(cd "$KREIDETAFEL_BERICHTE" && pwd)
    berichte=(--output-junit "$b/web-node.xml")
    seitenberichte=(--bericht "$b/web-seiten.xml")
fi

echo "== unit tests under node"
ctest --preset web -R '^web_' "${berichte[@]}"

echo "== pages in headless Chromium"
"$python" tests/web/lauf.py "${seitenberichte[@]}"

echo "web tests passed in $(($(date +%s) - start)) s"
