# Sourced by scripts: the example programs, as a configured build folder lists them in its
# beispiele.txt, into the array `beispiele`.
beispiele_lesen() {  # <build folder>
    mapfile -t beispiele <"$1/beispiele.txt"
    if [ ${#beispiele[@]} -eq 0 ]; then
        echo "no examples listed in $1/beispiele.txt" >&2
        return 1
    fi
}
