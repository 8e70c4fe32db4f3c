#!/usr/bin/env bash
# Installs what building for arm64 needs: on an arm64 machine the usual packages; elsewhere
# the cross compilers, qemu and Debian's arm64 multiarch packages of every library the build
# and its tests link. Installing those moves the machine's own copies of the same libraries
# to the same versions (libc6 among them), so only the steps that build for arm64 call this.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(uname -m)" = aarch64 ]; then
    exec scripts/setup.sh --test
fi
pakete=(qt6-base-dev qt6-wayland libgtest-dev libgmock-dev libbenchmark-dev libxkbcommon-dev
    libxkbcommon-x11-dev libxrandr-dev libx11-dev libwayland-dev)
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" dpkg --add-architecture arm64
    "${sudo_cmd[@]}" apt-get update -q
fi
exec scripts/setup.sh --test crossbuild-essential-arm64 qemu-user "${pakete[@]/%/:arm64}"
