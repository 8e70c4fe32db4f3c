#!/usr/bin/env bash
# Builds Qt (from Debian's source) and GoogleTest for 64-bit Windows with MinGW, once per machine,
# into a cache outside the repository, keyed by version, options and toolchain.
#   scripts/windows-qt.sh          build what is missing, then print the two prefixes
#   scripts/windows-qt.sh --where  print the two prefixes; exit 1 if either is not built yet
#   scripts/windows-qt.sh --archiv unpack what is missing from prebuilt archives, never build;
#                                  exit 1, saying why, if an entry is still missing
# The cache lives in $KREIDETAFEL_CACHE (default ~/.cache/kreidetafel). A missing entry is
# first looked for as an archive named by its key (<key>.tar.zst, listed in the folder's
# SHA256SUMS) in $KREIDETAFEL_WINDOWS_ARCHIV, then in ../shared/windows-cache beside the
# repository; only an entry with no archive is built.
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

archiv_ordner=()
[ -n "${KREIDETAFEL_WINDOWS_ARCHIV:-}" ] && archiv_ordner+=("$KREIDETAFEL_WINDOWS_ARCHIV")
[ -d "$wurzel/../shared/windows-cache" ] && archiv_ordner+=("$(cd "$wurzel/../shared/windows-cache" && pwd)")

# Unpacks the archive of a cache entry after checking its checksum. Qt's installed files name
# the cache folder they were built in; in another cache they are pointed at this one.
entpacke() {
    local schluessel=$1 ordner=$2 alt
    local name=$schluessel.tar.zst
    if ! (cd "$ordner" && grep -E "^[0-9a-f]{64} [ *]?$name\$" SHA256SUMS 2>/dev/null |
        sha256sum --check --status 2>/dev/null); then
        echo "$ordner/$name: no matching checksum in SHA256SUMS there, not used" >&2
        return 1
    fi
    command -v zstd >/dev/null || "$wurzel/scripts/setup.sh" zstd >&2
    rm -rf "${cache:?}/$schluessel" "$cache/$schluessel.entpacken"
    mkdir -p "$cache/$schluessel.entpacken"
    tar --zstd -xf "$ordner/$name" -C "$cache/$schluessel.entpacken"
    [ -f "$cache/$schluessel.entpacken/$schluessel/install/.fertig" ] || {
        echo "$ordner/$name: no finished $schluessel/install inside" >&2
        return 1
    }
    mv "$cache/$schluessel.entpacken/$schluessel" "$cache/$schluessel"
    rmdir "$cache/$schluessel.entpacken"
    alt=$(sed -nE 's|.*"([^"]*)/'"$schluessel"'/toolchain.cmake".*|\1|p' \
        "$cache/$schluessel/install/lib/cmake/Qt6/qt.toolchain.cmake" 2>/dev/null | head -n 1)
    if [ -n "$alt" ] && [ "$alt" != "$cache" ]; then
        grep -rIlF "$alt/$schluessel" "$cache/$schluessel" |
            xargs -r sed -i "s|$alt/$schluessel|$cache/$schluessel|g"
    fi
    echo "$schluessel: unpacked from $ordner/$name (checksum ok)" >&2
}

# The first archive of this key whose checksum holds, unpacked.
aus_einem_archiv() {
    local schluessel=$1 ordner
    for ordner in "${archiv_ordner[@]}"; do
        if [ -f "$ordner/$schluessel.tar.zst" ] && entpacke "$schluessel" "$ordner"; then
            return 0
        fi
    done
    echo "$schluessel: no archive of this key in ${archiv_ordner[*]:-../shared/windows-cache (absent) or \$KREIDETAFEL_WINDOWS_ARCHIV (unset)}" >&2
    return 1
}

# Each missing entry from its archive, where one is found. Fails if one is still missing.
aus_archiven() {
    local prefix schluessel fehlt=0
    mkdir -p "$cache"
    for prefix in "$gtest_prefix" "$qt_prefix"; do
        schluessel=$(basename "$(dirname "$prefix")")
        if [ -f "$prefix/.fertig" ]; then
            echo "$schluessel: already in $cache" >&2
        elif ! aus_einem_archiv "$schluessel"; then
            fehlt=1
        fi
    done
    return $fehlt
}

if [ "${1:-}" = --archiv ]; then
    aus_archiven
    exit
fi
aus_archiven 2>&1 | sed 's/^/windows-qt: /' >&2 || true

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

# Debian's source package, fetched once a deb-src line for the installed suite exists. The
# line names the archive the machine's own deb entry for that suite uses, so a mirror stays.
hole_qt_quelle() {
    local liste=/etc/apt/sources.list.d/kreidetafel-deb-src.sources
    if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
        local sudo_cmd=()
        [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
        local suite archiv
        suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
        archiv=$(apt-get indextargets --format '$(REPO_URI)' "Release: $suite" \
            "Target-Of: deb" "Component: main" "Created-By: Packages" | head -n 1)
        if [ -z "$archiv" ]; then
            echo "windows-qt: no deb entry for $suite main in the apt sources to take sources from" >&2
            return 1
        fi
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
            "$archiv" "$suite" | "${sudo_cmd[@]}" tee "$liste" >/dev/null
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

if [ ! -f "$gtest_prefix/.fertig" ]; then
    echo "windows-qt: building GoogleTest for MinGW into $(dirname "$gtest_prefix")" >&2
    baue_gtest >&2
fi
if [ ! -f "$qt_prefix/.fertig" ]; then
    echo "windows-qt: building Qt $qt_version for MinGW into $qt_dir (about an hour)" >&2
    baue_qt >&2
fi
echo "$qt_prefix"
echo "$gtest_prefix"
