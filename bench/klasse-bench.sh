#!/usr/bin/env bash
# The class server's Run → first frame in headless Chromium (bench/klasse-bench.py), against
# em++'s own compile and link of the same source; then a class of 30 at once on a server held
# to two cores (bench/klasse-last.py); on the release preset's server and page.
# The page driver it shares with the page tests is tests/klasse's.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --klasse chromium chromium-driver python3-selenium
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kreidetafel-klasse
python=/usr/bin/python3
[ -x "$python" ] || python=python3
KLASSE_PROGRAMM="$PWD/build/release/klasse/kreidetafel-klasse" \
    KLASSE_REZEPT="$PWD/build/release/klasse/rezept.json" \
    KLASSE_SEITE="$PWD/build/release/klasse/seite/dateien" \
    PYTHONPATH="$PWD/tests/klasse" "$python" bench/klasse-bench.py "$@"
KLASSE_PROGRAMM="$PWD/build/release/klasse/kreidetafel-klasse" \
    KLASSE_REZEPT="$PWD/build/release/klasse/rezept.json" \
    KLASSE_SEITE="$PWD/build/release/klasse/seite/dateien" \
    PYTHONPATH="$PWD/tests/klasse" "$python" bench/klasse-last.py
