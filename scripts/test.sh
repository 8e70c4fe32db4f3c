#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test in release, under
# AddressSanitizer + UndefinedBehaviorSanitizer and under ThreadSanitizer, runs the
# fuzz target for a minute, checks the installed library, the documentation and the
# Debian packages, runs the Windows leg under Wine (scripts/windows.sh) and the browser
# leg in headless Chromium (scripts/web-test.sh), and the arm64 leg: the release build for
# arm64 with its tests under qemu (scripts/arm64.sh).
# The load step runs the release build's whole-program tests and the page tests once more
# beside two busy processes, each test once: a test that needs a second run on a shared
# runner fails it.
# The debian13 step runs the release build's tests and the browser leg once more in a fresh
# Debian 13 system (scripts/debian13.sh); its system is made at the start, beside the other
# steps, as that is mostly downloading.
# Give step names as arguments to run only those: a workflow preset (release,
# asan-ubsan, tsan, fuzz, debug), load, install, docs, package, windows, web, arm64 or
# debian13. The package step builds the Debian packages for this machine and for arm64.
# A preset's step is its workflow (configure, build, test); its test preset runs a test that
# fails once more, and the run names at its end what passed only then.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test

schritte=("$@")
[ ${#schritte[@]} -eq 0 ] &&
    schritte=(release load asan-ubsan tsan fuzz install docs package windows web arm64 debian13)

system_log=$(mktemp)
protokoll=$(mktemp)  # a workflow step's output, read for what passed only on a second run
system_pid=
if [[ " ${schritte[*]} " == *" debian13 "* ]]; then
    scripts/debian13.sh system >"$system_log" 2>&1 &
    system_pid=$!
fi
trap '[ -n "$system_pid" ] && kill "$system_pid" 2>/dev/null; rm -f "$system_log" "$protokoll"' EXIT

export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"
export KREIDETAFEL_WERROR=ON
zweiter_lauf=()  # tests that passed only when run once more, as preset/name
dauer=()
for schritt in "${schritte[@]}"; do
    echo "=== $schritt ==="
    beginn=$SECONDS
    case "$schritt" in
        install) scripts/check-install.sh ;;
        package) scripts/check-package.sh ;;
        windows)
            # Qt and GoogleTest for MinGW: building Qt takes an hour, so this step only unpacks
            # the prebuilt archives (../shared/windows-cache); a key without one skips the leg.
            if herkunft=$(scripts/windows-qt.sh --archiv 2>&1); then
                echo "$herkunft"
                scripts/windows.sh
            else
                echo "Windows leg skipped: $(echo "$herkunft" | grep -v ': already in ' |
                    paste -sd ';' -) (scripts/windows-qt.sh builds what is missing once, then" \
                    "scripts/windows.sh runs the leg)"
            fi
            ;;
        web) scripts/web-test.sh ;;
        arm64) scripts/arm64.sh ;;
        debian13)
            rc=0
            wait "$system_pid" || rc=$?
            system_pid=
            cat "$system_log"
            [ "$rc" -eq 0 ] || { echo "Debian 13: the system could not be made (status $rc)"; exit 1; }
            scripts/debian13.sh
            ;;
        load)
            cmake --preset release >/dev/null
            cmake --build --preset release
            scripts/unter-last.sh ctest --preset load
            scripts/web-test.sh load
            ;;
        docs)
            # The reference of every public item; Doxygen fails on any warning.
            cmake --preset release >/dev/null
            cmake --build --preset release --target docs
            ;;
        *)
            cmake --workflow --preset "$schritt" | tee "$protokoll"
            mapfile -t einmal < <(scripts/testergebnis.py --nochmal "$protokoll")
            zweiter_lauf+=("${einmal[@]/#/$schritt/}")
            ;;
    esac
    dauer+=("$schritt $((SECONDS - beginn)) s")
done

echo "Time per step: $(printf '%s; ' "${dauer[@]}")"
# A test that fails once in every run shows here, though the run passes.
echo "Passed only on the second run: ${zweiter_lauf[*]:-none}"
