# Starts Orca, Debian's screen reader, in French with its default settings, on
# the desktop that session.sh started, with a window manager: a French
# locale, a home of its own, speech that goes nowhere, the accessibility bus
# up before it. Sourced after session.sh by the tests that listen to Orca;
# its debug log is $work/orca.log, and the test reads what it says there.
#   start_orca     needs $python (Debian's Python, with Orca and pyatspi)

orca_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

start_orca() {
    local deadline
    # French, as a pupil's desktop in France. Where the system lacks the
    # locale, it is compiled into the run's folder, which needs neither root
    # nor a change to the system.
    if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
        mkdir "$work/locale"
        localedef -i fr_FR -f UTF-8 "$work/locale/fr_FR.UTF-8" >"$work/locale.log" 2>&1
        if [ ! -e "$work/locale/fr_FR.UTF-8/LC_CTYPE" ]; then
            cat "$work/locale.log" >&2
            echo "error: cannot compile the locale fr_FR.UTF-8 (Debian package locales)" >&2
            exit 2
        fi
        export LOCPATH="$work/locale"
    fi
    # (This shell itself would not see a locale it has just compiled.)
    { export LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8; } 2>/dev/null

    # A throw-away home. There is no sound card: speech goes to ALSA's null
    # device, without which speech-dispatcher stalls Orca after its first
    # words.
    export HOME="$work/home" XDG_CONFIG_HOME="$work/config"
    mkdir -p "$HOME" "$XDG_CONFIG_HOME/speech-dispatcher" "$work/orca"
    echo 'pcm.!default { type null }' >"$HOME/.asoundrc"
    {
        [ -r /etc/speech-dispatcher/speechd.conf ] && cat /etc/speech-dispatcher/speechd.conf
        echo 'AudioOutputMethod "alsa"'
    } >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

    openbox >"$work/openbox.log" 2>&1 &

    # The accessibility bus up before Orca, which then turns accessibility on
    # for the programs that start after it.
    if ! timeout 20 dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >"$work/bus-address" 2>&1; then
        cat "$work/bus-address" >&2
        echo "FAIL: the accessibility bus did not start" >&2
        exit 1
    fi

    "$python" "$orca_here/orca_launch.py" "$work/orca.log" "$work/orca" >"$work/speech.log" 2>&1 &
    deadline=$((SECONDS + 60))
    until grep -q 'ORCA: Starting registry' "$work/orca.log" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            tail -n 40 "$work/orca.log" "$work/speech.log" 2>/dev/null
            echo "FAIL: Orca did not start within 60 s"
            exit 1
        fi
        sleep 0.1
    done
}
