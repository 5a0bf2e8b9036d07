#!/usr/bin/python3
"""Start-up, memory and series benchmark of ORBEL beside a bare Qt window and a bare window with one line of text.

Run by scripts/bench, which builds everything and starts the X server:

    bench.py --build DIR --display :N [--runs 20] [--warmup 2] [--settle 0.5]
             [--no-callgrind]

Start-up. Each program is started many times on the same Xvfb, in turn
(orbel, minimal, textwindow, minimal, textwindow, orbel, ...), with the same
environment. The first frame is timed by bench/firstframe.cpp, preloaded into
each: it wraps the
two xcb requests with which Qt's backing store puts a frame into a window and,
at the first one, waits for a reply from the server, so that the frame has
really been drawn, then reads the monotonic clock. The harness reads the same
clock right before it spawns the process; the difference is the start-up
time. Qt's own logging could have given the moment too (qt.widgets.painting
logs "Flushing ..." with %{time boot} in QT_MESSAGE_PATTERN), but only to the
millisecond, before the request is even sent, and that category logs every
widget painted, which would slow ORBEL down more than the bare window.
callgrind, when installed, also counts the instructions from exec to the
first frame of each program (the library then ends the process there).

Both programs get the same few environment variables, among them a session
bus address where there is no bus: no desktop settings, no accessibility
bridge, nothing started behind the run.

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


class Runner:
    def __init__(self, build, display, settle, scratch):
        self.shim = os.path.join(build, "bench", "libfirstframe.so")
        self.settle = settle
        self.scratch = scratch
        runtime = os.path.join(scratch, "runtime")
        os.makedirs(runtime, mode=0o700, exist_ok=True)
        # The same few variables for both programs; nothing else from the
        # caller's session (no desktop, no style settings). The session bus
        # is one that does not exist: without the variable, libdbus would
        # start a bus for the display (dbus-launch --autolaunch) at the first
        # run, to outlive it, and every later run would then spend time asking
        # it about accessibility.
        self.environment = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": os.environ.get("HOME", "/root"),
            "LANG": "C.UTF-8",
            "DISPLAY": display,
            "XDG_RUNTIME_DIR": runtime,
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(scratch, "no-session-bus"),
            "QT_QPA_PLATFORM": "xcb",
        }

    def start_up(self, program, extra_environment=None):
        """One start: first frame, CPU and peak memory, in a dictionary."""
        read_end, write_end = os.pipe()
        os.set_inheritable(write_end, True)
        environment = dict(self.environment, LD_PRELOAD=self.shim, BENCH_FRAME_FD=str(write_end))
        environment.update(extra_environment or {})
        log = os.path.join(self.scratch, os.path.basename(program) + ".log")
        actions = [
            (os.POSIX_SPAWN_OPEN, 0, "/dev/null", os.O_RDONLY, 0),
            (os.POSIX_SPAWN_OPEN, 1, "/dev/null", os.O_WRONLY, 0),
            (os.POSIX_SPAWN_OPEN, 2, log, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644),
        ]
        pid = None
        try:
            started = time.monotonic_ns()
            pid = os.posix_spawn(program, [program], environment, file_actions=actions)
            os.close(write_end)
            write_end = None
            ready, _, _ = select.select([read_end], [], [], 30)
            line = os.read(read_end, 256).decode() if ready else ""
            if not line:
                with open(log) as messages:
                    raise RuntimeError(f"{program}: no frame within 30 s\n{messages.read()}")
            drawn, queued, cpu, hwm_at_frame, request = line.split()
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
        return {
            "frame_ms": (int(drawn) - started) / 1e6,
            "round_trip_ms": (int(drawn) - int(queued)) / 1e6,
            "cpu_ms": int(cpu) / 1e6,
            "hwm_frame_mib": int(hwm_at_frame) / 1024,
            "hwm_mib": hwm_settled / 1024,
            "maxrss_mib": usage.ru_maxrss / 1024,
            "request": request,
        }

    def instructions_to_first_frame(self, program):
        """Instructions from exec to the drawn first frame, under callgrind."""
        out = os.path.join(self.scratch, os.path.basename(program) + ".callgrind")
        read_end, write_end = os.pipe()
        environment = dict(self.environment, LD_PRELOAD=self.shim, BENCH_FRAME_FD=str(write_end),
                           BENCH_EXIT_AFTER_FRAME="1")
        result = subprocess.run(
            ["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", program],
            env=environment, pass_fds=[write_end], stdin=subprocess.DEVNULL,
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, timeout=600)
        os.close(write_end)
        frame = os.read(read_end, 256)
        os.close(read_end)
        collected = re.search(r"Collected : (\d+)", result.stderr)
        if not frame or not collected:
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
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", required=True, help="the build directory")
    parser.add_argument("--display", required=True, help="the X display to start the programs on")
    parser.add_argument("--runs", type=int, default=20, help="measured starts of each program")
    parser.add_argument("--warmup", type=int, default=2, help="starts of each program left out first")
    parser.add_argument("--settle", type=float, default=0.5,
                        help="seconds the window is left alone before its peak memory is read")
    parser.add_argument("--no-callgrind", action="store_true", help="skip the instruction counts")
    options = parser.parse_args()

    build = os.path.abspath(options.build)
    orbel = os.path.join(build, "orbel")
    minimal = os.path.join(build, "bench", "minimal")
    text = os.path.join(build, "bench", "textwindow")
    programs = (orbel, minimal, text)
    callgrind = not options.no_callgrind and subprocess.run(
        ["sh", "-c", "command -v valgrind"], capture_output=True).returncode == 0

    with tempfile.TemporaryDirectory(prefix="orbel-bench-") as scratch:
        runner = Runner(build, options.display, options.settle, scratch)
        print(f"Machine: {machine()}")
        load_before = load_average()
        print(f"Start-up on Xvfb {options.display}: {options.warmup} warm-up + {options.runs} measured "
              f"starts of each program, alternating; memory read {options.settle} s after the first frame.")
        for _ in range(options.warmup):
            for program in programs:
                runner.start_up(program)
        samples = {program: [] for program in programs}
        for n in range(options.runs):
            order = programs[n % 3:] + programs[:n % 3]
            for program in order:
                samples[program].append(runner.start_up(program))
            print(f"\r  run {n + 1}/{options.runs}", end="", file=sys.stderr, flush=True)
        print("\r", end="", file=sys.stderr)

        load_after = load_average()
        requests = {s["request"] for program in samples for s in samples[program]}
        instructions = {}
        if callgrind:
            print("Counting instructions to the first frame with callgrind ...", file=sys.stderr)
            instructions = {program: runner.instructions_to_first_frame(program) for program in programs}

        print("Playing series (bench_series) ...", file=sys.stderr)
        series_environment = dict(runner.environment)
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
        ("first frame, ms", "frame_ms", "{:.1f}"),
        ("  of which the server's round trip", "round_trip_ms", "{:.2f}"),
        ("CPU time to the first frame, ms", "cpu_ms", "{:.1f}"),
        ("peak RSS at the first frame, MiB", "hwm_frame_mib", "{:.2f}"),
        (f"peak RSS (VmHWM) {options.settle:g} s later, MiB", "hwm_mib", "{:.2f}"),
        ("  ru_maxrss once ended, MiB", "maxrss_mib", "{:.2f}"),
    ]
    print()
    print(f"Start-up, {options.runs} runs each: median [p25 - p75] (min - max); frame put with "
          f"{', '.join(sorted(requests))}; load average {load_before} before, {load_after} after")
    header = (f"{'':36} {'orbel':>34} {'minimal':>34} {'text window':>34} "
              f"{'orbel/minimal':>14} {'orbel/text':>11}")
    print(header)
    print("-" * len(header))
    for label, key, form in rows:
        cells = []
        medians = []
        for program in programs:
            m, q1, q3, low, high = summary([s[key] for s in samples[program]])
            medians.append(m)
            cells.append(f"{form.format(m)} [{form.format(q1)} - {form.format(q3)}] "
                         f"({form.format(low)} - {form.format(high)})")
        ratios = [medians[0] / m if m else float("nan") for m in medians[1:]]
        print(f"{label:36} {cells[0]:>34} {cells[1]:>34} {cells[2]:>34} {ratios[0]:>14.2f} {ratios[1]:>11.2f}")
    if instructions:
        counts = [instructions[program] for program in programs]
        print(f"{'instructions to first frame, M':36} " + " ".join(f"{c / 1e6:>34.1f}" for c in counts)
              + f" {counts[0] / counts[1]:>14.2f} {counts[0] / counts[2]:>11.2f}")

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
    print()
    print("Aim: orbel within 10 % of the bare window (ratio <= 1.10) for start-up time and peak memory.")
    print("The text window shows what one line of text in the same font costs any window.")
    print("Times count whatever else the machine runs meanwhile (see the load average); the CPU and")
    print("instruction rows depend on it much less.")


if __name__ == "__main__":
    main()
