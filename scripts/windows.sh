#!/usr/bin/env bash
# The Windows x86-64 leg: builds Qt for MinGW once per machine (scripts/windows-qt.sh), builds
# the game and the example for Windows, runs the unit tests and the whole-program tests of both
# under Wine (the latter in Xvfb, driven by xdotool), packs dist/zecke-windows-x86_64.zip and
# plays the game from the unpacked zip in a clean Wine prefix.
set -euo pipefail
cd "$(dirname "$0")/.."
wurzel=$(pwd)
start=$SECONDS

scripts/setup.sh g++-mingw-w64-x86-64-posix wine64 wine qt6-base-dev-tools dpkg-dev \
    xvfb xdotool zip unzip
mapfile -t prefixe < <(scripts/windows-qt.sh)
qt=${prefixe[0]}
gtest=${prefixe[1]}

bau=$wurzel/build/windows
wirt=$wurzel/build/windows-wirt  # the Linux programs that drive the Windows ones
paket=$wurzel/dist/zecke-windows-x86_64.zip
mkdir -p "$bau" "$wirt"
export KREIDETAFEL_QT_PREFIX=$qt
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$wurzel}
cache=()
command -v ccache >/dev/null && cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

wineserver_beenden() { WINEPREFIX=$1 wineserver -k 2>/dev/null || true; }
# A new prefix takes half a minute to set up: done before any test's deadline runs.
prefix_anlegen() {
    KREIDETAFEL_WINEPREFIX=$1 scripts/wine-lauf.sh cmd /c exit </dev/null >/dev/null 2>&1 || true
    WINEPREFIX=$1 wineserver -w
}
# A persistent wineserver spares every unit test its start. Wine's services start with
# the first program and stay: started here, writing nowhere, they hold no test's output
# pipe open. They run without a display, which the offscreen unit tests do not need.
dienste_starten() {
    WINEPREFIX=$1 wineserver -p
    KREIDETAFEL_WINEPREFIX=$1 scripts/wine-lauf.sh cmd /c exit </dev/null >/dev/null 2>&1 || true
}

echo "=== Windows: build ==="
cmake -S . -B "$bau" -G Ninja "${cache[@]}" \
    -DCMAKE_TOOLCHAIN_FILE="$wurzel/cmake/x86_64-w64-mingw32.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DKREIDETAFEL_WERROR=ON -DKREIDETAFEL_BUILD_BENCH=OFF \
    -DCMAKE_PREFIX_PATH="$qt;$gtest" -DCMAKE_FIND_ROOT_PATH="$qt;$gtest" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$wurzel/scripts/wine-lauf.sh" \
    -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$bau" -j 2

# One Wine program at a time per prefix: a second one driven in the same prefix has been seen
# to hang at exit. The unit tests run one program after another in a prefix of their own, each
# program started once for all its tests.
echo "=== Windows: unit tests under Wine ==="
export KREIDETAFEL_WINEPREFIX=$bau/wine-einheiten
prefix_anlegen "$KREIDETAFEL_WINEPREFIX"
dienste_starten "$KREIDETAFEL_WINEPREFIX"
rm -rf "$bau/einheiten"
e_abbrueche=0
mapfile -t einheiten < <(scripts/wine_einheiten.py "$bau" "$bau/einheiten" || echo "$?" >"$bau/einheiten/abbrueche")
[ -f "$bau/einheiten/abbrueche" ] && e_abbrueche=$(cat "$bau/einheiten/abbrueche")
zweiter_lauf=()  # what passed only when run or started once more
[ -f "$bau/einheiten/zweiter-lauf" ] && mapfile -t zweiter_lauf <"$bau/einheiten/zweiter-lauf"
wineserver_beenden "$KREIDETAFEL_WINEPREFIX"

# The whole-program tests are the Linux ones, pointed at the Windows programs under Wine.
echo "=== Windows: whole-program tests under Wine in Xvfb ==="
exe() { find "$bau" -name "$1.exe" -print -quit; }
cmake -S . -B "$wirt" -G Ninja "${cache[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DKREIDETAFEL_BUILD_BENCH=OFF \
    -DKREIDETAFEL_TEST_STARTER="$wurzel/scripts/wine-programm.sh" \
    -DKREIDETAFEL_ZECKE_PROGRAMM="$(exe zecke)" \
    -DKREIDETAFEL_BEISPIEL_PROGRAMM="$(exe kreidetafel_beispiel)" \
    -DKREIDETAFEL_SCHLIESSPROBE_PROGRAMM="$(exe schliessprobe)" >/dev/null
cmake --build "$wirt" -j 2 --target programm_test beispiel_test
export KREIDETAFEL_WINEPREFIX=$bau/wine-programme
export KREIDETAFEL_UNTER_WINE=1
prefix_anlegen "$KREIDETAFEL_WINEPREFIX"
# Runs a test program with its XML report, and its failed tests once more, as scripts/test.sh
# does on a loaded machine: the second report's results count, and the tests are named in the
# closing lines. A program that ends badly after a report without failures counts one failure.
# One that leaves no report is named on a line: one that never started (GoogleTest's first line
# never came) is started once more, one that started and then ended badly stays a failure.
abbrueche=0
anfang='[==========] Running'  # GoogleTest's first line of its own
gtest_lauf() {
    local xml=$1
    shift
    local berichte=("$xml") rc fehl filter versuch wer neu=
    wer="$(basename "$1") ${*:2} ($(env | grep -E '^KREIDETAFEL_' | sort | paste -sd ' ' -))"
    for versuch in 1 2; do
        rm -f "$xml" "$xml.2"
        rc=0
        # pipefail: the status is the program's, not tee's.
        "$@" --gtest_output="xml:$xml" | tee "$xml.aus" || rc=$?
        [ -f "$xml" ] && break
        if grep -qF "$anfang" "$xml.aus"; then
            echo "windows.sh: $wer left no report: it started and then ended badly, status $rc" \
                "after \"$(grep -F '[ RUN      ]' "$xml.aus" | tail -n 1)\""
            break
        fi
        echo "windows.sh: $wer left no report: it never started (\"$anfang\" never came)," \
            "status $rc$([ "$versuch" = 1 ] && echo "; starting it once more")"
        neu=1
    done
    read -r _ fehl _ < <(scripts/testergebnis.py "$xml")
    if [ -f "$xml" ] && [ "$fehl" -gt 0 ]; then
        filter=$(scripts/testergebnis.py --fehlgeschlagen "$xml")
        echo "=== once more: ${filter:-all} ==="
        rc=0
        if [ -n "$filter" ]; then
            "$@" --gtest_filter="$filter" --gtest_output="xml:$xml.2" || rc=$?
        else
            "$@" --gtest_output="xml:$xml.2" || rc=$?
        fi
        berichte+=("$xml.2")
        read -r _ fehl _ < <(scripts/testergebnis.py "$xml.2")
        [ "$fehl" -eq 0 ] && zweiter_lauf+=("${filter:-$(basename "$xml" .xml)}")
    elif [ -n "$neu" ] && [ "$fehl" -eq 0 ] && [ "$rc" -eq 0 ]; then
        zweiter_lauf+=("$(basename "$1") (not started the first time)")
    fi
    if [ "$rc" -ne 0 ] && [ "$fehl" -eq 0 ]; then
        echo "windows.sh: $wer ended badly after a report without failures, status $rc"
        abbrueche=$((abbrueche + 1))
    fi
    echo "${berichte[@]}" >>"$wirt/berichte"
}
rm -f "$wirt/berichte"
for t in tests/spiel/programm_test tests/fenster/beispiel_test; do
    gtest_lauf "$wirt/$(basename "$t").xml" "$wirt/$t" --gtest_filter="${KREIDETAFEL_WINE_FILTER:-*}"
    wineserver_beenden "$KREIDETAFEL_WINEPREFIX"
done
read -r -a programme <<<"$(tr '\n' ' ' <"$wirt/berichte")"

echo "=== Windows: package ==="
scripts/windows-paket.sh "$bau" "$paket"

# The zip alone: unpacked into a new prefix, with no MinGW or Qt folder on Wine's path.
echo "=== Windows: the zip in a clean Wine prefix ==="
probe=$(mktemp -d)
trap 'wineserver_beenden "$probe/prefix"; rm -rf "$probe"' EXIT
unzip -q "$paket" -d "$probe"
export KREIDETAFEL_WINEPREFIX=$probe/prefix KREIDETAFEL_WINE_NUR_PROGRAMM=1
export KREIDETAFEL_EXE_zecke=$probe/zecke-windows-x86_64/zecke.exe
# The close probe beside it, so that its close is measured with the zip's Qt too.
cp "$(exe schliessprobe)" "$probe/zecke-windows-x86_64/"
export KREIDETAFEL_EXE_schliessprobe=$probe/zecke-windows-x86_64/schliessprobe.exe
prefix_anlegen "$KREIDETAFEL_WINEPREFIX"
: >"$wirt/berichte"
gtest_lauf "$wirt/paket.xml" "$wirt/tests/spiel/programm_test" \
    --gtest_filter=Programm.EineRundeSpielenUndDieNaechsteStarten
read -r -a paket_berichte <<<"$(tr '\n' ' ' <"$wirt/berichte")"

# Closing lines, counted from the tests' own XML reports: a run that wrote none failed.
read -r e_ok e_fehl e_skip < <(scripts/testergebnis.py "${einheiten[@]}")
e_fehl=$((e_fehl + e_abbrueche))
read -r p_ok p_fehl p_skip < <(scripts/testergebnis.py "${programme[@]}")
read -r z_ok z_fehl z_skip < <(scripts/testergebnis.py "${paket_berichte[@]}")
[ "$z_ok" -eq 0 ] && z_fehl=$((z_fehl + 1))
p_fehl=$((p_fehl + abbrueche))
echo
echo "Ran under $(wine --version 2>/dev/null): unit tests $e_ok passed, $e_fehl failed, $e_skip skipped;" \
    "whole-program tests of the game and the example in Xvfb $p_ok passed, $p_fehl failed, $p_skip skipped;"
echo "the game from the unpacked zip in a clean prefix: $([ "$z_fehl" -eq 0 ] &&
    echo played and closed with status 0 || echo FAILED)."
echo "Package: dist/zecke-windows-x86_64.zip, $(du -k "$paket" | cut -f1) KiB; $((SECONDS - start)) s."
liste() { if [ $# -eq 0 ]; then echo none; else printf '%s' "$1"; shift; printf '; %s' "$@"; echo; fi; }
echo "Passed only on the second run: $(liste "${zweiter_lauf[@]}")"
echo "Windows: $((e_ok + p_ok + z_ok)) passed, $((e_fehl + p_fehl + z_fehl)) failed, $((e_skip + p_skip + z_skip)) skipped"
[ $((e_fehl + p_fehl + z_fehl)) -eq 0 ]
