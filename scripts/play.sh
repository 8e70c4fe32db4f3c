#!/usr/bin/env bash
# Installs what is missing, builds the game in release and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zecke
exec build/release/zecke/zecke "$@"
