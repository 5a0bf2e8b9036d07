# Busy loops, one per processor, as on an old school PC running an update or
# a video beside the program. Sourced by run-held, run-gnome and busy.

busy_pids=()

start_busy() {
    local n
    for n in $(seq "$(nproc)"); do
        (while :; do :; done) &
        busy_pids+=($!)
    done
}

stop_busy() {
    [ ${#busy_pids[@]} -eq 0 ] && return
    kill "${busy_pids[@]}" 2>/dev/null
    wait "${busy_pids[@]}" 2>/dev/null
    busy_pids=()
}
