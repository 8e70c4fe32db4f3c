#!/usr/bin/env bash
# The arm64 leg: the release build for arm64 (a Raspberry Pi's Debian) and its unit and
# whole-program tests, through the arm64 workflow preset. On an x86-64 machine it
# cross-compiles against Debian's arm64 multiarch packages and runs the tests under
# qemu-aarch64; on an arm64 machine it builds and runs natively. Ends with
# "arm64: N passed, M failed, K skipped", counted from the tests' JUnit report.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

scripts/arm64-setup.sh

rc=0
mkdir -p build
rm -f build/arm64/arm64.xml  # a report from an earlier run never counts
KREIDETAFEL_WERROR=ON cmake --workflow --preset arm64 | tee build/arm64-test.log || rc=$?
read -r ok fehl skip < <(scripts/testergebnis.py build/arm64/arm64.xml)
[ "$rc" -ne 0 ] && [ "$fehl" -eq 0 ] && fehl=1
echo "arm64, passed only on the second run: $(scripts/testergebnis.py --nochmal build/arm64-test.log |
    paste -sd ' ' - | sed 's/^$/none/')"
echo "arm64 leg: $((SECONDS - start)) s"
echo "arm64: $ok passed, $fehl failed, $skip skipped"
[ "$fehl" -eq 0 ]
