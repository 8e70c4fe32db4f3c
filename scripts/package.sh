#!/usr/bin/env bash
# Builds the Debian packages zecke and libkreidetafel-dev into dist/, from a clean build of
# their own, for each Debian architecture named (amd64, arm64, ...): by default the machine's
# own. The package presets do the work: `paket` for the machine's own architecture,
# `paket-arm64` to cross-build for arm64 (a Raspberry Pi) on another machine, with what
# scripts/arm64-setup.sh installs.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dpkg-dev

eigene=$(dpkg --print-architecture)
[ $# -gt 0 ] || set -- "$eigene"
mkdir -p dist
for arch in "$@"; do
    preset=paket
    if [ "$arch" != "$eigene" ]; then
        [ "$arch" = arm64 ] || { echo "package.sh: cannot build for $arch on $eigene" >&2; exit 2; }
        scripts/arm64-setup.sh
        preset=paket-arm64
    fi
    cmake --preset "$preset" --fresh >/dev/null
    cmake --build --preset "$preset"
    cpack --preset "$preset" >/dev/null
    rm -f dist/*_"$arch".deb
    cp build/"$preset"/*_"$arch".deb dist/
    ls -l dist/*_"$arch".deb
done
