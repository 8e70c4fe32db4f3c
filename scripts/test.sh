#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test, one leg after another, each through
# its CMake presets (CMakePresets.json): release, the load step, asan-ubsan, tsan, fuzz, the
# shared libraries and their install (install), the reference (docs), the Debian packages for
# this machine and for arm64 (package), Windows under Wine (scripts/windows.sh), the browser in
# headless Chromium (web), arm64 under qemu (arm64) and a fresh Debian 13 system
# (scripts/debian13.sh), whose system is made at the start, beside the other steps, as that is
# mostly downloading.
# The load step runs the release build's whole-program tests and the page tests once more beside
# two busy processes, each test once: a test that needs a second run on a shared runner fails it.
# Every other leg runs its failed tests once more. Each leg writes a JUnit report into
# build/berichte; the closing lines (scripts/ergebnis.py) count every leg's tests and name what
# passed only on the second run.
# Give step names as arguments to run only those: release, debug, load, asan-ubsan, tsan, fuzz,
# install, docs, package, windows, web, arm64 or debian13.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --test

schritte=("$@")
[ ${#schritte[@]} -eq 0 ] &&
    schritte=(release load asan-ubsan tsan fuzz install docs package windows web arm64 debian13)

export KREIDETAFEL_BERICHTE=$PWD/build/berichte
rm -rf "$KREIDETAFEL_BERICHTE"
mkdir -p "$KREIDETAFEL_BERICHTE"
export CTEST_PARALLEL_LEVEL="${CTEST_PARALLEL_LEVEL:-$(nproc)}"

system_log=$(mktemp)
system_pid=
if [[ " ${schritte[*]} " == *" debian13 "* ]]; then
    scripts/debian13.sh system >"$system_log" 2>&1 &
    system_pid=$!
fi

beine=()  # the legs whose reports the closing lines read
dauer=()
abschluss() {
    local rc=$?
    [ -n "$system_pid" ] && kill "$system_pid" 2>/dev/null
    rm -f "$system_log"
    echo
    echo "Time per step: $(printf '%s; ' "${dauer[@]}")"
    [ ${#beine[@]} -eq 0 ] || scripts/ergebnis.py "$KREIDETAFEL_BERICHTE" "${beine[@]}" || rc=1
    exit "$rc"
}
trap abschluss EXIT

# A preset's configure and build, then its tests as the leg `bein`.
preset_bein() {
    local preset=$1 bein=${2:-$1}
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    beine+=("$bein")
    scripts/ctest-lauf.sh "$bein" --preset "$preset"
}

web_bauen() {
    scripts/setup.sh emscripten chromium chromium-driver python3-selenium googletest
    cmake --preset web-tests >/dev/null
    nice -n 10 cmake --build --preset web-tests -j "${KREIDETAFEL_JOBS:-2}"
}

for schritt in "${schritte[@]}"; do
    echo "=== $schritt ==="
    beginn=$SECONDS
    case "$schritt" in
        release | debug | asan-ubsan | tsan) preset_bein "$schritt" ;;
        fuzz)
            # A finding must not be run away from: the fuzz test runs once.
            cmake --preset fuzz >/dev/null
            cmake --build --preset fuzz
            beine+=(fuzz)
            scripts/ctest-lauf.sh --einmal fuzz --preset fuzz
            ;;
        install) preset_bein geteilt ;;
        docs)
            # The reference of every public item; Doxygen fails on any warning.
            cmake --preset release >/dev/null
            cmake --build --preset release --target docs
            ;;
        package)
            # The packages for this machine and, on an x86-64 one, cross-built for arm64.
            pakete=(paket)
            if [ "$(dpkg --print-architecture)" = amd64 ]; then
                scripts/arm64-setup.sh
                pakete+=(paket-arm64)
            fi
            for preset in "${pakete[@]}"; do
                cmake --preset "$preset" --fresh >/dev/null
                cmake --build --preset "$preset"
                cpack --preset "$preset" >/dev/null
                beine+=("$preset")
                scripts/ctest-lauf.sh "$preset" --preset "$preset"
            done
            ;;
        windows)
            # Qt and GoogleTest for MinGW: building Qt takes an hour, so this step only unpacks
            # the prebuilt archives (../shared/windows-cache); a key without one skips the leg.
            if herkunft=$(scripts/windows-qt.sh --archiv 2>&1); then
                echo "$herkunft"
                beine+=(windows windows-programme windows-zip)
                scripts/windows.sh
            else
                echo "Windows leg skipped: $(echo "$herkunft" | grep -v ': already in ' |
                    paste -sd ';' -) (scripts/windows-qt.sh builds what is missing once, then" \
                    "scripts/windows.sh runs the leg)"
            fi
            ;;
        web)
            web_bauen
            beine+=(web)
            scripts/ctest-lauf.sh web --preset web-tests
            ;;
        arm64)
            scripts/arm64-setup.sh
            preset_bein arm64
            ;;
        debian13)
            rc=0
            wait "$system_pid" || rc=$?
            system_pid=
            cat "$system_log"
            [ "$rc" -eq 0 ] || { echo "Debian 13: the system could not be made (status $rc)"; exit 1; }
            beine+=(debian13-release debian13-web)
            scripts/debian13.sh
            ;;
        load)
            cmake --preset release >/dev/null
            cmake --build --preset release
            beine+=(load)
            scripts/unter-last.sh scripts/ctest-lauf.sh --einmal load --preset load
            web_bauen
            beine+=(web-load)
            scripts/unter-last.sh scripts/ctest-lauf.sh --einmal web-load --preset web-load
            ;;
        *)
            echo "test.sh: no step $schritt" >&2
            exit 2
            ;;
    esac
    dauer+=("$schritt $((SECONDS - beginn)) s")
done
