#!/usr/bin/env bash
# The unpacked packages' layout, desktop entry, icons and dependencies:
#   inhalt.sh BUILD_DIR ROOT ARCH MULTIARCH
set -euo pipefail
bau=$1 wurzel=$2 arch=$3 multiarch=$4
spiel=$(ls "$bau"/zecke_*_"$arch".deb)
dev=$(ls "$bau"/libkreidetafel-dev_*_"$arch".deb)
fehler=0
fehlt() {
    echo "$arch: $*" >&2
    fehler=1
}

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
for deb in "$spiel" "$dev"; do
    echo "$(basename "$deb"): $(stat -c %s "$deb") bytes; Depends: $(dpkg-deb -f "$deb" Depends)"
done
exit "$fehler"
