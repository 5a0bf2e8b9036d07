# The processes of a run: those found by a mark in their environment (services
# that a session bus starts are no children of the run's, but they inherit
# it), and those below a process. Sourced by scripts/bench and the tests'
# desktop sessions and deadlines.

# Prints the processes whose environment holds the entry $1 (NAME=VALUE),
# but this shell's own. A process may end while the search runs: it is left
# out, and the search still succeeds.
processes_marked() {
    local environ pid variable
    for environ in /proc/[0-9]*/environ; do
        pid=${environ#/proc/}
        pid=${pid%/environ}
        [ "$pid" = "$BASHPID" ] && continue
        { while IFS= read -r -d '' variable; do
            if [ "$variable" = "$1" ]; then
                echo "$pid"
                break
            fi
        done <"$environ"; } 2>/dev/null || true
    done
    return 0
}

# The processes below process $1, read from /proc.
descendants() {
    local -A parent=()
    local stat line fields pid queue found=() self=$BASHPID
    for stat in /proc/[0-9]*/stat; do
        pid=${stat#/proc/}
        pid=${pid%/stat}
        read -r line 2>/dev/null <"$stat" || continue
        read -r -a fields <<<"${line##*) }"   # state, parent, ...
        parent[$pid]=${fields[1]}
    done
    queue=("$1")
    while [ ${#queue[@]} -gt 0 ]; do
        for pid in "${!parent[@]}"; do
            if [ "${parent[$pid]}" = "${queue[0]}" ] && [ "$pid" != "$self" ]; then
                found+=("$pid")
                queue+=("$pid")
            fi
        done
        queue=("${queue[@]:1}")
    done
    echo "${found[@]}"
}
