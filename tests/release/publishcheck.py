#!/usr/bin/python3
"""packaging/forgepublish.py against a stand-in of the forge's API on
127.0.0.1, which answers as GitLab's generic package registry and releases
API are documented to: every file of the release reaches the registry whole,
with the job's token, under package orbel and the release's version; then
one release of the tag, whose links lead to those very files and to the
download page. A registry that refuses a file stops it before any release,
and a release that exists already is said so; both fail the job.

usage: publishcheck.py SOURCE_DIR DIST_FOLDER
"""

import http.server
import json
import os
import subprocess
import sys
import threading

TOKEN = "job-token-of-the-test"
PROJECT = "42"
TAG = "v1.0.0"
PAGES = "https://orbel.invalid/orbel"


class Forge(http.server.BaseHTTPRequestHandler):
    """Records what it is sent; refuses as the test asks."""
    uploads, releases, refuse = {}, [], {}

    def log_message(self, *args):
        pass

    def answer(self, status, body=b"{}"):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_PUT(self):
        data = self.rfile.read(int(self.headers["Content-Length"]))
        prefix = f"/api/v4/projects/{PROJECT}/packages/generic/"
        if self.headers["JOB-TOKEN"] != TOKEN or not self.path.startswith(prefix):
            return self.answer(401 if self.headers["JOB-TOKEN"] != TOKEN else 404)
        if self.refuse.get("upload"):
            return self.answer(self.refuse["upload"], b'{"message":"403 Forbidden"}')
        self.uploads[self.path[len(prefix):]] = data
        self.answer(201, b'{"message":"201 Created"}')

    def do_POST(self):
        data = self.rfile.read(int(self.headers["Content-Length"]))
        if self.headers["JOB-TOKEN"] != TOKEN or self.path != f"/api/v4/projects/{PROJECT}/releases":
            return self.answer(401 if self.headers["JOB-TOKEN"] != TOKEN else 404)
        release = json.loads(data)
        if any(r["tag_name"] == release["tag_name"] for r in self.releases):
            return self.answer(409, b'{"message":"Release already exists"}')
        self.releases.append(release)
        self.answer(201, data)

    def do_GET(self):
        # The links of a release lead to the registry's files.
        prefix = f"/api/v4/projects/{PROJECT}/packages/generic/"
        data = self.uploads.get(self.path[len(prefix):]) if self.path.startswith(prefix) else None
        if data is None:
            return self.answer(404)
        self.send_response(200)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)


def main():
    source, dist = sys.argv[1:]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Forge)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    api = f"http://127.0.0.1:{server.server_address[1]}/api/v4"
    environment = {**os.environ, "CI_API_V4_URL": api, "CI_PROJECT_ID": PROJECT, "CI_JOB_TOKEN": TOKEN,
                   "CI_COMMIT_TAG": TAG, "CI_PAGES_URL": PAGES}
    failures = []

    def publish():
        return subprocess.run([os.path.join(source, "packaging", "forgepublish.py"), dist], env=environment,
                              capture_output=True, text=True, timeout=120)

    def check(condition, what, run=None):
        if not condition:
            failures.append(what + (f"\n{run.stdout}{run.stderr}" if run else ""))

    # (what the forge does, the job succeeds, what it says, releases made)
    cases = [
        ("refuses the files", {"upload": 403}, False, "the package registry refused", 0),
        ("takes them", {}, True, f"The release {TAG}", 1),
        ("has the release already", {}, False, f"the release {TAG} exists already", 1),
    ]
    names = sorted(os.listdir(dist))
    for what, refuse, succeeds, says, releases in cases:
        Forge.refuse = refuse
        run = publish()
        check((run.returncode == 0) == succeeds, f"a forge that {what}: forgepublish.py exited with {run.returncode}", run)
        check(says in run.stdout + run.stderr, f"a forge that {what}: forgepublish.py did not say: {says}", run)
        check(len(Forge.releases) == releases, f"a forge that {what}: {len(Forge.releases)} releases made")
        print(f"a forge that {what}: exit {run.returncode}, {(run.stdout + run.stderr).strip().splitlines()[-1]}")

    for name in names:
        with open(os.path.join(dist, name), "rb") as f:
            check(Forge.uploads.get(f"orbel/1.0.0/{name}") == f.read(), f"{name} did not reach the registry whole")
    release = Forge.releases[0]
    check(release["tag_name"] == TAG and release["name"] == "ORBEL 1.0.0", f"the release: {release}")
    links = {link["name"]: link for link in release["assets"]["links"]}
    check(sorted(links) == sorted(names + ["Page de téléchargement"]), f"the release's links: {sorted(links)}")
    for name in names:
        link = links.get(name, {"url": ""})
        check(link.get("direct_asset_path") == f"/{name}", f"{name}: its link has no direct path /{name}")
        path = link["url"][len(api):] if link["url"].startswith(api) else None
        with open(os.path.join(dist, name), "rb") as f:
            check(path is not None and Forge.uploads.get(path[len(f"/projects/{PROJECT}/packages/generic/"):])
                  == f.read(), f"{name}: its link {link['url']} does not lead to the file in the registry")
    check(links.get("Page de téléchargement", {}).get("url") == PAGES + "/telechargement/",
          "the release does not link to the download page")
    server.shutdown()

    for failure in failures:
        print("FAIL:", failure)
    if failures:
        return 1
    print(f"{len(names)} files in the registry, whole; one release of {TAG} linking to each and to the download page.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
