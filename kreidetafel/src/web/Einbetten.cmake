# Writes the page's script with the painter's module in it as hex (gzip packs hex tighter
# than base64). cmake -DVORLAGE=Seitenbibliothek.js -DMODUL=kreidetafel_malmodul.wasm -DZIEL=out -P
file(READ "${MODUL}" hex HEX)
file(READ "${VORLAGE}" skript)
string(REPLACE "@KREIDETAFEL_MALMODUL@" "${hex}" skript "${skript}")
file(WRITE "${ZIEL}" "${skript}")
