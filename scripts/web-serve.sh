#!/usr/bin/env bash
# Serves dist/web (built by scripts/web.sh) on 127.0.0.1, port 8000 or the one given,
# with the two headers that the pages' shared memory needs. Ctrl+C ends it.
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8000}"
if [ ! -f dist/web/zecke.html ]; then
    echo "dist/web/zecke.html is missing: run scripts/web.sh first" >&2
    exit 1
fi
echo "The game: http://127.0.0.1:${port}/zecke.html"
exec python3 scripts/web_server.py dist/web "$port"
