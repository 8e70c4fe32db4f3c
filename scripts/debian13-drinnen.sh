#!/usr/bin/env bash
# The Debian 13 leg's part inside its system (scripts/debian13.sh): the release build and its
# tests, then the browser leg, through their presets, each writing its JUnit report into
# $KREIDETAFEL_BERICHTE as release.xml and web.xml. A test that fails runs once more.
set -euo pipefail
cd "$(dirname "$0")/.."
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

echo "== release build ($(g++ --version | head -1), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo ?))"
cmake --preset release >/dev/null
cmake --build --preset release
rc=0
scripts/ctest-lauf.sh release --preset release || rc=$?

echo "== browser leg ($(emcc --version | head -1))"
cmake --preset web-tests >/dev/null
nice -n 10 cmake --build --preset web-tests -j "${KREIDETAFEL_JOBS:-2}"
scripts/ctest-lauf.sh web --preset web-tests || rc=$?
exit "$rc"
