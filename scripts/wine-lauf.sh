#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine: the MinGW runtime and Qt's DLLs on the
# search path, Wine's own chatter off. Used as CMake's emulator for the Windows build's tests.
#   KREIDETAFEL_WINEPREFIX  the Wine prefix (made on first use); default: one beside this build
#   KREIDETAFEL_QT_PREFIX   Qt for MinGW, for its DLLs and plugins
#   KREIDETAFEL_WINE_NUR_PROGRAMM=1  neither MinGW's nor Qt's folders: the program brings its own
set -euo pipefail
export WINEPREFIX=${KREIDETAFEL_WINEPREFIX:-${WINEPREFIX:-$HOME/.wine-kreidetafel}}
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}  # no Mono or Gecko prompt
windows() { local p; p=$(realpath -m "$1"); echo "Z:${p//\//\\}"; }
if [ "${KREIDETAFEL_WINE_NUR_PROGRAMM:-}" = 1 ]; then
    unset WINEPATH QT_PLUGIN_PATH
    exec wine "$@"
fi
pfade=("$(windows /usr/lib/gcc/x86_64-w64-mingw32/12-posix)" "$(windows /usr/x86_64-w64-mingw32/lib)")
if [ -n "${KREIDETAFEL_QT_PREFIX:-}" ]; then
    pfade+=("$(windows "$KREIDETAFEL_QT_PREFIX/bin")")
    QT_PLUGIN_PATH=$(windows "$KREIDETAFEL_QT_PREFIX/plugins")
    export QT_PLUGIN_PATH
fi
WINEPATH=$(IFS=';'; echo "${pfade[*]}")
export WINEPATH
exec wine "$@"
