# Virtual X displays with a window manager, as a desktop has them. Sourced by
# run-check, run-dark and the Windows program's run-play.
#
# start_display makes a display; run_window starts a program on it and waits
# for its window. The run's folder is $work; every process started here is
# stopped on the way out, whatever the outcome. A script that defines
# before_display_stops has it run on the way out, once the program is
# stopped and while the display and $work are still there. Every wait has a
# deadline (deadline.sh).

. "$(dirname "${BASH_SOURCE[0]}")/deadline.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/orbel-desktop.XXXXXX")
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE RESOURCE_NAME
unset XDG_CURRENT_DESKTOP XDG_SESSION_TYPE KDE_SESSION_VERSION WAYLAND_DISPLAY
xvfb_pid= openbox_pid= orbel_pid=
failures=0

# Sends TERM to the given processes, then KILL to those still there after 5 s.
stop() {
    local pid tries
    for pid in "$@"; do
        [ -n "$pid" ] || continue
        kill -TERM "$pid" 2>/dev/null || continue
        for tries in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
}

cleanup() {
    local status=$?
    trap - EXIT INT TERM HUP
    stop_deadline
    stop "$orbel_pid"
    if declare -F before_display_stops >/dev/null; then
        before_display_stops
    fi
    stop "$openbox_pid" "$xvfb_pid"
    rm -rf "$work"
    exit $status
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP
start_deadline

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# A display of SIZE (WIDTHxHEIGHT) with openbox, which keeps a strip of
# PANEL pixels at the bottom free, as a panel would.
start_display() {
    local size=$1 panel=$2 tries
    stop_display
    rm -f "$work/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset \
        3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for tries in $(seq 200); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n 1 "$work/display")"
    cat >"$work/openbox.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>$panel</bottom><left>0</left><right>0</right></margins>
</openbox_config>
XML
    openbox --sm-disable --config-file "$work/openbox.xml" >"$work/openbox.log" 2>&1 &
    openbox_pid=$!
    for tries in $(seq 200); do
        if xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='; then
            # The pointer off the window, so that nothing shows it hovering.
            xdotool mousemove 0 0
            return
        fi
        sleep 0.05
    done
    echo "FAIL: openbox did not start"
    cat "$work/openbox.log"
    exit 1
}

stop_display() {
    stop "$openbox_pid" "$xvfb_pid"
    openbox_pid= xvfb_pid=
}

# Starts the given command (env settings, program, arguments) as orbel_pid,
# its output in $work/NAME.log, and sets window to the id of its visible
# window once it has one; to nothing when it shows none within 10 s.
run_window() {
    local name=$1 tries
    shift
    window=
    "$@" >"$work/$name.log" 2>&1 &
    orbel_pid=$!
    for tries in $(seq 100); do
        window=$(xdotool search --onlyvisible --pid "$orbel_pid" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$orbel_pid" 2>/dev/null || break
        sleep 0.1
    done
}
