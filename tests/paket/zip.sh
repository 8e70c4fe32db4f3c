#!/usr/bin/env bash
# The Windows zip unpacked: it holds the game, and every DLL a packed file needs is packed or
# part of Windows.
#   zip.sh ZIP FOLDER OBJDUMP
set -euo pipefail
zip=$1 ordner=$2 objdump=$3
name=zecke-windows-x86_64
rm -rf "$ordner"
mkdir -p "$ordner"
unzip -q "$zip" -d "$ordner"
ziel=$ordner/$name
[ -f "$ziel/zecke.exe" ] || { echo "no $name/zecke.exe in the zip" >&2; exit 1; }

fehlt=0
while read -r datei; do
    for dll in $("$objdump" -p "$datei" | sed -n 's/.*DLL Name: //p'); do
        klein=$(echo "$dll" | tr 'A-Z' 'a-z')
        case $klein in api-ms-win-* | ext-ms-*) continue ;; esac  # Windows' API sets
        if [ ! -f "$ziel/$dll" ] && [ ! -f "/usr/x86_64-w64-mingw32/lib/lib${dll%.dll}.a" ] &&
            [ ! -f "/usr/x86_64-w64-mingw32/lib/lib${klein%.dll}.a" ]; then
            echo "$datei needs $dll, which is not packed" >&2
            fehlt=1
        fi
    done
done < <(find "$ziel" \( -name '*.exe' -o -name '*.dll' \))
echo "$zip: $(du -k "$zip" | cut -f1) KiB"
exit "$fehlt"
