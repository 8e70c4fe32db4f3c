#!/usr/bin/env bash
# The page's benchmarks in headless Chromium (bench/web/seite_bench.py), after building
# the pages and the expected pictures (scripts/web.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
KREIDETAFEL_WEB_TESTS=ON bash scripts/web.sh
python=/usr/bin/python3
[ -x "$python" ] || python=python3
KREIDETAFEL_WEB_BAU="$PWD/build/web" "$python" bench/web/seite_bench.py
