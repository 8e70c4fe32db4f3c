#!/usr/bin/env bash
# The arm64 leg: the release build for arm64 (a Raspberry Pi's Debian) and its unit and
# whole-program tests, through the arm64 workflow preset. On an x86-64 machine it
# cross-compiles against Debian's arm64 multiarch packages and runs the tests under
# qemu-aarch64; on an arm64 machine it builds and runs natively. Ends with
# "arm64: N passed, M failed, K skipped", counted from the tests' JUnit report.
# Installing the arm64 packages upgrades the machine's own copies of the same libraries to
# the same versions (libc6 among them), so it happens here, in the step that needs them.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

# What the release build and its tests link, for arm64.
pakete=(qt6-base-dev qt6-wayland libgtest-dev libgmock-dev libbenchmark-dev libxkbcommon-dev
    libxkbcommon-x11-dev libxrandr-dev libx11-dev libwayland-dev)
if [ "$(uname -m)" = aarch64 ]; then
    scripts/setup.sh --test
else
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        "${sudo_cmd[@]}" dpkg --add-architecture arm64
        "${sudo_cmd[@]}" apt-get update -q
    fi
    scripts/setup.sh --test crossbuild-essential-arm64 qemu-user "${pakete[@]/%/:arm64}"
fi

rc=0
mkdir -p build
KREIDETAFEL_WERROR=ON cmake --workflow --preset arm64 | tee build/arm64-test.log || rc=$?
read -r ok fehl skip < <(scripts/testergebnis.py build/arm64/arm64.xml)
[ "$rc" -ne 0 ] && [ "$fehl" -eq 0 ] && fehl=1
echo "arm64, passed only on the second run: $(scripts/testergebnis.py --nochmal build/arm64-test.log |
    paste -sd ' ' - | sed 's/^$/none/')"
echo "arm64 leg: $((SECONDS - start)) s"
echo "arm64: $ok passed, $fehl failed, $skip skipped"
[ "$fehl" -eq 0 ]
