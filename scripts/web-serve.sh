#!/usr/bin/env bash
# Serves dist/web (built by scripts/web.sh), or the folder given, on 127.0.0.1, port 8000
# or the one given, with the two headers that the pages' shared memory needs
# (Cross-Origin-Opener-Policy: same-origin, Cross-Origin-Embedder-Policy: require-corp).
# Ctrl+C ends it.
set -euo pipefail
wurzel="$(cd "$(dirname "$0")/.." && pwd)"
port="${1:-8000}"
ordner="${2:-$wurzel/dist/web}"
if [ ! -d "$ordner" ]; then
    echo "$ordner is missing: run scripts/web.sh first" >&2
    exit 1
fi
for seite in "$ordner"/*.html; do
    echo "http://127.0.0.1:${port}/$(basename "$seite")"
done
exec python3 "$wurzel/tests/web/web_server.py" "$ordner" "$port"
