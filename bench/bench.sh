#!/usr/bin/env bash
# Builds the benchmarks in release and runs them: the core, painter and frame, then the
# board widget on Qt's offscreen platform. Google Benchmark's flags apply to both.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh libbenchmark-dev
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kreidetafel_bench kreidetafel_qt_bench
build/release/bench/kreidetafel_bench "$@"
QT_QPA_PLATFORM=offscreen build/release/bench/kreidetafel_qt_bench "$@"
