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
"""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, Site  # noqa: E402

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


def first_frame(url):
    browser = Browser()
    try:
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=FIRST_DRAW)
        browser.open(url, wait=False)
        deadline = time.monotonic() + 60
        drawn = None
        while drawn is None:
            if time.monotonic() > deadline:
                raise RuntimeError(f"{url} drew nothing within 60 s")
            time.sleep(0.05)
            drawn = browser.js("return window.orbelFirstDraw === undefined ? null : window.orbelFirstDraw")
        fetched = browser.js("return [location.href].concat("
                             "performance.getEntriesByType('resource').map(e => e.name))")
        return drawn / 1000.0, fetched
    finally:
        browser.close()


def sizes(site, urls):
    """Bytes of the files fetched: as they are, gzip -9, Brotli (or None)."""
    raw = gz = br = 0
    brotli = shutil.which("brotli")
    for url in sorted(set(urls)):
        path = urllib.parse.urlparse(url).path.lstrip("/") or "index.html"
        file = os.path.join(site, path)
        if not os.path.isfile(file):
            continue
        data = open(file, "rb").read()
        raw += len(data)
        gz += len(gzip.compress(data, 9, mtime=0))
        if brotli:
            br += len(subprocess.run([brotli, "-c", "-q", "11", file], capture_output=True, check=True).stdout)
    return raw, gz, br if brotli else None


def percentile(values, q):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(q * len(ordered)))]


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--build", required=True, help="the browser build's folder")
    parser.add_argument("--runs", type=int, default=20, help="measured visits of each site")
    parser.add_argument("--warmup", type=int, default=2, help="visits of each site left out first")
    args = parser.parse_args()

    sites = [("ORBEL", os.path.join(args.build, "site")),
             ("one-button window", os.path.join(args.build, "onebutton-site"))]
    results = {}
    for name, folder in sites:
        server = Site(folder)
        try:
            times, fetched = [], []
            for run in range(args.warmup + args.runs):
                seconds, urls = first_frame(server.url)
                if run >= args.warmup:
                    times.append(seconds)
                    fetched = urls
            results[name] = (times, sizes(folder, fetched), len(set(fetched)))
        finally:
            server.stop()

    print(f"The browser: {args.runs} visits of each site, each with a new profile, "
          f"after {args.warmup} left out; Chromium headless, WebGL by SwiftShader.")
    print()
    print("| Site | files | bytes | gzip -9 | Brotli | first frame, median | 90th percentile |")
    print("|---|---|---|---|---|---|---|")
    for name, (times, (raw, gz, br), files) in results.items():
        print(f"| {name} | {files} | {raw:,} | {gz:,} | {br:,} | " if br is not None else
              f"| {name} | {files} | {raw:,} | {gz:,} | n/a | ", end="")
        print(f"{statistics.median(times):.2f} s | {percentile(times, 0.9):.2f} s |")
    (orbel_times, orbel_bytes, _), (floor_times, floor_bytes, _) = results["ORBEL"], results["one-button window"]
    print()
    print(f"ORBEL against the one-button window: bytes with gzip {orbel_bytes[1] / floor_bytes[1]:.3f} x"
          + (f", with Brotli {orbel_bytes[2] / floor_bytes[2]:.3f} x" if orbel_bytes[2] else "")
          + f"; first frame (medians) {statistics.median(orbel_times) / statistics.median(floor_times):.3f} x")
    return 0


if __name__ == "__main__":
    sys.exit(main())
