#!/usr/bin/env bash
# Builds the Debian packages (scripts/package.sh) for this machine's architecture and, on an
# x86-64 machine, for arm64 too; unpacks each architecture's packages into a scratch root,
# checks their layout, desktop entry and dependencies, builds a user's programs against the
# unpacked library (an arm64 one cross-built and run under qemu-aarch64), and runs lintian,
# which must report no error.
set -euo pipefail
cd "$(dirname "$0")/.."
eigene=$(dpkg --print-architecture)
architekturen=("$eigene")
[ "$eigene" = amd64 ] && architekturen+=(arm64)
scripts/package.sh "${architekturen[@]}" >/dev/null
wurzel=
trap '[ -z "$wurzel" ] || rm -rf "$wurzel"' EXIT

fehler=0
fehlt() {
    echo "check-package ($arch): $*" >&2
    fehler=1
}

# The packages of one architecture, $arch.
pruefen() {
    echo "--- $arch"
    [ -z "$wurzel" ] || rm -rf "$wurzel"
    wurzel=$(mktemp -d)
    spiel=$(ls dist/zecke_*_"$arch".deb)
    dev=$(ls dist/libkreidetafel-dev_*_"$arch".deb)
    for deb in "$spiel" "$dev"; do
        dpkg-deb -x "$deb" "$wurzel"
    done

    # Programs for another architecture are cross-built and run under its emulator.
    local multiarch starter=() cxx=g++ fremd=()
    multiarch=$(dpkg-architecture -a"$arch" -qDEB_HOST_MULTIARCH 2>/dev/null)
    if [ "$arch" != "$eigene" ]; then
        starter=(qemu-aarch64)
        cxx=aarch64-linux-gnu-g++
        fremd=(-DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/aarch64-linux-gnu.cmake")
    fi
    [ "$(dpkg-deb -f "$spiel" Architecture)" = "$arch" ] || fehlt "zecke is not for $arch"
    for datei in \
        usr/games/zecke \
        usr/share/applications/zecke.desktop \
        usr/share/icons/hicolor/scalable/apps/zecke.svg \
        usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/zecke.png \
        usr/share/man/man6/zecke.6.gz \
        usr/share/doc/{zecke,libkreidetafel-dev}/{copyright,changelog.gz} \
        usr/include/kreidetafel/{Kreidetafel,Export,Kreis}.h \
        "usr/lib/$multiarch"/libkreidetafel{,-kern}.a \
        "usr/lib/$multiarch"/cmake/Kreidetafel/KreidetafelConfig{,Version}.cmake \
        "usr/lib/$multiarch"/pkgconfig/kreidetafel{,-kern}.pc; do
        [ -f "$wurzel/$datei" ] || fehlt "missing /$datei"
    done
    [ -x "$wurzel/usr/games/zecke" ] || fehlt "/usr/games/zecke is not executable"
    desktop-file-validate "$wurzel/usr/share/applications/zecke.desktop" || fehlt "desktop entry invalid"
    grep -qx 'Categories=Game;ArcadeGame;' "$wurzel/usr/share/applications/zecke.desktop" ||
        fehlt "desktop entry without its categories"
    for groesse in 16 24 32 48 64 128 256; do
        png="$wurzel/usr/share/icons/hicolor/${groesse}x${groesse}/apps/zecke.png"
        # Width and height stand big-endian at bytes 16 to 23 of a PNG.
        masse=$(od -An -j16 -N8 -tu1 "$png" |
            awk '{print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8}')
        [ "$masse" = "${groesse}x${groesse}" ] || fehlt "icon $groesse is $masse"
    done
    abhaengig=$(dpkg-deb -f "$spiel" Depends)
    for paket in libqt6widgets6 libqt6gui6 libqt6core6 libc6; do
        [[ "$abhaengig" == *"$paket"* ]] || fehlt "zecke does not depend on $paket: $abhaengig"
    done
    [[ "$(dpkg-deb -f "$dev" Depends)" == *qt6-base-dev* ]] || fehlt "libkreidetafel-dev lacks qt6-base-dev"
    [ "$fehler" -eq 0 ] || exit 1

    # A user's programs against the unpacked development files.
    export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$wurzel
    cmake -S tests/verbraucher -B "$wurzel/bau" -G Ninja -DCMAKE_PREFIX_PATH="$wurzel/usr" \
        "${fremd[@]}" >/dev/null
    cmake --build "$wurzel/bau" >/dev/null
    [ "$("${starter[@]}" "$wurzel/bau/kreidetafel" 2>/dev/null)" = "tafel gezeichnet" ] ||
        fehlt "find_package program"
    # shellcheck disable=SC2046
    "$cxx" tests/verbraucher/kern.cpp -o "$wurzel/kern" \
        $(PKG_CONFIG_LIBDIR="$wurzel/usr/lib/$multiarch/pkgconfig" PKG_CONFIG_SYSROOT_DIR=$wurzel \
            pkg-config --cflags --libs kreidetafel-kern)
    [ "$("${starter[@]}" "$wurzel/kern")" = "kern gezeichnet" ] || fehlt "pkg-config program"

    echo "--- lintian"
    lintian --fail-on error --tag-display-limit 0 "$spiel" "$dev" || fehlt "lintian reports errors"
    [ "$fehler" -eq 0 ] || exit 1
    for deb in "$spiel" "$dev"; do
        echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $(dpkg-deb -f "$deb" Depends)"
    done
}

for arch in "${architekturen[@]}"; do
    pruefen
done
echo "package checks passed: ${architekturen[*]}"
