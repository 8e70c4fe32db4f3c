#!/usr/bin/env bash
# The page's benchmarks in headless Chromium (bench/web/seite_bench.py), on the pages and the
# expected pictures of the web-tests preset's build, installed as the page tests install them.
# The page driver they share with the page tests is tests/web's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh emscripten chromium chromium-driver python3-selenium googletest
cmake --preset web-tests >/dev/null
nice -n 10 cmake --build --preset web-tests -j "${KREIDETAFEL_JOBS:-2}"
cmake --install build/web-tests --component web --prefix build/web-tests/seiten >/dev/null
python=/usr/bin/python3
[ -x "$python" ] || python=python3
KREIDETAFEL_WEB_BAU="$PWD/build/web-tests" KREIDETAFEL_WEB_DIST="$PWD/build/web-tests/seiten" \
    PYTHONPATH="$PWD/tests/web" "$python" bench/web/seite_bench.py
