#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in release, under
# AddressSanitizer + UndefinedBehaviorSanitizer, and under ThreadSanitizer, and runs
# the fuzz target for a minute.
# Give preset names as arguments to run only those.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

presets=("$@")
[ ${#presets[@]} -eq 0 ] && presets=(release asan-ubsan tsan fuzz)

jobs=$(nproc)
for preset in "${presets[@]}"; do
    echo "=== $preset ==="
    cmake --preset "$preset" -DKREIDETAFEL_WERROR=ON >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
done
