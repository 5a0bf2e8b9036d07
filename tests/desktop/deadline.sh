# Deadlines for a desktop check, so that a wait that never ends fails the
# check with what it waited on, instead of holding it until CTest's timeout.
# Sourced by display.sh and run-gnome.
#
# - Each X client (xdotool, xprop, xwininfo, xset, import) gets
#   x_client_seconds: Xlib waits without end for a server that accepts the
#   connection and never answers.
# - start_deadline: the whole check ends ORBEL_DEADLINE seconds after it
#   (tests/desktop/CMakeLists.txt sets it short of CTest's timeout), saying
#   which of its processes it still waits on and for how long, through the
#   check's own TERM and EXIT traps.

. "$(dirname "${BASH_SOURCE[0]}")/../../tools/processes.sh"

x_client_seconds=20
x_client() {
    local status
    timeout -k 2 "$x_client_seconds" "$@"
    status=$?
    if [ $status -eq 124 ] || [ $status -eq 137 ]; then
        echo "$1: no answer from the X display ${DISPLAY:-} within $x_client_seconds s" >&2
    fi
    return $status
}
xdotool() { x_client xdotool "$@"; }
xprop() { x_client xprop "$@"; }
xwininfo() { x_client xwininfo "$@"; }
xset() { x_client xset "$@"; }
import() { x_client import "$@"; }

deadline_pid=
start_deadline() {
    local seconds=${ORBEL_DEADLINE:-} check=$$
    [ -n "$seconds" ] || return 0
    (
        # By the clock: a session's clean-up may stop the sleep of the moment.
        local end=$((SECONDS + seconds))
        while [ $SECONDS -lt $end ]; do
            sleep 5
        done
        echo "FAIL: the check still runs after $seconds s, waiting on:"
        pids=$(descendants "$check")
        for pid in $pids; do
            [ "$pid" = "$BASHPID" ] || ps -o etimes=,args= -p "$pid" 2>/dev/null \
                | awk '{ seconds = $1; $1 = ""; print "  " substr($0, 2) " (" seconds " s)" }'
        done
        # The check's TERM trap runs once the command it waits on has ended.
        kill -TERM "$check" 2>/dev/null
        for pid in $pids; do
            [ "$pid" = "$BASHPID" ] || kill -TERM "$pid"
        done
    ) 2>/dev/null &
    deadline_pid=$!
}

stop_deadline() {
    [ -n "$deadline_pid" ] || return 0
    kill -TERM $(descendants "$deadline_pid") "$deadline_pid" 2>/dev/null
    wait "$deadline_pid" 2>/dev/null
    deadline_pid=
}
