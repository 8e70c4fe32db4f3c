#!/usr/bin/env bash
# The Windows x86-64 leg, through the windows presets: builds Qt for MinGW once per machine
# (scripts/windows-qt.sh), cross-builds the game, the example and the unit tests for Windows and
# packs the zip (build/windows, copied to dist/zecke-windows-x86_64.zip), runs the unit tests
# under Wine (Wine is the cross build's emulator, one ctest test per test program) and the
# whole-program tests of the game and the example (the Linux ones, in Xvfb, pointed at the
# Windows programs), then plays the game from the unpacked zip in a clean Wine prefix. Each of
# the three writes its JUnit report (windows, windows-programme, windows-zip) for
# scripts/ergebnis.py.
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel=$PWD
start=$SECONDS

scripts/setup.sh g++-mingw-w64-x86-64-posix wine64 wine qt6-base-dev-tools dpkg-dev \
    xvfb xdotool zip unzip
mapfile -t prefixe < <(scripts/windows-qt.sh)
export KREIDETAFEL_QT_PREFIX=${prefixe[0]} KREIDETAFEL_GTEST_PREFIX=${prefixe[1]}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$wurzel}
berichte=${KREIDETAFEL_BERICHTE:-build/berichte}
mkdir -p "$berichte"

wineserver_beenden() { WINEPREFIX=$1 wineserver -k 2>/dev/null || true; }
# A new prefix takes half a minute to set up: done before any test's deadline runs.
prefix_anlegen() {
    KREIDETAFEL_WINEPREFIX=$1 scripts/wine-lauf.sh cmd /c exit </dev/null >/dev/null 2>&1 || true
    WINEPREFIX=$1 wineserver -w
}
# A persistent wineserver spares every test program its start. Wine's services start with
# the first program and stay: started here, writing nowhere, they hold no test's output
# pipe open. They run without a display, which the offscreen unit tests do not need.
dienste_starten() {
    WINEPREFIX=$1 wineserver -p
    KREIDETAFEL_WINEPREFIX=$1 scripts/wine-lauf.sh cmd /c exit </dev/null >/dev/null 2>&1 || true
}

echo "=== Windows: build and zip ==="
cmake --preset windows >/dev/null
cmake --build --preset windows -j 2
cpack --preset windows >/dev/null

rc=0
echo "=== Windows: unit tests under Wine ==="
einheiten=$wurzel/build/windows/wine-einheiten
prefix_anlegen "$einheiten"
dienste_starten "$einheiten"
rm -rf build/windows/gtest-berichte "$berichte/windows.gtest"
scripts/ctest-lauf.sh windows --preset windows || rc=1
wineserver_beenden "$einheiten"
cp -r build/windows/gtest-berichte "$berichte/windows.gtest" 2>/dev/null || true

echo "=== Windows: whole-program tests under Wine in Xvfb ==="
cmake --preset windows-programme >/dev/null
cmake --build --preset windows-programme -j 2
programme=$wurzel/build/windows/wine-programme
prefix_anlegen "$programme"
scripts/ctest-lauf.sh windows-programme --preset windows-programme || rc=1
wineserver_beenden "$programme"

# The zip alone: unpacked into a new prefix, with no MinGW or Qt folder on Wine's path; the
# close probe beside the game, so that its close is measured with the zip's Qt too.
echo "=== Windows: the zip in a clean Wine prefix ==="
zip=build/windows/zecke-windows-x86_64.zip
rm -rf build/windows-zip
mkdir -p build/windows-zip dist
unzip -q "$zip" -d build/windows-zip
cp build/windows/tests/gemeinsam/schliessprobe.exe build/windows-zip/zecke-windows-x86_64/
prefix_anlegen "$wurzel/build/windows-zip/prefix"
scripts/ctest-lauf.sh windows-zip --preset windows-zip || rc=1
wineserver_beenden "$wurzel/build/windows-zip/prefix"

cp "$zip" dist/
echo "Ran under $(wine --version 2>/dev/null); package: dist/zecke-windows-x86_64.zip," \
    "$(du -k "$zip" | cut -f1) KiB; $((SECONDS - start)) s."
exit "$rc"
