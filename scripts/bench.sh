#!/usr/bin/env bash
# Builds the benchmarks in release and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh libbenchmark-dev
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kreidetafel_bench
exec build/release/bench/kreidetafel_bench "$@"
