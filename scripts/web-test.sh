#!/usr/bin/env bash
# Every web test: builds the pages and the tests (scripts/web.sh), runs the unit tests of
# the core, the surface, the board, the game and the page's parts under node, then the
# game's and the example's pages in headless Chromium. Its last line gives the time.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

KREIDETAFEL_WEB_TESTS=ON bash scripts/web.sh

echo "== unit tests under node"
ctest --test-dir build/web --output-on-failure -R '^web_'

echo "== pages in headless Chromium"
# Debian's python3, which has Selenium.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
KREIDETAFEL_WEB_BAU="$PWD/build/web" "$python" tests/web/lauf.py

echo "web tests passed in $(($(date +%s) - start)) s"
