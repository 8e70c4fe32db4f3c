#!/usr/bin/env bash
# The Debian 13 leg's part inside its system (scripts/debian13.sh): the release build with
# warnings as errors and its tests, then the browser leg, each writing JUnit reports into
# the folder given. A test that fails runs once more, as in scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
berichte=$(mkdir -p "$1" && cd "$1" && pwd)
jobs=$(nproc)

echo "== release build ($(g++ --version | head -1), Qt $(pkg-config --modversion Qt6Core 2>/dev/null || echo ?))"
cmake --preset release -DKREIDETAFEL_WERROR=ON >/dev/null
cmake --build --preset release -j "$jobs"
rc=0
ctest --preset release -j "$jobs" --output-junit "$berichte/release.xml" || rc=$?
if [ "$rc" -ne 0 ]; then
    echo "== release: the failed tests once more"
    ctest --preset release --rerun-failed --output-junit "$berichte/release.xml.2" || true
fi

echo "== browser leg ($(emcc --version | head -1))"
KREIDETAFEL_BERICHTE="$berichte" scripts/web-test.sh
