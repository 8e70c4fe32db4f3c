#!/usr/bin/env bash
# Installs what the class server needs, builds it (the library for the browser, the page, the
# server) and starts it on http://127.0.0.1:8080/. Its options follow, for example
# `--adresse 0.0.0.0` for a whole class, `--port 9000`, `--hilfe` for all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --klasse

fehlt=()
command -v em++ >/dev/null || fehlt+=("emscripten (em++)")
command -v bwrap >/dev/null || fehlt+=("bubblewrap (bwrap)")
command -v npm >/dev/null || fehlt+=("npm")
if [ ${#fehlt[@]} -gt 0 ]; then
    echo "klasse.sh: missing: ${fehlt[*]}; install them (scripts/setup.sh --klasse) and start again." >&2
    exit 1
fi

cmake --preset klasse >/dev/null
cmake --build --preset klasse -j "$(nproc)"
exec build/klasse/klasse/kreidetafel-klasse "$@"
