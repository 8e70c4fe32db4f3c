#!/usr/bin/env bash
# Packs the Windows build into a zip that runs on its own: the game, the example, Qt's DLLs
# and the Windows platform plugin, MinGW's runtime DLLs and the license, all in one folder.
#   scripts/windows-paket.sh BUILD_DIR QT_PREFIX ZIP
set -euo pipefail
bau=$1 qt=$2 zip=$3
wurzel=$(cd "$(dirname "$0")/.." && pwd)
name=zecke-windows-x86_64
inhalt=$(mktemp -d)
trap 'rm -rf "$inhalt"' EXIT
ziel=$inhalt/$name
mkdir -p "$ziel/platforms" "$ziel/styles"

cp "$(find "$bau" -name zecke.exe -print -quit)" "$(find "$bau" -name kreidetafel_beispiel.exe -print -quit)" "$ziel/"
cp "$qt"/bin/Qt6Core.dll "$qt"/bin/Qt6Gui.dll "$qt"/bin/Qt6Widgets.dll "$ziel/"
cp "$qt"/plugins/platforms/qwindows.dll "$ziel/platforms/"
if [ -f "$qt"/plugins/styles/qwindowsvistastyle.dll ]; then
    cp "$qt"/plugins/styles/qwindowsvistastyle.dll "$ziel/styles/"
else
    rmdir "$ziel/styles"
fi
cp /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libstdc++-6.dll \
    /usr/lib/gcc/x86_64-w64-mingw32/12-posix/libgcc_s_seh-1.dll \
    /usr/x86_64-w64-mingw32/lib/libwinpthread-1.dll "$ziel/"
[ -f "$wurzel/LICENSE" ] && cp "$wurzel/LICENSE" "$ziel/LICENSE.txt"
find "$ziel" \( -name '*.exe' -o -name '*.dll' \) -exec x86_64-w64-mingw32-strip --strip-unneeded {} +

# Every DLL a packed file needs is packed or part of Windows.
fehlt=0
while read -r datei; do
    for dll in $(x86_64-w64-mingw32-objdump -p "$datei" | sed -n 's/.*DLL Name: //p'); do
        klein=$(echo "$dll" | tr 'A-Z' 'a-z')
        case $klein in api-ms-win-* | ext-ms-*) continue ;; esac  # Windows' API sets
        if [ ! -f "$ziel/$dll" ] && [ ! -f "/usr/x86_64-w64-mingw32/lib/lib${dll%.dll}.a" ] &&
            [ ! -f "/usr/x86_64-w64-mingw32/lib/lib${klein%.dll}.a" ]; then
            echo "windows-paket: $datei needs $dll, which is not packed" >&2
            fehlt=1
        fi
    done
done < <(find "$ziel" \( -name '*.exe' -o -name '*.dll' \))
[ $fehlt -eq 0 ]

mkdir -p "$(dirname "$zip")"
rm -f "$zip"
(cd "$inhalt" && zip -q -r -9 "$zip" "$name")
echo "$zip: $(du -k "$zip" | cut -f1) KiB"
