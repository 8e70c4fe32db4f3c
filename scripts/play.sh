#!/usr/bin/env bash
# Installs what building and playing needs (and nothing for the tests), builds the
# game in release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)" --target zecke
exec build/play/zecke/zecke "$@"
