#!/usr/bin/python3
"""Start-up, memory and series benchmark of ORBEL beside three yardsticks.

The yardsticks, built by the project: a window of ORBEL's size with one push
button "Nouvelle série" in ORBEL's font (the one ORBEL is held to), the bare
window, and the bare window with one line of text in ORBEL's font.

Run by scripts/bench, which builds everything and starts the displays:

    bench.py --build DIR --display :N --a11y-display :M --session-bus ADDRESS
             [--runs 20] [--warmup 2] [--settle 0.5] [--no-callgrind]

Start-up. Each program is started many times, in turn (orbel, onebutton,
minimal, textwindow, then the same with accessibility, the order turning at
each run), with the same environment. Besides the ratio of ORBEL's median to
the one-button window's, the tables give the median of the ratios run by run
("paired"), which the load of the machine, shared by both starts of a run,
sways less. Two moments are read by
bench/firstframe.cpp, preloaded into each: the window visible (the program
reads the MapNotify that the server sends once the window manager has mapped
it) and the first frame on screen (the request that puts a frame into the
window has been carried out by the server). The harness reads the same
monotonic clock right before it spawns the process; the differences are the
start-up times. callgrind, when installed, also counts the instructions from
exec to each moment (the library then ends the process there).

Accessibility off: a display with a window manager and a session bus address
where there is no bus, so that nothing is started behind the run (without the
variable, libdbus would start a bus for the display at the first run).
Accessibility on, as on a desktop that has it: another display with a window
manager, a session bus, the accessibility bus launcher started with the
display (so that its address is on the root window, as a desktop session
leaves it), accessibility enabled through org.a11y.Status IsEnabled, the
registry running, and QT_ACCESSIBILITY=1 as Debian's X session sets it.

Memory. The peak resident set (VmHWM) is read by the preloaded library at
the first frame, then by the harness from /proc/PID/status once the window
has been left alone for --settle seconds; the process is then ended and its
ru_maxrss, from wait4(), checks the latter.

Series. bench_series plays whole series with mouse clicks, on the offscreen
platform and on the Xvfb, and gives the processor time per series; under
callgrind, the instructions per series.
"""

import argparse
import os
import platform
import re
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time


def percentile(values, q):
    ordered = sorted(values)
    position = (len(ordered) - 1) * q
    low = int(position)
    high = min(low + 1, len(ordered) - 1)
    return ordered[low] + (ordered[high] - ordered[low]) * (position - low)


def proc_status_kib(pid, field):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith(field + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


PROGRAMS = (
    ("orbel", "ORBEL", "orbel"),
    ("onebutton", "one button", "bench/onebutton"),
    ("minimal", "bare window", "bench/minimal"),
    ("textwindow", "one line of text", "bench/textwindow"),
)
MODES = ("off", "on")


class Runner:
    def __init__(self, build, displays, session_bus, settle, scratch):
        self.shim = os.path.join(build, "bench", "libfirstframe.so")
        self.settle = settle
        self.scratch = scratch
        runtime = os.path.join(scratch, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # The same few variables for every program; nothing else from the
        # caller's session (no desktop, no style settings).
        common = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/root"),
            "LANG": "C.UTF-8",
            "XDG_RUNTIME_DIR": runtime,
            "QT_QPA_PLATFORM": "xcb",
        }
        if "ORBEL_BENCH_RUN" in os.environ:
            common["ORBEL_BENCH_RUN"] = os.environ["ORBEL_BENCH_RUN"]
        self.environments = {
            "off": dict(common, DISPLAY=displays["off"],
                        DBUS_SESSION_BUS_ADDRESS="unix:path=" + os.path.join(scratch, "no-session-bus")),
            "on": dict(common, DISPLAY=displays["on"], DBUS_SESSION_BUS_ADDRESS=session_bus,
                       QT_ACCESSIBILITY="1"),
        }

    def start_up(self, program, mode):
        """One start: both moments, CPU and peak memory, in a dictionary."""
        read_end, write_end = os.pipe()
        os.set_inheritable(write_end, True)
        environment = dict(self.environments[mode], LD_PRELOAD=self.shim,
                           BENCH_FRAME_FD=str(write_end))
        log = os.path.join(self.scratch, os.path.basename(program) + ".log")
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
            (os.POSIX_SPAWN_OPEN, 2, log, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
        ]
        pid = None
        lines = {}
        try:
            started = time.monotonic_ns()
            pid = os.posix_spawn(program, [program], environment, file_actions=actions)
            os.close(write_end)
            write_end = None
            received = b""
            deadline = time.monotonic() + 30
            while "frame" not in lines and time.monotonic() < deadline:
                ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
                chunk = os.read(read_end, 256) if ready else b""
                if not chunk:
                    break
                received += chunk
                for line in received.decode().splitlines():
                    key, _, value = line.partition(" ")
                    lines[key] = value.split()
            if "frame" not in lines or "map" not in lines:
                with open(log) as messages:
                    raise RuntimeError(f"{program}: no map and frame within 30 s ({lines})\n"
                                       f"{messages.read()}")
            time.sleep(self.settle)
            hwm_settled = proc_status_kib(pid, "VmHWM")
            os.kill(pid, signal.SIGTERM)
            _, _, usage = os.wait4(pid, 0)
            pid = None
        finally:
            if pid is not None:
                os.kill(pid, signal.SIGKILL)
                os.waitpid(pid, 0)
            if write_end is not None:
                os.close(write_end)
            os.close(read_end)
        drawn, queued, cpu, hwm_at_frame, request = lines["frame"]
        mapped = lines["map"][0]
        return {
            "map_ms": (int(mapped) - started) / 1e6,
            "frame_ms": (int(drawn) - started) / 1e6,
            "round_trip_ms": (int(drawn) - int(queued)) / 1e6,
            "cpu_ms": int(cpu) / 1e6,
            "hwm_frame_mib": int(hwm_at_frame) / 1024,
            "hwm_mib": hwm_settled / 1024,
            "maxrss_mib": usage.ru_maxrss / 1024,
            "request": request,
        }

    def instructions_to(self, program, mode, moment):
        """Instructions from exec to the moment ("map" or "frame"), under callgrind."""
        out = os.path.join(self.scratch, f"{os.path.basename(program)}.{mode}.{moment}.callgrind")
        read_end, write_end = os.pipe()
        environment = dict(self.environments[mode], LD_PRELOAD=self.shim,
                           BENCH_FRAME_FD=str(write_end), BENCH_EXIT_AT=moment)
        result = subprocess.run(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", program],
            env=environment, pass_fds=[write_end], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=600)
        os.close(write_end)
        said = os.read(read_end, 256).decode()
        os.close(read_end)
        collected = re.search(r"Collected : (\d+)", result.stderr)
        if moment not in said or not collected:
            raise RuntimeError(f"callgrind of {program} failed:\n{result.stderr}")
        return int(collected.group(1))


def run_series(build, environment, arguments=(), wrapper=()):
    program = os.path.join(build, "bench", "bench_series")
    result = subprocess.run([*wrapper, program, *arguments], env=environment,
                            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=1200)
    if result.returncode != 0:
        raise RuntimeError(f"bench_series failed ({result.returncode}):\n{result.stdout}{result.stderr}")
    values = {}
    for line in result.stdout.splitlines():
        key, _, value = line.partition(" ")
        values[key] = value
    values["stderr"] = result.stderr
    return values


def summary(values):
    return (statistics.median(values), percentile(values, 0.25), percentile(values, 0.75),
            min(values), max(values))


def load_average():
    with open("/proc/loadavg") as loadavg:
        return loadavg.read().split()[0]


def machine():
    model = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as info:
            for line in info:
                if line.startswith("model name"):
                    model = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    qt = subprocess.run(["dpkg-query", "-W", "-f=${Version}", "libqt6widgets6"],
                        capture_output=True, text=True).stdout or "?"
    return f"{model}, {os.cpu_count()} CPUs, Linux {platform.release()}, Qt {qt}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[1])
    parser.add_argument("--build", required=True, help="the build directory")
    parser.add_argument("--display", required=True, help="the X display without accessibility")
    parser.add_argument("--a11y-display", required=True, help="the X display with accessibility")
    parser.add_argument("--session-bus", required=True,
                        help="the session bus of the display with accessibility")
    parser.add_argument("--runs", type=int, default=20, help="measured starts of each program")
    parser.add_argument("--warmup", type=int, default=2, help="starts of each program left out first")
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds the window is left alone before its peak memory is read")
    parser.add_argument("--no-callgrind", action="store_true", help="skip the instruction counts")
    options = parser.parse_args()

    build = os.path.abspath(options.build)
    programs = [os.path.join(build, path) for _, _, path in PROGRAMS]
    names = [name for _, name, _ in PROGRAMS]
    orbel, onebutton = programs[0], programs[1]
    callgrind = not options.no_callgrind and subprocess.run(
        ["sh", "-c", "command -v valgrind"], capture_output=True).returncode == 0

    with tempfile.TemporaryDirectory(prefix="orbel-bench-") as scratch:
        runner = Runner(build, {"off": options.display, "on": options.a11y_display},
                        options.session_bus, options.settle, scratch)
        print(f"Machine: {machine()}")
        load_before = load_average()
        print(f"Start-up on Xvfb with openbox, accessibility off ({options.display}) and on "
              f"({options.a11y_display}): {options.warmup} warm-up + {options.runs} measured starts "
              f"of each program in each, in turn; memory read {options.settle} s after the first frame.")
        for _ in range(options.warmup):
            for mode in MODES:
                for program in programs:
                    runner.start_up(program, mode)
        samples = {(program, mode): [] for program in programs for mode in MODES}
        for n in range(options.runs):
            for mode in (MODES if n % 2 == 0 else MODES[::-1]):
                turn = n % len(programs)
                for program in programs[turn:] + programs[:turn]:
                    samples[program, mode].append(runner.start_up(program, mode))
            print(f"\r  run {n + 1}/{options.runs}", end="", file=sys.stderr, flush=True)
        print("\r", end="", file=sys.stderr)

        load_after = load_average()
        requests = {s["request"] for key in samples for s in samples[key]}
        instructions = {}
        if callgrind:
            print("Counting instructions with callgrind ...", file=sys.stderr)
            for mode in MODES:
                for program in programs:
                    for moment in ("map", "frame"):
                        instructions[program, mode, moment] = runner.instructions_to(program, mode, moment)

        print("Playing series (bench_series) ...", file=sys.stderr)
        series_environment = dict(runner.environments["off"])
        series = {}
        for name, qpa in (("offscreen", "offscreen"), ("Xvfb", "xcb")):
            series[name] = run_series(build, dict(series_environment, QT_QPA_PLATFORM=qpa))
        series_instructions = None
        if callgrind:
            count = 5
            out = os.path.join(scratch, "series.callgrind")
            values = run_series(build, dict(series_environment, QT_QPA_PLATFORM="offscreen"),
                                ["-batches", "1", "-series-per-batch", str(count), "-warmup", "1"],
                                ["valgrind", "--tool=callgrind", "--toggle-collect=*measuredSeries*",
                                 f"--callgrind-out-file={out}"])
            collected = re.search(r"Collected : (\d+)", values["stderr"])
            if collected:
                series_instructions = int(collected.group(1)) / count

    rows = [
        ("window visible, ms", "map_ms", "{:.1f}"),
        ("first frame, ms", "frame_ms", "{:.1f}"),
        ("  of which the server's round trip", "round_trip_ms", "{:.2f}"),
        ("CPU time to the first frame, ms", "cpu_ms", "{:.1f}"),
        ("peak RSS at the first frame, MiB", "hwm_frame_mib", "{:.2f}"),
        (f"peak RSS (VmHWM) {options.settle:g} s later, MiB", "hwm_mib", "{:.2f}"),
        ("  ru_maxrss once ended, MiB", "maxrss_mib", "{:.2f}"),
    ]
    medians = {}
    for mode in MODES:
        print()
        print(f"Start-up, accessibility {mode}, {options.runs} runs each: median [p25 - p75] (min - max); "
              f"frame put with {', '.join(sorted(requests))}")
        header = (f"{'':36}" + "".join(f" {name:>32}" for name in names)
                  + f" {'ORBEL/one button':>17} {'paired':>7}")
        print(header)
        print("-" * len(header))
        for label, key, form in rows:
            cells = []
            for program in programs:
                m, q1, q3, low, high = summary([s[key] for s in samples[program, mode]])
                medians[program, mode, key] = m
                cells.append(f"{form.format(m)} [{form.format(q1)} - {form.format(q3)}] "
                             f"({form.format(low)} - {form.format(high)})")
            ratio = medians[orbel, mode, key] / medians[onebutton, mode, key]
            # The two are started in the same run, seconds apart, so under the
            # same load: the median of the runs' ratios.
            paired = statistics.median(a[key] / b[key] for a, b in
                                       zip(samples[orbel, mode], samples[onebutton, mode]))
            print(f"{label:36}" + "".join(f" {cell:>32}" for cell in cells)
                  + f" {ratio:>17.3f} {paired:>7.3f}")
        for moment, label in (("map", "instructions to visible, M"), ("frame", "instructions to first frame, M")):
            if instructions:
                counts = [instructions[program, mode, moment] for program in programs]
                print(f"{label:36}" + "".join(f" {c / 1e6:>32.1f}" for c in counts)
                      + f" {counts[0] / counts[1]:>17.3f}")
    print()
    print(f"Load average {load_before} before the starts, {load_after} after them.")

    print()
    print("One whole series of ten questions (orbel, bench_series): "
          "median over batches, per series (min - max)")
    header = f"{'':36} {'offscreen':>26} {'Xvfb (xcb)':>26}"
    print(header)
    print("-" * len(header))

    def series_row(label, cell):
        print(f"{label:36} {cell(series['offscreen']):>26} {cell(series['Xvfb']):>26}")

    series_row("CPU time per series, ms", lambda v: f"{float(v['series_cpu_ms_median']):.2f} "
               f"({float(v['series_cpu_ms_min']):.2f} - {float(v['series_cpu_ms_max']):.2f})")
    series_row("wall time per series, ms", lambda v: f"{float(v['series_wall_ms_median']):.2f}")
    series_row("first series after start (one), CPU ms", lambda v: f"{float(v['first_series_cpu_ms']):.2f}")
    series_row("paint events per series", lambda v: v["paint_events_per_series"])
    series_row("series measured", lambda v: v["measured_series"])
    series_row("RSS before -> after them, MiB", lambda v: f"{int(v['rss_kib_before']) / 1024:.2f} -> "
               f"{int(v['rss_kib_after']) / 1024:.2f}")
    if series_instructions is not None:
        print(f"{'instructions per series, M':36} {series_instructions / 1e6:>26.2f} {'':>26}")

    # The table as docs/performance.md gives it.
    print()
    print(f"For docs/performance.md (medians of {options.runs} interleaved runs; load average "
          f"{load_before} before, {load_after} after):")
    print()
    print("| | accessibility | " + " | ".join(names) + " | ORBEL / one button |")
    print("|---|---|" + "---|" * len(names) + "---|")
    table = [("window visible", "map_ms", "{:.1f} ms"), ("first frame", "frame_ms", "{:.1f} ms"),
             ("peak memory", "hwm_mib", "{:.1f} MiB")]
    for label, key, form in table:
        for mode in MODES:
            values = [medians[program, mode, key] for program in programs]
            print(f"| {label} | {mode} | " + " | ".join(form.format(v) for v in values)
                  + f" | {values[0] / values[1]:.2f} |")
    if instructions:
        for mode in MODES:
            counts = [instructions[program, mode, "frame"] for program in programs]
            print(f"| instructions to the first frame | {mode} | "
                  + " | ".join(f"{c / 1e6:.1f} M" for c in counts) + f" | {counts[0] / counts[1]:.2f} |")
    print()
    print("Aim: ORBEL within 5 % of the one-button window for both moments (ratio <= 1.05), within 10 %")
    print("for the instructions to the first frame, within 2 % for peak memory. Times count whatever")
    print("else the machine runs meanwhile (see the load average); instructions depend on it much less.")


if __name__ == "__main__":
    main()
