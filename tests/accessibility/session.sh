# A desktop session of a test's own: a virtual display, a session bus, and
# the accessibility bus and registry behind it. Sourced by run-check and
# run-orca.
#
# start_session makes the run's folder $work, starts the display and the bus
# and exports what programs need to find them. The display is 1280 x 1024
# unless ORBEL_SCREEN gives another size (WIDTHxHEIGHT); with
# ORBEL_WINDOW_MANAGER=openbox, openbox manages its windows. Every process started from
# here, and every process those start, is stopped on the way out, whatever
# the outcome; the program under test (orbel_pid) first. On failure, the
# last lines of each log named in session_logs are shown.

session_logs=(xvfb bus)

# The processes that inherited this run's mark.
. "$(dirname "${BASH_SOURCE[0]}")/../../tools/processes.sh"
marked() {
    processes_marked "ORBEL_ACCESSIBILITY_RUN=$work"
}

# Those of the given processes that still run (a zombie has ended).
running() {
    local pid line fields
    for pid in "$@"; do
        read -r line 2>/dev/null <"/proc/$pid/stat" || continue
        read -r -a fields <<<"${line##*) }"
        [ "${fields[0]}" != Z ] && echo "$pid"
    done
}

# Sends TERM to the given processes, then KILL to those still there after 5 s.
stop() {
    local left tries
    [ $# -eq 0 ] && return
    kill -TERM "$@" 2>/dev/null
    for tries in $(seq 50); do
        left=$(running "$@")
        [ -z "$left" ] && return
        sleep 0.1
    done
    kill -KILL $left 2>/dev/null
}

end_session() {
    local status=$? log pid tries
    local -A ours=()
    trap - EXIT INT TERM HUP
    # The program first, so that it does not see its display and buses go;
    # then everything else, all listed before anything is stopped.
    [ -n "${orbel_pid:-}" ] && stop "$orbel_pid"
    for pid in $(descendants $$) $(marked); do
        ours[$pid]=1
    done
    stop "${!ours[@]}"
    wait 2>/dev/null
    # Those handed over to init stay as zombies until it collects them.
    for tries in $(seq 50); do
        for pid in "${!ours[@]}"; do
            [ -e "/proc/$pid" ] || unset "ours[$pid]"
        done
        [ ${#ours[@]} -eq 0 ] && break
        sleep 0.1
    done
    if [ $status -ne 0 ]; then
        for log in "${session_logs[@]}"; do
            if [ -s "$work/$log.log" ]; then
                echo "--- $log.log"
                tail -n 40 "$work/$log.log"
            fi
        done
    fi
    rm -rf "$work"
    exit $status
}

# Waits up to $2 seconds for file $1 to hold a line.
wait_for_line() {
    local file=$1 deadline=$((SECONDS + $2))
    until [ -s "$file" ] && grep -q . "$file"; do
        [ $SECONDS -ge "$deadline" ] && return 1
        sleep 0.05
    done
}

start_session() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/orbel-a11y.XXXXXX")
    # Services that the buses start are handed over to init at once; what
    # marks them as ours is the environment they inherit.
    export ORBEL_ACCESSIBILITY_RUN="$work"
    trap end_session EXIT
    trap 'exit 130' INT
    trap 'exit 143' TERM
    trap 'exit 129' HUP

    # A display of its own: Xvfb picks a free number and writes it once it is ready.
    Xvfb -displayfd 3 -screen 0 "${ORBEL_SCREEN:-1280x1024}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    if ! wait_for_line "$work/display" 20; then
        echo "FAIL: Xvfb did not start" >&2
        exit 1
    fi
    export DISPLAY=":$(head -n 1 "$work/display")"

    if [ "${ORBEL_WINDOW_MANAGER:-}" = openbox ]; then
        session_logs+=(openbox)
        openbox --sm-disable >"$work/openbox.log" 2>&1 &
        local tries
        for tries in $(seq 200); do
            xprop -root _NET_WORKAREA 2>/dev/null | grep -q '=' && break
            sleep 0.05
        done
        if ! xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; then
            echo "FAIL: openbox did not start" >&2
            exit 1
        fi
    fi

    # A session bus of its own; the programs' run-time files stay in $work.
    export XDG_RUNTIME_DIR="$work/runtime"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    export GSETTINGS_BACKEND=memory
    unset AT_SPI_BUS_ADDRESS DBUS_SYSTEM_BUS_ADDRESS
    dbus-daemon --session --nofork --nopidfile --print-address=4 \
        4>"$work/session-bus" >"$work/bus.log" 2>&1 &
    if ! wait_for_line "$work/session-bus" 20; then
        echo "FAIL: the session bus did not start" >&2
        exit 1
    fi
    export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/session-bus")
    # The accessibility bus launcher (org.a11y.Bus) and the registry
    # (org.a11y.atspi.Registry) are started by the buses on first request,
    # from at-spi2-core's service files, as on a desktop: whoever asks first
    # waits for them, and no second launcher can race the first. They carry
    # this run's mark.
}
