#!/usr/bin/env bash
# The Debian 13 leg's part inside its system (scripts/debian13.sh): the release build with
# warnings as errors and its tests, then the browser leg, each writing a JUnit report and its
# log into the folder given. A test that fails runs once more, as the test presets say.
set -euo pipefail
cd "$(dirname "$0")/.."
berichte=$(mkdir -p "$1" && cd "$1" && pwd)
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

echo "== release build ($(g++ --version | head -1), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo ?))"
cmake --preset release -DKREIDETAFEL_WERROR=ON >/dev/null
cmake --build --preset release
rc=0
ctest --preset release --output-junit "$berichte/release.xml" | tee "$berichte/release.log" || rc=$?

echo "== browser leg ($(emcc --version | head -1))"
KREIDETAFEL_BERICHTE="$berichte" scripts/web-test.sh || rc=$?
exit "$rc"
