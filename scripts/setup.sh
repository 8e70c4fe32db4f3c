#!/usr/bin/env bash
# Installs the Debian packages that building and playing needs; with --test also
# those the tests, benchmarks, documentation and packaging need; with --klasse those the class
# server needs; and any named as further arguments. Does nothing when all are there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libxrandr-dev libx11-dev libxkbcommon-dev libxkbcommon-x11-dev
    libwayland-dev xkb-data
)
if [ "${1:-}" = "--test" ]; then
    shift
    packages+=(
        libgtest-dev libgmock-dev googletest libbenchmark-dev
        xvfb xdotool
        # The desktop tests: Wayland (weston, Qt's wayland platform), a German layout
        # and locale (setxkbmap, localedef's sources), HiDPI (xrdb), screenshots (convert).
        weston qt6-wayland x11-xkb-utils x11-xserver-utils locales imagemagick
        # The fuzz target (libFuzzer): the release's own clang, whichever version that is.
        clang libclang-rt-dev
        doxygen dpkg-dev lintian desktop-file-utils clang-format
        # The class server: its JSON, hashes and HTTP, the sandbox of its compiles, nginx
        # before two of them, the compiler it runs, and the browser its page is tested in.
        nlohmann-json3-dev libssl-dev libcpp-httplib-dev bubblewrap nginx
        emscripten chromium chromium-driver python3-selenium
        # The Debian 13 leg's system.
        debootstrap debian-archive-keyring
    )
    # The class server's page, built by npm: Debian's only where no npm is found, as for
    # --klasse.
    command -v npm >/dev/null || packages+=(npm)
fi
if [ "${1:-}" = "--klasse" ]; then
    shift
    packages+=(nlohmann-json3-dev libssl-dev libcpp-httplib-dev bubblewrap emscripten)
    # The page's bundle is built by npm; a machine with its own node has its own npm, which
    # Debian's npm package would conflict with.
    command -v npm >/dev/null || packages+=(npm)
fi
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
