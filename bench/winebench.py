#!/usr/bin/python3
"""Start-up of the Windows program under Wine beside the one-button window.

Both are built the same way (scripts/windows: mingw-w64, the static Qt), and
started in turn, many times, on an X display with a window manager, through
tools/wine-run, in a Wine prefix whose server and services are already
running, as on a PC where Windows has started. Run by scripts/bench:

    winebench.py --build DIR --display :N [--runs 20] [--warmup 2]

Two moments, from right before the process is spawned: the window visible
(the window manager lists a window named "ORBEL" in _NET_CLIENT_LIST and it
is mapped) and the button drawn (the place of "Nouvelle série",
the same in both windows, shows the button's face and its text, read from the
screen every few milliseconds).
"""

import argparse
import os
import signal
import statistics
import subprocess
import sys
import time

from Xlib import X, display as xdisplay

# Qt puts a Windows build's programs side by side at the top of the build.
PROGRAMS = (("ORBEL", "orbel.exe"), ("one button", "onebutton.exe"))
BUTTON = (448, 16, 129, 33)


def drawn(window):
    """Whether the button's place shows a light face with dark text on it."""
    x, y, w, h = BUTTON
    try:
        image = window.get_image(x, y, w, h, X.ZPixmap, 0xFFFFFFFF)
    except Exception:
        return False
    data = image.data
    light = dark = 0
    for i in range(0, len(data), 4):
        level = max(data[i], data[i + 1], data[i + 2])
        if level > 200:
            light += 1
        elif level < 80:
            dark += 1
    pixels = w * h
    return light > pixels // 5 and dark > pixels // 50


def start_up(program, wine_run, environment, server):
    """Milliseconds to the window visible and to the button drawn."""
    root = server.screen().root
    client_list = server.intern_atom("_NET_CLIENT_LIST")
    before = set(root.get_full_property(client_list, X.AnyPropertyType).value or [])
    root.change_attributes(event_mask=X.PropertyChangeMask)
    server.sync()
    started = time.monotonic()
    process = subprocess.Popen([wine_run, program], env=environment,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    visible = frame = None
    window = None
    deadline = started + 60
    try:
        while window is None and time.monotonic() < deadline:
            while server.pending_events():
                server.next_event()
            listed = set(root.get_full_property(client_list, X.AnyPropertyType).value or []) - before
            for wid in listed:
                candidate = server.create_resource_object("window", wid)
                if (candidate.get_wm_name() == "ORBEL"
                        and candidate.get_attributes().map_state == X.IsViewable):
                    window = candidate
                    visible = time.monotonic()
                    break
            if window is None:
                time.sleep(0.002)
        while window is not None and frame is None and time.monotonic() < deadline:
            if drawn(window):
                frame = time.monotonic()
            else:
                time.sleep(0.005)
    finally:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        # The next start begins once this window is gone.
        for _ in range(1000):
            if not set(root.get_full_property(client_list, X.AnyPropertyType).value or []) - before:
                break
            time.sleep(0.01)
    if visible is None or frame is None:
        listed = root.get_full_property(client_list, X.AnyPropertyType).value
        raise RuntimeError(f"{program}: no window drawn within 60 s (visible: {visible is not None}; "
                           f"listed before {sorted(before)}, now {list(listed)})")
    return (visible - started) * 1000, (frame - started) * 1000


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the Windows build directory")
    parser.add_argument("--display", required=True, help="the X display, with a window manager")
    parser.add_argument("--wine-run", required=True, help="tools/wine-run")
    parser.add_argument("--runs", type=int, default=20, help="measured starts of each program")
    parser.add_argument("--warmup", type=int, default=2, help="starts of each program left out first")
    options = parser.parse_args()

    build = os.path.abspath(options.build)
    programs = [os.path.join(build, path) for _, path in PROGRAMS]
    for program in programs:
        if not os.path.isfile(program):
            sys.exit(f"error: no {program}: build it with scripts/windows bench")
    environment = dict(os.environ, DISPLAY=options.display)
    for variable in ("QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
        environment.pop(variable, None)
    server = xdisplay.Display(options.display)

    print(f"Windows program under Wine ({subprocess.run(['wine', '--version'], capture_output=True, text=True).stdout.strip()}) "
          f"on Xvfb with openbox: {options.warmup} warm-up + {options.runs} measured starts of each, in turn")
    for _ in range(options.warmup):
        for program in programs:
            start_up(program, options.wine_run, environment, server)
    samples = {program: [] for program in programs}
    for n in range(options.runs):
        for program in (programs if n % 2 == 0 else programs[::-1]):
            samples[program].append(start_up(program, options.wine_run, environment, server))
        print(f"\r  run {n + 1}/{options.runs}", end="", file=sys.stderr, flush=True)
    print("\r", end="", file=sys.stderr)

    print()
    print(f"| under Wine | {' | '.join(name for name, _ in PROGRAMS)} | ORBEL / one button | paired |")
    print("|---|---|---|---|---|")
    for index, label in ((0, "window visible"), (1, "button drawn")):
        medians = [statistics.median(s[index] for s in samples[program]) for program in programs]
        paired = statistics.median(a[index] / b[index] for a, b in zip(*(samples[p] for p in programs)))
        print(f"| {label} | " + " | ".join(f"{m:.0f} ms" for m in medians)
              + f" | {medians[0] / medians[1]:.2f} | {paired:.2f} |")
    print(f"\nLoad average {' '.join(open('/proc/loadavg').read().split()[:3])} after the starts.")


if __name__ == "__main__":
    main()
