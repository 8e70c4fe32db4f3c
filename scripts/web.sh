#!/usr/bin/env bash
# Builds the game and the example programs as web pages into dist/web, through the web preset:
# each program is a .html with its .js and .wasm (and a .worker.js where emscripten writes
# one), with the index and the service worker for hosts that cannot send the headers. Installs
# emscripten first where it is missing. scripts/web-serve.sh then serves them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh emscripten

cmake --preset web >/dev/null
nice -n 10 cmake --build --preset web -j "${KREIDETAFEL_JOBS:-2}"
rm -rf dist/web
cmake --install build/web --component web --prefix dist/web >/dev/null

gz=0
for f in dist/web/zecke.*; do
    gz=$((gz + $(gzip -9 -c "$f" | wc -c)))
done
echo "dist/web: $(ls dist/web | wc -l) files; the game's page transfers $gz bytes gzipped"
