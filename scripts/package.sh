#!/usr/bin/env bash
# Builds the Debian packages zecke and libkreidetafel-dev into dist/, from a
# clean build of its own (build/package).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dpkg-dev

rm -rf build/package
cmake -S . -B build/package -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DKREIDETAFEL_BUILD_TESTS=OFF -DKREIDETAFEL_BUILD_BENCH=OFF \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} \
    >/dev/null
cmake --build build/package -j "$(nproc)"
(cd build/package && cpack -G DEB >/dev/null)
mkdir -p dist
rm -f dist/*.deb
cp build/package/*.deb dist/
ls -l dist/*.deb
