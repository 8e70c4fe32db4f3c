#!/usr/bin/env bash
# Starts a program of a whole-program test of the arm64 build, as the tests' starter:
#   scripts/arm64-programm.sh PROGRAM [ARGS]
# An arm64 program runs under qemu-aarch64 where the machine cannot run it itself; anything
# else (a shell) runs as it is. Started through env, the program env starts is the one.
set -euo pipefail
vorne=()
if [ "$(basename "$1")" = env ]; then
    vorne=("$1")
    shift
    while [ $# -gt 0 ]; do
        case "$1" in
            -u) vorne+=("$1" "$2"); shift 2 ;;
            -* | *=*) vorne+=("$1"); shift ;;
            *) break ;;
        esac
    done
fi
# An ELF file's machine, bytes 18 and 19: b7 00 is AArch64.
if [ $# -gt 0 ] && [ "$(uname -m)" != aarch64 ] &&
    [ "$(od -An -tx1 -j18 -N2 "$1" 2>/dev/null | tr -d ' \n' || true)" = b700 ]; then
    vorne+=(qemu-aarch64)
fi
exec "${vorne[@]}" "$@"
