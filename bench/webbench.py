#!/usr/bin/python3
"""
ORBEL's site beside its yardstick, the one-button window built and served the
same way: what a first visit downloads, and the time to the first frame.

Each site is served on 127.0.0.1 and opened in Debian's Chromium, headless,
with a new profile each time (nothing kept from an earlier visit). The bytes
are those of the files that the page fetched, as they are, with gzip -9 and
with Brotli at its highest quality, as a static host serves them. The first
frame is the first time that the program draws on the canvas (its first
WebGL draw), from the start of the page's navigation.

Then the same first visits over a slow line, as Chromium's devtools make
one (Network.emulateNetworkConditions: the page's requests get the latency
and share the bandwidth), the site served with gzip -9 as a host with
compression on serves it: cold, with a new profile, and warm, the page
opened again in the same browser once its service worker has kept the site.
"""

import argparse
import functools
import gzip
import http.server
import io
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Quiet, Site  # noqa: E402

# Notes the page's first draw on any WebGL context.
FIRST_DRAW = """
for (const type of [WebGLRenderingContext, WebGL2RenderingContext]) {
    for (const name of ['drawArrays', 'drawElements']) {
        const draw = type.prototype[name];
        type.prototype[name] = function (...args) {
            if (window.orbelFirstDraw === undefined)
                window.orbelFirstDraw = performance.now();
            return draw.apply(this, args);
        };
    }
}
"""


# The slow lines: (name, latency in ms, download and upload in bytes/s).
# Devtools' own "Slow 4G" is 1.6 Mbit/s down, 750 kbit/s up and 150 ms, taken
# at 90 % of the bandwidth and 3.75 times the latency, as devtools applies it.
LINES = [
    ("2 Mbit/s, 100 ms", 100, 2_000_000 / 8, 2_000_000 / 8),
    ("devtools' Slow 4G", 150 * 3.75, 1_600_000 / 8 * 0.9, 750_000 / 8 * 0.9),
]


PLAIN = f"{LINES[0][0]}, a host that does not compress"


class Compressed(Quiet):
    """Serves the site as a static host with compression on: each file with
    gzip -9 when the browser takes it (Chromium asks for Brotli only over
    HTTPS), so that a slow line carries what it would carry."""
    kept = {}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not os.path.isfile(path):
            return super().send_head()
        modified = os.stat(path).st_mtime
        data = self.kept.get((path, modified))
        if data is None:
            with open(path, "rb") as f:
                data = self.kept[(path, modified)] = gzip.compress(f.read(), 9, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Last-Modified", self.date_time_string(modified))
        self.end_headers()
        return io.BytesIO(data)


class CompressedSite(Site):
    def __init__(self, folder):
        handler = functools.partial(Compressed, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()


def visit(browser, url, timeout):
    """Opens the page; the seconds to its first draw, and what it fetched."""
    browser.open(url, wait=False)
    deadline = time.monotonic() + timeout
    drawn = None
    while drawn is None:
        if time.monotonic() > deadline:
            raise RuntimeError(f"{url} drew nothing within {timeout} s")
        time.sleep(0.05)
        drawn = browser.js("return window.orbelFirstDraw === undefined ? null : window.orbelFirstDraw")
    fetched = browser.js("return [location.href].concat("
                         "performance.getEntriesByType('resource').map(e => e.name))")
    return drawn / 1000.0, fetched


def first_frame(url):
    browser = Browser()
    try:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        return visit(browser, url, 60)
    finally:
        browser.close()


def slow_visits(url, line):
    """A cold first visit over the line, then a warm one: seconds to the first
    frame of each."""
    _, latency, down, up = line
    browser = Browser()
    try:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        browser.cdp("Network.enable")
        browser.cdp("Network.emulateNetworkConditions", offline=False, latency=latency,
                    downloadThroughput=down, uploadThroughput=up)
        cold, _ = visit(browser, url, 180)
        kept = browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.ready.then(() => done(true), () => done(false));")
        if not kept:
            raise RuntimeError(f"{url}: the service worker kept nothing")
        warm, _ = visit(browser, url, 180)
        return cold, warm
    finally:
        browser.close()


def file_sizes(site, urls):
    """Each file fetched, by its path in the site: its bytes as it is, with
    gzip -9 and with Brotli (or None)."""
    brotli = shutil.which("brotli")
    files = {}
    for url in sorted(set(urls)):
        path = urllib.parse.urlparse(url).path.lstrip("/") or "index.html"
        file = os.path.join(site, path)
        if not os.path.isfile(file):
            continue
        data = open(file, "rb").read()
        br = None
        if brotli:
            br = len(subprocess.run([brotli, "-c", "-q", "11", file], capture_output=True, check=True).stdout)
        files[path] = (len(data), len(gzip.compress(data, 9, mtime=0)), br)
    return files


def sizes(files):
    """The bytes of all the files: as they are, gzip -9, Brotli (or None)."""
    raw = sum(f[0] for f in files.values())
    gz = sum(f[1] for f in files.values())
    br = None if any(f[2] is None for f in files.values()) else sum(f[2] for f in files.values())
    return raw, gz, br


def percentile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--build", required=True, help="the browser build's folder")
    parser.add_argument("--runs", type=int, default=20, help="measured visits of each site")
    parser.add_argument("--warmup", type=int, default=2, help="visits of each site left out first")
    parser.add_argument("--slow-runs", type=int, default=3,
                        help="cold and warm visits of each site over each slow line (0: none)")
    args = parser.parse_args()

    sites = [("ORBEL", os.path.join(args.build, "site")),
             ("one-button window", os.path.join(args.build, "onebutton-site"))]
    results = {}
    for name, folder in sites:
        server = Site(folder)
        compressed = CompressedSite(folder)
        try:
            # As from a host that compresses: the page takes the program as
            # it is, never the copy compressed ahead.
            times, fetched = [], []
            for run in range(args.warmup + args.runs):
                seconds, urls = first_frame(compressed.url)
                if run >= args.warmup:
                    times.append(seconds)
                    fetched = urls
            files = file_sizes(folder, fetched)
            # What the service worker keeps besides, on a host that compresses:
            # every file but the program compressed ahead and the licences.
            everything = file_sizes(folder, [os.path.relpath(os.path.join(root, name), folder)
                                             for root, _, names in os.walk(folder) for name in names
                                             if not name.endswith(".wasm.gz") and name != "licences.txt"])
            slow = {}
            try:
                for line in LINES if args.slow_runs > 0 else []:
                    visits = [slow_visits(compressed.url, line) for _ in range(args.slow_runs)]
                    slow[line[0]] = ([v[0] for v in visits], [v[1] for v in visits])
                # A host that does not compress (a learning platform's file
                # server): the page takes the program compressed ahead.
                if args.slow_runs > 0:
                    visits = [slow_visits(server.url, LINES[0]) for _ in range(args.slow_runs)]
                    slow[PLAIN] = ([v[0] for v in visits], [v[1] for v in visits])
            finally:
                compressed.stop()
            results[name] = (times, sizes(files), len(set(fetched)), files, slow, sizes(everything), len(everything))
        finally:
            server.stop()

    print(f"The browser: {args.runs} visits of each site, each with a new profile, "
          f"after {args.warmup} left out; Chromium headless, WebGL by SwiftShader.")
    print()
    print("| Site | files | bytes | gzip -9 | Brotli | first frame, median | 90th percentile |")
    print("|---|---|---|---|---|---|---|")
    for name, (times, (raw, gz, br), files, *_) in results.items():
        print(f"| {name} | {files} | {raw:,} | {gz:,} | {br:,} | " if br is not None else
              f"| {name} | {files} | {raw:,} | {gz:,} | n/a | ", end="")
        print(f"{statistics.median(times):.2f} s | {percentile(times, 0.9):.2f} s |")
    print()
    print("With what its service worker fetches besides, for visits without the network:")
    print()
    print("| Site | files | bytes | gzip -9 | Brotli |")
    print("|---|---|---|---|---|")
    for name, result in results.items():
        raw, gz, br = result[5]
        print(f"| {name}, the whole site | {result[6]} | {raw:,} | {gz:,} | " + (f"{br:,}" if br is not None else "n/a") + " |")
    print()
    print("| File | ORBEL's bytes | gzip -9 | Brotli | one-button window's Brotli |")
    print("|---|---|---|---|---|")
    orbel_files, floor_files = results["ORBEL"][3], results["one-button window"][3]
    for path, (raw, gz, br) in orbel_files.items():
        floor = floor_files.get(path.replace("orbel", "onebutton"))
        print(f"| {path} | {raw:,} | {gz:,} | " + (f"{br:,}" if br is not None else "n/a")
              + " | " + (f"{floor[2]:,}" if floor and floor[2] is not None else "") + " |")
    if args.slow_runs > 0:
        print()
        print(f"Over a slow line, served with gzip -9, first frame: medians of {args.slow_runs} visits, "
              "each cold (a new profile) then warm (the page opened again, its service worker ready).")
        print()
        print("| Line | Site | cold | warm |")
        print("|---|---|---|---|")
        for line in [line[0] for line in LINES] + [PLAIN]:
            for name, result in results.items():
                cold, warm = result[4][line]
                print(f"| {line} | {name} | {statistics.median(cold):.2f} s | {statistics.median(warm):.2f} s |")
    (orbel_times, orbel_bytes, *_), (floor_times, floor_bytes, *_) = results["ORBEL"], results["one-button window"]
    print()
    print(f"ORBEL against the one-button window: bytes with gzip {orbel_bytes[1] / floor_bytes[1]:.3f} x"
          + (f", with Brotli {orbel_bytes[2] / floor_bytes[2]:.3f} x" if orbel_bytes[2] else "")
          + f"; first frame (medians) {statistics.median(orbel_times) / statistics.median(floor_times):.3f} x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
