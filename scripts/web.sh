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

# The web preset: emscripten's toolchain, and node's path to Debian's modules (acorn), which
# emscripten's link step needs.
bau=build/web
cmake --preset web -DKREIDETAFEL_WERROR=ON -DKREIDETAFEL_BUILD_TESTS="$tests" >/dev/null
ziele=(zecke kreidetafel_beispiel beispiele)
if [ "$tests" = ON ]; then
    ziele+=(web_kern_test web_flaeche_test web_tafel_test web_spiel_test web_seite_test
        web_sollbilder web_schliessen)
fi
nice -n 10 cmake --build --preset web -j "${KREIDETAFEL_JOBS:-2}" --target "${ziele[@]}"

# The pages, each with every file the build wrote for it, the index and the service worker
# for hosts that cannot send the headers.
rm -rf dist/web
cmake --install "$bau" --component web --prefix dist/web >/dev/null

gz=0
for f in dist/web/zecke.*; do
    gz=$((gz + $(gzip -9 -c "$f" | wc -c)))
done
echo "dist/web: $(ls dist/web | wc -l) files; the game's page transfers $gz bytes gzipped"
