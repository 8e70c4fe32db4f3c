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
# to hang at exit. The unit tests run one after another in a prefix of their own.
echo "=== Windows: unit tests under Wine ==="
export KREIDETAFEL_WINEPREFIX=$bau/wine-einheiten
prefix_anlegen "$KREIDETAFEL_WINEPREFIX"
dienste_starten "$KREIDETAFEL_WINEPREFIX"
einheiten_log=$bau/einheiten.log
set +e
ctest --test-dir "$bau" -j 1 --output-on-failure --timeout 300 2>&1 | tee "$einheiten_log"
set -e
wineserver_beenden "$KREIDETAFEL_WINEPREFIX"

# The whole-program tests are the Linux ones, pointed at the Windows programs under Wine.
echo "=== Windows: whole-program tests under Wine in Xvfb ==="
for programm in zecke kreidetafel_beispiel; do
    exe=$(find "$bau" -name "$programm.exe" -print -quit)
    variable=KREIDETAFEL_EXE_$programm
    cat >"$wirt/$programm-wine.sh" <<EOF
#!/usr/bin/env bash
# $programm.exe under Wine (\$$variable names another copy). Each run starts Wine anew on
# the display it is given: Wine's desktop serves the display it started on, and its
# services, started here writing nowhere, hold no test's output pipe open. The program
# keeps this script's process, so the test's kill reaches it.
export KREIDETAFEL_WINEPREFIX=\${KREIDETAFEL_WINEPREFIX:-$bau/wine-programme}
WINEPREFIX=\$KREIDETAFEL_WINEPREFIX wineserver -k 2>/dev/null
WINEPREFIX=\$KREIDETAFEL_WINEPREFIX wineserver -w
"$wurzel/scripts/wine-lauf.sh" cmd /c exit </dev/null >/dev/null 2>&1
exec "$wurzel/scripts/wine-lauf.sh" "\${$variable:-$exe}" "\$@"
EOF
    chmod +x "$wirt/$programm-wine.sh"
done
cmake -S . -B "$wirt" -G Ninja "${cache[@]}" -DCMAKE_BUILD_TYPE=Release \
    -DKREIDETAFEL_BUILD_BENCH=OFF \
    -DKREIDETAFEL_ZECKE_PROGRAMM="$wirt/zecke-wine.sh" \
    -DKREIDETAFEL_BEISPIEL_PROGRAMM="$wirt/kreidetafel_beispiel-wine.sh" >/dev/null
cmake --build "$wirt" -j 2 --target programm_test beispiel_test
export KREIDETAFEL_WINEPREFIX=$bau/wine-programme
export KREIDETAFEL_UNTER_WINE=1
prefix_anlegen "$KREIDETAFEL_WINEPREFIX"
programme_log=$wirt/programme.log
: >"$programme_log"
for t in tests/spiel/programm_test tests/fenster/beispiel_test; do
    "$wirt/$t" --gtest_filter="${KREIDETAFEL_WINE_FILTER:-*}" 2>&1 | tee -a "$programme_log" || true
    wineserver_beenden "$KREIDETAFEL_WINEPREFIX"
done

echo "=== Windows: package ==="
scripts/windows-paket.sh "$bau" "$qt" "$paket"

# The zip alone: unpacked into a new prefix, with no MinGW or Qt folder on Wine's path.
echo "=== Windows: the zip in a clean Wine prefix ==="
probe=$(mktemp -d)
trap 'wineserver_beenden "$probe/prefix"; rm -rf "$probe"' EXIT
unzip -q "$paket" -d "$probe"
export KREIDETAFEL_WINEPREFIX=$probe/prefix KREIDETAFEL_WINE_NUR_PROGRAMM=1
export KREIDETAFEL_EXE_zecke=$probe/zecke-windows-x86_64/zecke.exe
prefix_anlegen "$KREIDETAFEL_WINEPREFIX"
paket_log=$wirt/paket.log
"$wirt/tests/spiel/programm_test" --gtest_filter=Programm.EineRundeSpielenUndDieNaechsteStarten \
    2>&1 | tee "$paket_log" || true

# Closing lines: what ran under Wine, and how many tests passed.
einheiten() { sed -nE 's/.*tests passed, ([0-9]+) tests failed out of ([0-9]+).*/\2 \1/p' "$1" | tail -n 1; }
gtest() {
    awk '/^\[  PASSED  \] [0-9]+ test/ { ok += $4 } /^\[  FAILED  \] [0-9]+ test/ { f += $4 }
         END { print ok + 0, f + 0 }' "$1"
}
read -r e_von e_fehl < <(einheiten "$einheiten_log" || true)
read -r p_ok p_fehl < <(gtest "$programme_log")
read -r z_ok z_fehl < <(gtest "$paket_log")
e_von=${e_von:-0} e_fehl=${e_fehl:-1}
ok=$((e_von - e_fehl + p_ok + z_ok))
fehl=$((e_fehl + p_fehl + z_fehl))
[ "$z_ok" -eq 0 ] && fehl=$((fehl + 1))
echo
echo "Ran under $(wine --version 2>/dev/null): $((e_von - e_fehl)) of $e_von unit tests;" \
    "$p_ok of $((p_ok + p_fehl)) whole-program tests of the game and the example in Xvfb;"
echo "the game from the unpacked zip in a clean prefix: $([ "$z_ok" -gt 0 ] && [ "$z_fehl" -eq 0 ] &&
    echo played and closed with status 0 || echo FAILED)."
echo "Package: dist/zecke-windows-x86_64.zip, $(du -k "$paket" | cut -f1) KiB; $((SECONDS - start)) s."
echo "Windows: $ok passed, $fehl failed"
[ "$fehl" -eq 0 ]
