#!/usr/bin/env bash
# Packs the Windows build into a zip that runs on its own, through CPack's ZIP generator (the
# contents are listed in cmake/WindowsPaket.cmake), and checks that every DLL a packed file needs
# is packed or part of Windows.
#   scripts/windows-paket.sh BUILD_DIR ZIP
set -euo pipefail
bau=$1 zip=$2
name=zecke-windows-x86_64
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT

(cd "$bau" && cpack -G ZIP -B "$arbeit/cpack" >/dev/null)
unzip -q "$arbeit/cpack/$name.zip" -d "$arbeit/inhalt"
ziel=$arbeit/inhalt/$name
[ -f "$ziel/zecke.exe" ] || { echo "windows-paket: no $name/zecke.exe in the zip" >&2; exit 1; }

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
mv -f "$arbeit/cpack/$name.zip" "$zip"
echo "$zip: $(du -k "$zip" | cut -f1) KiB"
