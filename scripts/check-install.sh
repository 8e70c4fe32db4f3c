#!/usr/bin/env bash
# Installs the library into temporary prefixes, static (from build/release) and
# shared (from a build of its own), and builds and runs a user's programs against
# each: through find_package (tests/verbraucher) and through a plain
# g++ main.cpp $(pkg-config --cflags --libs ...).
set -euo pipefail
cd "$(dirname "$0")/.."
quelle=$PWD
# A fixed place, so that a compiler cache finds the shared build's objects again.
arbeit=$PWD/build/check-install
rm -rf "$arbeit"
mkdir -p -m 700 "$arbeit"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$arbeit

# Runs a program and checks its exit status 0 and its one line of output.
laufe() {
    local erwartet=$1
    shift
    local zeile status=0
    zeile=$("$@" 2>"$arbeit/fehler") || status=$?
    if [ "$status" -ne 0 ] || [ "$zeile" != "$erwartet" ]; then
        echo "check-install: $* ended with $status and printed '$zeile'; expected 0 and '$erwartet'" >&2
        cat "$arbeit/fehler" >&2
        exit 1
    fi
}

# Builds and runs both programs against the library installed in $1.
pruefe() {
    local prefix=$1 art=$2
    echo "--- $art: find_package"
    cmake -S tests/verbraucher -B "$arbeit/$art-cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
    cmake --build "$arbeit/$art-cmake" >/dev/null
    laufe "tafel gezeichnet" "$arbeit/$art-cmake/kreidetafel"
    laufe "kern gezeichnet" "$arbeit/$art-cmake/kern"

    echo "--- $art: pkg-config"
    local pc
    pc=$(find "$prefix" -name kreidetafel.pc -printf '%h')
    export PKG_CONFIG_PATH=$pc LD_LIBRARY_PATH=$(dirname "$pc")
    # shellcheck disable=SC2046
    g++ -Wall -Wextra -Werror tests/verbraucher/tafel.cpp -o "$arbeit/$art-tafel" \
        $(pkg-config --cflags --libs kreidetafel)
    # shellcheck disable=SC2046
    g++ -Wall -Wextra -Werror tests/verbraucher/kern.cpp -o "$arbeit/$art-kern" \
        $(pkg-config --cflags --libs kreidetafel-kern)
    laufe "tafel gezeichnet" "$arbeit/$art-tafel"
    laufe "kern gezeichnet" "$arbeit/$art-kern"
    unset PKG_CONFIG_PATH LD_LIBRARY_PATH
}

echo "=== install: static"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target kreidetafel_qt kreidetafel_kern >/dev/null
cmake --install build/release --component entwicklung --prefix "$arbeit/statisch" >/dev/null
pruefe "$arbeit/statisch" statisch

echo "=== install: shared"
cmake -S "$quelle" -B "$arbeit/bau" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
    -DKREIDETAFEL_BUILD_GAME=OFF -DKREIDETAFEL_BUILD_BENCH=OFF -DKREIDETAFEL_WERROR=ON \
    ${CMAKE_CXX_COMPILER_LAUNCHER:+-DCMAKE_CXX_COMPILER_LAUNCHER=$CMAKE_CXX_COMPILER_LAUNCHER} \
    >/dev/null
cmake --build "$arbeit/bau" -j "$(nproc)" >/dev/null
cmake --install "$arbeit/bau" --prefix "$arbeit/geteilt" >/dev/null
# Only what the headers mark leaves the shared libraries.
if nm -DC --defined-only "$arbeit/geteilt"/lib*/libkreidetafel-kern.so | grep -q 'zufallsZahl'; then
    echo "check-install: an internal function is exported" >&2
    exit 1
fi
pruefe "$arbeit/geteilt" geteilt
echo "install checks passed"
