#!/usr/bin/env bash
# Builds Qt (from Debian's source) and GoogleTest for 64-bit Windows with MinGW, once per machine,
# into a cache outside the repository, keyed by version, options and toolchain.
#   scripts/windows-qt.sh          build what is missing, then print the two prefixes
#   scripts/windows-qt.sh --where  print the two prefixes; exit 1 if either is not built yet
# The cache lives in $KREIDETAFEL_CACHE (default ~/.cache/kreidetafel).
set -euo pipefail
wurzel=$(cd "$(dirname "$0")/.." && pwd)
cache=${KREIDETAFEL_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kreidetafel}
werkzeugkette=$wurzel/cmake/x86_64-w64-mingw32.cmake
qt_version=6.4.2

qt_optionen=(
    -release -shared -nomake examples -nomake tests
    -no-pkg-config -no-icu -no-dbus -no-opengl -no-feature-vulkan
    -no-feature-network -no-feature-sql -no-feature-printsupport -no-feature-concurrent
    -no-feature-xml -no-feature-tabletevent -no-feature-zstd
    -qt-freetype -qt-harfbuzz -qt-libpng -qt-zlib -qt-pcre
    -no-libjpeg -no-gif
)

schluessel=$( { echo "$qt_version" "${qt_optionen[*]}"; cat "$werkzeugkette"; } | sha256sum | cut -c1-12)
qt_dir=$cache/qt-$qt_version-mingw-$schluessel
qt_prefix=$qt_dir/install
gtest_version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null || echo unknown)
gtest_schluessel=$( { echo "$gtest_version"; cat "$werkzeugkette"; } | sha256sum | cut -c1-12)
gtest_prefix=$cache/gtest-mingw-$gtest_schluessel/install

fertig() { [ -f "$qt_prefix/.fertig" ] && [ -f "$gtest_prefix/.fertig" ]; }

if [ "${1:-}" = --where ]; then
    echo "$qt_prefix"
    echo "$gtest_prefix"
    fertig
    exit
fi

"$wurzel/scripts/setup.sh" g++-mingw-w64-x86-64-posix qt6-base-dev-tools dpkg-dev

baue_qt() {
    mkdir -p "$qt_dir"
    # The toolchain file is copied: Qt's installed CMake files remember its path.
    cp "$werkzeugkette" "$qt_dir/toolchain.cmake"
    if [ ! -f "$qt_dir/source/configure" ]; then
        hole_qt_quelle
    fi
    # A build cut short goes on where it stopped.
    if [ ! -f "$qt_dir/build/build.ninja" ]; then
        rm -rf "$qt_dir/build" "$qt_prefix"
        mkdir -p "$qt_dir/build"
        (cd "$qt_dir/build" &&
            nice -n 19 "$qt_dir/source/configure" -prefix "$qt_prefix" \
                -xplatform win32-g++ -qt-host-path /usr "${qt_optionen[@]}" \
                -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_dir/toolchain.cmake" \
                -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake)
    fi
    (
        cd "$qt_dir/build"
        nice -n 19 cmake --build . --parallel "${KREIDETAFEL_QT_JOBS:-2}"
        nice -n 19 cmake --install .
    )
    touch "$qt_prefix/.fertig"
}

# Debian's source package, fetched once a deb-src line for the installed suite exists.
hole_qt_quelle() {
    local liste=/etc/apt/sources.list.d/kreidetafel-deb-src.sources
    if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
        local sudo_cmd=()
        [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
        local suite
        suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
        printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$suite" | "${sudo_cmd[@]}" tee "$liste" >/dev/null
        "${sudo_cmd[@]}" apt-get update -q
    fi
    rm -rf "$qt_dir/holen" "$qt_dir/source"
    mkdir -p "$qt_dir/holen"
    (cd "$qt_dir/holen" && apt-get source -q qt6-base)
    mv "$qt_dir"/holen/qt6-base-"$qt_version"*/ "$qt_dir/source"
    rm -rf "$qt_dir/holen"
}

baue_gtest() {
    local dir
    dir=$(dirname "$gtest_prefix")
    rm -rf "$dir"
    nice -n 19 cmake -S /usr/src/googletest -B "$dir/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$werkzeugkette" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$gtest_prefix" -DBUILD_GMOCK=ON >/dev/null
    nice -n 19 cmake --build "$dir/build" --parallel 2
    cmake --install "$dir/build" >/dev/null
    touch "$gtest_prefix/.fertig"
}

[ -f "$gtest_prefix/.fertig" ] || baue_gtest >&2
[ -f "$qt_prefix/.fertig" ] || baue_qt >&2
echo "$qt_prefix"
echo "$gtest_prefix"
