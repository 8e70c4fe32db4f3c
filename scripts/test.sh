#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in release, under
# AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer, runs the
# fuzz target for a minute, and checks the installed library, the documentation
# and the Debian packages.
# Give step names as arguments to run only those: a preset name (release,
# asan-ubsan, tsan, fuzz, debug), install, docs or package.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test

schritte=("$@")
[ ${#schritte[@]} -eq 0 ] && schritte=(release asan-ubsan tsan fuzz install docs package)

jobs=$(nproc)
zweiter_lauf=()  # tests that passed only when run once more, as preset/name
for schritt in "${schritte[@]}"; do
    echo "=== $schritt ==="
    case "$schritt" in
        install) scripts/check-install.sh ;;
        package) scripts/check-package.sh ;;
        docs)
            # The reference of every public item; Doxygen fails on any warning.
            cmake --preset release >/dev/null
            cmake --build --preset release --target docs
            ;;
        *)
            cmake --preset "$schritt" -DKREIDETAFEL_WERROR=ON >/dev/null
            cmake --build --preset "$schritt" -j "$jobs"
            if ! ctest --preset "$schritt" -j "$jobs"; then
                # A whole-program test on a loaded machine can miss a deadline once. Its
                # failure stays in the log above; failing again fails the run.
                echo "=== $schritt: the failed tests once more ==="
                mapfile -t einmal < <(cut -d: -f2- "build/$schritt/Testing/Temporary/LastTestsFailed.log")
                ctest --preset "$schritt" --rerun-failed
                zweiter_lauf+=("${einmal[@]/#/$schritt/}")
            fi
            ;;
    esac
done

# A test that fails once in every run shows here, though the run passes.
echo "Passed only on the second run: ${zweiter_lauf[*]:-none}"
