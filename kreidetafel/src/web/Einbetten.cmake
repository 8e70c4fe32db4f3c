# Writes the page with the painter's module in it as hex (gzip packs hex tighter than
# base64). cmake -DVORLAGE=Seite.html -DMODUL=kreidetafel_malmodul.wasm -DZIEL=out -P
file(READ "${MODUL}" hex HEX)
file(READ "${VORLAGE}" seite)
string(REPLACE "@KREIDETAFEL_MALMODUL@" "${hex}" seite "${seite}")
file(WRITE "${ZIEL}" "${seite}")
