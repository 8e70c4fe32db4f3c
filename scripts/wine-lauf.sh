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
# Wine keeps the host's QT_ variables from Windows programs and passes WINEQT_ ones
# on without the prefix: a test's QT_SCALE_FACTOR reaches the program that way.
# Plugin paths and platforms of the host's own Qt stay behind.
while IFS='=' read -r name wert; do
    case $name in
        QT_PLUGIN_PATH | QT_QPA_PLATFORM_PLUGIN_PATH) continue ;;
        QT_QPA_PLATFORM) case $wert in windows* | offscreen* | minimal*) ;; *) continue ;; esac ;;
    esac
    export "WINE$name=${!name}"
done < <(env | grep -E '^QT_[A-Z0-9_]*=' || true)
if [ "${KREIDETAFEL_WINE_NUR_PROGRAMM:-}" = 1 ]; then
    unset WINEPATH WINEQT_PLUGIN_PATH
    exec wine "$@"
fi
pfade=("$(windows /usr/lib/gcc/x86_64-w64-mingw32/12-posix)" "$(windows /usr/x86_64-w64-mingw32/lib)")
if [ -n "${KREIDETAFEL_QT_PREFIX:-}" ]; then
    pfade+=("$(windows "$KREIDETAFEL_QT_PREFIX/bin")")
    WINEQT_PLUGIN_PATH=$(windows "$KREIDETAFEL_QT_PREFIX/plugins")
    export WINEQT_PLUGIN_PATH
fi
WINEPATH=$(IFS=';'; echo "${pfade[*]}")
export WINEPATH
exec wine "$@"
