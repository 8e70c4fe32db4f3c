# Sourced by scripts: the example programs as examples/CMakeLists.txt lists them, read
# from a configured build folder into the array `beispiele`.
beispiele_lesen() {  # <build folder>
    local liste
    liste=$(sed -n 's/^KREIDETAFEL_BEISPIELE:INTERNAL=//p' "$1/CMakeCache.txt")
    IFS=';' read -r -a beispiele <<<"$liste"
    if [ ${#beispiele[@]} -eq 0 ]; then
        echo "no examples listed in $1/CMakeCache.txt" >&2
        return 1
    fi
}
