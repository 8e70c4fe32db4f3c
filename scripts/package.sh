#!/usr/bin/env bash
# Builds the Debian packages zecke and libkreidetafel-dev into dist/, from a clean build of
# their own (build/package-ARCH), for each Debian architecture named (amd64, arm64, ...): by
# default the machine's own. arm64 on another machine is cross-built (cmake/aarch64-linux-gnu.cmake,
# with what scripts/arm64-setup.sh installs), as for a Raspberry Pi.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dpkg-dev

eigene=$(dpkg --print-architecture)
[ $# -gt 0 ] || set -- "$eigene"
mkdir -p dist
for arch in "$@"; do
    fremd=()
    if [ "$arch" != "$eigene" ]; then
        [ "$arch" = arm64 ] || { echo "package.sh: cannot build for $arch on $eigene" >&2; exit 2; }
        scripts/arm64-setup.sh
        fremd=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake")
    fi
    # Debian's library folder; CMake picks it by itself only when it builds natively.
    multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
    bau=build/package-$arch
    rm -rf "$bau"
    cmake -S . -B "$bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
        -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" \
        -DKREIDETAFEL_BUILD_TESTS=OFF -DKREIDETAFEL_BUILD_BENCH=OFF "${fremd[@]}" \
        ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} \
        >/dev/null
    cmake --build "$bau" -j "$(nproc)"
    # dpkg-shlibdeps reads the libraries' package names for the packages' architecture.
    (cd "$bau" && DEB_HOST_ARCH=$arch cpack -G DEB >/dev/null)
    rm -f dist/*_"$arch".deb
    cp "$bau"/*_"$arch".deb dist/
    ls -l dist/*_"$arch".deb
done
