# The processes of a run, found by a mark in their environment: services that
# a session bus starts are no children of the run's, but they inherit it.
# Sourced by scripts/bench and the tests' desktop sessions.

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
