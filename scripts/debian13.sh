#!/usr/bin/env bash
# The Debian 13 leg: a fresh Debian 13 (trixie) system in a chroot, made by debootstrap
# from the mirror this machine's apt already uses, and inside it, as a new user would:
# the set-up, the release build with warnings as errors and its tests, and the browser
# leg with its node and Chromium tests. Their JUnit reports come back as debian13-release.xml
# and debian13-web.xml, for the test command's closing lines.
#   scripts/debian13.sh            the whole leg
#   scripts/debian13.sh system     only makes the system (with what the set-up installs),
#                                  so that its downloads can run beside other work
# The system is made once a day and kept in $KREIDETAFEL_CACHE (~/.cache/kreidetafel);
# yesterday's is removed. Needs root, debootstrap and unshare.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
schritt="${1:-alles}"
case "$schritt" in
    alles | system) ;;
    *) echo "usage: scripts/debian13.sh [system]" >&2; exit 2 ;;
esac

# debootstrap and chroot need root.
[ "$(id -u)" -eq 0 ] || exec sudo "$0" "$@"
bash scripts/setup.sh debootstrap debian-archive-keyring

cache="${KREIDETAFEL_CACHE:-$HOME/.cache/kreidetafel}"
wurzel="$cache/debian13-$(date +%F)"
quelle=/root/kreidetafel

# The first Debian mirror in this machine's apt sources (deb822 or one-line form), security
# archives left out.
spiegel() {
    local uri
    uri=$({
        cat /etc/apt/sources.list.d/*.sources 2>/dev/null | awk '
            /^[[:space:]]*$/ { if (uri != "" && suites !~ /-security/) print uri; uri = ""; suites = "" }
            /^URIs:/ { uri = $2 } /^Suites:/ { suites = $0 }
            END { if (uri != "" && suites !~ /-security/) print uri }'
        cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
            awk '$1 == "deb" && $3 !~ /-security/ { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; break } }'
    } | sed -n 1p)
    [ -n "$uri" ] || { echo "debian13.sh: no Debian mirror in this machine's apt sources" >&2; exit 1; }
    echo "$uri"
}

# Runs a command in the system, in a mount namespace of its own: the mounts end with it. The
# system becomes the namespace's root by pivot_root, not chroot: the kernel refuses a user
# namespace to a process in a chroot, and the class server's sandbox needs one.
drinnen() {
    unshare --mount --propagation private -- bash -c '
        set -e
        w=$1; shift
        mount --bind "$w" "$w"
        mount -t proc proc "$w/proc"
        mount --rbind /sys "$w/sys"
        mount --rbind /dev "$w/dev"
        mount -t tmpfs tmpfs "$w/tmp"
        mkdir -p "$w/run/shm" "$w/.alte-wurzel"
        cd "$w"
        pivot_root . .alte-wurzel
        cd /
        umount -l /.alte-wurzel
        exec "$@"' _ "$wurzel" \
        env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        TERM="${TERM:-dumb}" DEBIAN_FRONTEND=noninteractive "${vertrauen[@]}" "$@"
}

# The tracked and new files of this tree, without its build folders.
quelle_kopieren() {
    mkdir -p "$wurzel$quelle"
    find "$wurzel$quelle" -mindepth 1 -maxdepth 1 ! -name build ! -name dist -exec rm -rf --one-file-system {} +
    git ls-files -z -co --exclude-standard | tar --null -T - -cf - | tar -xf - -C "$wurzel$quelle"
}

if [ ! -e "$wurzel/.fertig" ]; then
    for alt in "$cache"/debian13-*; do
        [ -d "$alt" ] && rm -rf --one-file-system "$alt"
    done
    mkdir -p "$cache"
    mirror=$(spiegel)
    echo "== debootstrap trixie into $wurzel"
    # In a mount namespace of its own, so that what it mounts ends with it, even when it fails.
    unshare --mount --propagation private -- \
        debootstrap --variant=minbase trixie "$wurzel" "$mirror" >"$cache/debootstrap.log" 2>&1 ||
        { tail -20 "$cache/debootstrap.log"; exit 1; }
    touch "$wurzel/.fertig"
fi
cp /etc/resolv.conf "$wurzel/etc/resolv.conf"
# What this machine's TLS trusts (a school's proxy, say), for npm inside, which fetches the
# page's packages over HTTPS; apt's archive needs none.
vertrauen=()
if [ -r /etc/ssl/certs/ca-certificates.crt ]; then
    mkdir -p "$wurzel/etc/ssl"
    cp /etc/ssl/certs/ca-certificates.crt "$wurzel/etc/ssl/wirt.crt"
    vertrauen=(NODE_EXTRA_CA_CERTS=/etc/ssl/wirt.crt npm_config_cafile=/etc/ssl/wirt.crt)
fi
quelle_kopieren

# The set-up of both README commands and of the browser leg.
echo "== set-up in Debian $(cat "$wurzel/etc/debian_version")"
drinnen bash -c "cd $quelle && scripts/setup.sh --test &&
    scripts/setup.sh emscripten chromium chromium-driver python3-selenium googletest &&
    apt-get clean"
echo "Debian 13 system ready in $((SECONDS - start)) s"
[ "$schritt" = system ] && exit 0

berichte=build/debian13
rm -rf "$wurzel$quelle/$berichte"
mkdir -p "$wurzel$quelle/$berichte"
rc=0
drinnen bash -c "cd $quelle && KREIDETAFEL_BERICHTE=$berichte scripts/debian13-drinnen.sh" || rc=$?

# The reports as the legs debian13-release and debian13-web of the closing lines; one that is
# missing counts as a failed test there.
ziel=${KREIDETAFEL_BERICHTE:-build/berichte}
mkdir -p "$ziel"
for bericht in "$wurzel$quelle/$berichte"/*.xml; do
    [ -e "$bericht" ] && cp "$bericht" "$ziel/debian13-$(basename "$bericht")"
done
echo "Debian 13 leg: $((SECONDS - start)) s"
exit "$rc"
