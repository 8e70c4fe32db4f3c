#!/usr/bin/env bash
# Builds the game and the example programs as web pages into dist/web: each program is
# a .html with its .js and .wasm (and a .worker.js where emscripten writes one). Installs
# what it needs first (emscripten, and for scripts/web-test.sh Chromium with its driver
# and Selenium).
# scripts/web-serve.sh then serves them.
set -euo pipefail
cd "$(dirname "$0")/.."

# KREIDETAFEL_WEB_TESTS=ON (scripts/web-test.sh) builds the unit tests for node too.
tests="${KREIDETAFEL_WEB_TESTS:-OFF}"
pakete=(emscripten chromium chromium-driver python3-selenium)
if [ "$tests" = ON ]; then
    pakete+=(googletest)
fi
bash scripts/setup.sh "${pakete[@]}"

# emscripten's link step runs its JavaScript tools with node; Debian keeps their
# modules (acorn) here, which a node from elsewhere does not look into.
if [ -d /usr/share/nodejs ]; then
    export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
fi

bau=build/web
emcmake cmake -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKREIDETAFEL_WERROR=ON \
    -DKREIDETAFEL_INSTALL=OFF -DKREIDETAFEL_BUILD_TESTS="$tests" >/dev/null
source scripts/beispiele.sh
beispiele_lesen "$bau"
ziele=(zecke kreidetafel_beispiel)
for b in "${beispiele[@]}"; do
    ziele+=("beispiel_$b")
done
if [ "$tests" = ON ]; then
    ziele+=(web_kern_test web_flaeche_test web_tafel_test web_spiel_test web_seite_test
        web_sollbilder web_schliessen)
fi
nice -n 10 cmake --build "$bau" -j "${KREIDETAFEL_JOBS:-2}" --target "${ziele[@]}"

rm -rf dist/web
mkdir -p dist/web
# A page names its script, which may name a worker script of its own (emscripten before
# 3.1.58): every file the build wrote for the program goes, under the name it was built with.
seite() {  # <built program without extension>
    [ -f "$1.html" ] || { echo "web.sh: $1.html was not built" >&2; exit 1; }
    cp "$1".* dist/web/
}
# For hosts that cannot send the headers.
cp kreidetafel/src/web/kopfzeilen.js dist/web/
seite "$bau/zecke/zecke"
seite "$bau/examples/beispiel"
for b in "${beispiele[@]}"; do
    seite "$bau/examples/$b"
done

{
    echo '<!doctype html><html lang="de"><head><meta charset="utf-8"><title>Kreidetafel</title></head><body>'
    echo '<h1>Kreidetafel</h1><ul>'
    echo '<li><a href="zecke.html">zecke</a>: das Spiel</li>'
    echo '<li><a href="beispiel.html">beispiel</a>: ein Rundgang durch die Bibliothek</li>'
    for b in "${beispiele[@]}"; do
        echo "<li><a href=\"$b.html\">$b</a></li>"
    done
    echo '</ul></body></html>'
} >dist/web/index.html

gz=0
for f in dist/web/zecke.*; do
    gz=$((gz + $(gzip -9 -c "$f" | wc -c)))
done
echo "dist/web: $(ls dist/web | wc -l) files; the game's page transfers $gz bytes gzipped"
