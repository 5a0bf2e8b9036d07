#!/usr/bin/python3
"""ORBEL's site served by Debian's Apache or nginx, over HTTPS, with the lines
that docs/deploiement.md gives IT (packaging/hosting/, which the pages quote):
one server.

  check_servers.py SITE-FOLDER apache|apache-htaccess|nginx

Apache takes the lines in the folder's <Directory> block, or, as on a host
where the folder is all that a school has, in its .htaccess.
The server runs on 127.0.0.1, on two free ports (the site in /orbel/ on one,
a school's page on the other), from a configuration in a temporary folder
that includes the repository's lines, with a certificate made for the test;
no system service is touched, and nothing is left running. As a client sees
it (Python's http.client): each file's type, the program compressed as the
browser asks, Cache-Control and its revalidation, the
Content-Security-Policy, no X-Frame-Options although the server sends one
with its other pages. In Debian's Chromium, which accepts that certificate
and no other: the school's page, another origin, shows ORBEL in a frame,
and the pupil plays a question there.

Exit status: 0 when every check holds, 1 otherwise.
"""

import argparse
import base64
import contextlib
import ctypes
import gzip
import hashlib
import http.client
import os
import shutil
import signal
import socket
import ssl
import subprocess
import sys
import tempfile
import time

from browser import (ANSWER_CENTRES, CHECK_CENTRE, NEW_SERIES_CENTRE, QUESTION_SAID, Browser, CheckFailed,
                     check, require, run)
from check_host import DESCRIBED, FOCUS, FRAMING, SAID, TYPES, click, frame_place, wait_until, worker_ready
from figurewords import NotAPair, kind_of_pair
from texts import CHECK, CHOICES, NEW_SERIES, NEXT, RIGHT, WELCOME

SOURCE = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
HOSTING = os.path.join(SOURCE, "packaging", "hosting")
# The pages that give IT those lines, each whole.
PAGES = [os.path.join(SOURCE, "docs", page) for page in ("deploiement.md", "web.md")]
START_WAIT = 20  # seconds for a server to answer

# What a hardened server sends with all its pages, which must not reach
# ORBEL's (Debian's Apache suggests it in conf-available/security.conf).
APACHE = """ServerRoot {root}
PidFile {root}/server.pid
DefaultRuntimeDir {root}
Mutex file:{root} default
ErrorLog {root}/error.log
LogFormat "%r %>s %{{Content-Encoding}}o %B %{{User-Agent}}i" orbel
CustomLog {root}/access.log orbel
ServerName localhost
{user}
{modules}
Listen 127.0.0.1:{port}
Listen 127.0.0.1:{school_port}
SSLSessionCache none
# As Debian's apache2.conf.
<FilesMatch "^\.ht">
    Require all denied
</FilesMatch>
Header always set X-Frame-Options SAMEORIGIN
<VirtualHost 127.0.0.1:{port}>
    SSLEngine on
    SSLCertificateFile {cert}
    SSLCertificateKeyFile {key}
    Alias /orbel/ {site}/
    <Directory {site}>
        Require all granted
        {lines}
    </Directory>
</VirtualHost>
<VirtualHost 127.0.0.1:{school_port}>
    SSLEngine on
    SSLCertificateFile {cert}
    SSLCertificateKeyFile {key}
    DocumentRoot {root}/school
    <Directory {root}/school>
        Require all granted
    </Directory>
</VirtualHost>
"""
# Debian's modules, each with its own settings where it has some, as
# a2enmod enables them.
APACHE_MODULES = ["mpm_event", "authz_core", "alias", "mime", "dir", "filter", "deflate", "brotli", "headers",
                  "socache_shmcb", "ssl"]

NGINX = """load_module /usr/lib/nginx/modules/ngx_http_brotli_filter_module.so;
pid {root}/server.pid;
{user}
worker_processes 1;
events {{ worker_connections 128; }}
http {{
    include /etc/nginx/mime.types;
    default_type application/octet-stream;
    client_body_temp_path {root}/body;
    proxy_temp_path {root}/proxy;
    fastcgi_temp_path {root}/fastcgi;
    uwsgi_temp_path {root}/uwsgi;
    scgi_temp_path {root}/scgi;
    log_format orbel '$request $status $sent_http_content_encoding $body_bytes_sent $http_user_agent';
    access_log {root}/access.log orbel;
    gzip on;
    ssl_certificate {cert};
    ssl_certificate_key {key};
    add_header X-Frame-Options SAMEORIGIN always;
    server {{
        listen 127.0.0.1:{port} ssl;
        server_name localhost;
        location /orbel/ {{
            alias {site}/;
            include {hosting}/nginx.conf;
        }}
    }}
    server {{
        listen 127.0.0.1:{school_port} ssl;
        root {root}/school;
    }}
}}
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def certificate(root):
    """A certificate for localhost and 127.0.0.1, its own authority, and the
    hash of its key, which Chromium is told to accept."""
    cert, key = os.path.join(root, "cert.pem"), os.path.join(root, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes",
                    "-days", "2", "-subj", "/CN=localhost", "-keyout", key, "-out", cert,
                    "-addext", "subjectAltName=DNS:localhost,IP:127.0.0.1",
                    "-addext", "basicConstraints=critical,CA:TRUE"], check=True, capture_output=True)
    spki = subprocess.run(["openssl", "pkey", "-in", key, "-pubout", "-outform", "DER"], check=True,
                          capture_output=True).stdout
    os.chmod(key, 0o644)  # read by the server's workers too when it runs as root
    return cert, key, base64.b64encode(hashlib.sha256(spki).digest()).decode()


class Server:
    """Debian's Apache or nginx, in the foreground, in a process group of its
    own, until stopped."""

    def __init__(self, name, site, root):
        self.name, self.root = name, root
        self.port, self.school_port = free_port(), free_port()
        self.cert, key, self.spki = certificate(root)
        as_root = os.getuid() == 0
        values = dict(root=root, site=site, hosting=HOSTING, cert=self.cert, key=key, port=self.port,
                      school_port=self.school_port)
        if name == "apache-htaccess":
            # The lines in the folder's .htaccess, on a copy of the site,
            # with what they need the host to allow.
            values["site"] = os.path.join(root, "site")
            shutil.copytree(site, values["site"])
            shutil.copy(os.path.join(HOSTING, "apache.conf"), os.path.join(values["site"], ".htaccess"))
            values["lines"] = "AllowOverride FileInfo Indexes Options"
        else:
            values["lines"] = f"Include {HOSTING}/apache.conf"
        config = os.path.join(root, f"{name}.conf")
        if name.startswith("apache"):
            modules = []
            for module in APACHE_MODULES:
                modules.append(f"Include /etc/apache2/mods-available/{module}.load")
                # ssl.conf names Debian's run-time folder, which the test's
                # server has not.
                settings = f"/etc/apache2/mods-available/{module}.conf"
                if module != "ssl" and os.path.exists(settings):
                    modules.append(f"Include {settings}")
            text = APACHE.format(user="User www-data\nGroup www-data" if as_root else "",
                                 modules="\n".join(modules), **values)
            command = ["/usr/sbin/apache2", "-f", config, "-DFOREGROUND"]
        else:
            text = NGINX.format(user="user www-data;" if as_root else "", **values)
            command = ["/usr/sbin/nginx", "-p", root + "/", "-c", config, "-e", os.path.join(root, "error.log"),
                       "-g", "daemon off;"]
        with open(config, "w", encoding="utf-8") as f:
            f.write(text)
        self.log = open(os.path.join(root, "output.log"), "w+", encoding="utf-8")
        self.process = subprocess.Popen(command, stdout=self.log, stderr=subprocess.STDOUT, start_new_session=True,
                                        preexec_fn=stop_with_parent)
        deadline = time.monotonic() + START_WAIT
        while not self.answers():
            if self.process.poll() is not None or time.monotonic() > deadline:
                said = self.said()
                self.stop()
                raise CheckFailed(f"{name} serves the site: {said}")
            time.sleep(0.1)

    def answers(self):
        for port in (self.port, self.school_port):
            with socket.socket() as s:
                if s.connect_ex(("127.0.0.1", port)):
                    return False
        return True

    def said(self):
        text = []
        for name in ("output.log", "error.log"):
            path = os.path.join(self.root, name)
            if os.path.exists(path):
                with open(path, encoding="utf-8", errors="replace") as f:
                    text.append(f.read()[-2000:])
        return "\n".join(text)

    def access_log(self):
        with open(os.path.join(self.root, "access.log"), encoding="utf-8") as f:
            return f.read().splitlines()

    def stop(self):
        """Stops the server and all its workers; checks that none is left."""
        with contextlib.suppress(ProcessLookupError):
            os.killpg(self.process.pid, signal.SIGTERM)
        with contextlib.suppress(subprocess.TimeoutExpired):
            self.process.wait(timeout=20)
        deadline = time.monotonic() + 10
        while group_alive(self.process.pid) and time.monotonic() < deadline:
            time.sleep(0.1)
        left = group_alive(self.process.pid)
        if left:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.log.close()
        check(not left and not self.answers(), f"{self.name} stopped, nothing of it left running")


def stop_with_parent():
    """The server stops, its workers with it, when the test ends however it
    ends (killed at its time-out)."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


PR_SET_PDEATHSIG = 1


def group_alive(group):
    try:
        os.killpg(group, 0)
        return True
    except ProcessLookupError:
        return False


class Client:
    """What a browser's request gets, over HTTPS, trusting the test's
    certificate only."""

    def __init__(self, server):
        self.port = server.port
        self.context = ssl.create_default_context(cafile=server.cert)

    def get(self, path, headers):
        connection = http.client.HTTPSConnection("localhost", self.port, context=self.context, timeout=30)
        try:
            connection.request("GET", path, headers=headers)
            response = connection.getresponse()
            return response.status, response.headers, response.read()
        finally:
            connection.close()


def decoded(encoding, body):
    if encoding == "gzip":
        return gzip.decompress(body)
    if encoding == "br":
        return subprocess.run(["brotli", "-d", "-c"], input=body, check=True, capture_output=True).stdout
    return body


def policy(header):
    """A Content-Security-Policy: each directive's sources."""
    directives = {}
    for part in header.split(";"):
        words = part.split()
        if words:
            directives.setdefault(words[0].lower(), words[1:])
    return directives


def quoted_whole(server):
    """The pages give the lines that the server ran with, each of them."""
    with open(os.path.join(HOSTING, f"{server}.conf"), encoding="utf-8") as f:
        lines = f.read().rstrip("\n")
    for page in PAGES:
        with open(page, encoding="utf-8") as f:
            text = f.read()
        check(f"```{server}\n{lines}\n```" in text, f"{os.path.basename(page)} quotes packaging/hosting/{server}.conf whole, in a block of its own")


def headers_of_each_file(client, site):
    """Every file of the site, asked for as it is: its bytes, its type, its
    caching, the policy, and no X-Frame-Options."""
    wrong = {"bytes": [], "type": [], "cache": [], "policy": [], "frame options": []}
    files = [os.path.relpath(os.path.join(folder, name), site)
             for folder, _, names in os.walk(site) for name in names]
    for name in sorted(files) + [""]:
        status, headers, body = client.get("/orbel/" + name, {"Accept-Encoding": "identity"})
        with open(os.path.join(site, name or "index.html"), "rb") as f:
            if status != 200 or body != f.read():
                wrong["bytes"].append((name, status, len(body)))
        kind = (headers.get("Content-Type") or "").lower().replace(" ", "")
        expected = TYPES[os.path.splitext(name or "index.html")[1]].lower().replace(" ", "")
        if kind != expected:
            wrong["type"].append((name, kind))
        if headers.get_all("Cache-Control") != ["no-cache"]:
            wrong["cache"].append((name, headers.get_all("Cache-Control")))
        policies = headers.get_all("Content-Security-Policy") or []
        csp = policy(policies[0]) if len(policies) == 1 else {}
        if (set(csp.get("script-src", [])) != {"'self'", "'wasm-unsafe-eval'"}
                or "https:" not in csp.get("frame-ancestors", [])):
            wrong["policy"].append((name, policies))
        if headers.get("X-Frame-Options"):
            wrong["frame options"].append((name, headers.get("X-Frame-Options")))
    print(f"     {len(files)} files, and the folder's address")
    check(not wrong["bytes"], "each file, and /orbel/ its index.html, comes whole as it is", wrong["bytes"])
    check(not wrong["type"], "each file's type: " + ", ".join(f"{k} {v}" for k, v in TYPES.items()), wrong["type"])
    check(not wrong["cache"], "each file with Cache-Control: no-cache", wrong["cache"])
    check(not wrong["policy"], "each file with one Content-Security-Policy, allowing only the site's scripts and "
                               "WebAssembly, and frames in any HTTPS page", wrong["policy"])
    check(not wrong["frame options"], "no file with X-Frame-Options, which the server sends with its other pages",
          wrong["frame options"])


# What Chromium accepts over HTTPS.
CHROMIUM_ENCODINGS = "gzip, deflate, br, zstd"
# (file, what the browser accepts, the encoding it must get): Chromium, a
# browser that takes gzip only, one Brotli only; the program compressed ahead
# comes as it is, for the page to unpack.
ENCODINGS = [("orbel.wasm", CHROMIUM_ENCODINGS, "br"), ("orbel.wasm", "gzip", "gzip"), ("orbel.wasm", "br", "br"),
             ("orbel.js", "gzip", "gzip"), ("orbel.js", "br", "br"), ("index.html", CHROMIUM_ENCODINGS, "br"),
             ("orbel.wasm.gz", CHROMIUM_ENCODINGS, None)]


def compression(client, site):
    for name, accepted, expected in ENCODINGS:
        status, headers, body = client.get("/orbel/" + name, {"Accept-Encoding": accepted})
        encoding = headers.get("Content-Encoding")
        with open(os.path.join(site, name), "rb") as f:
            whole = f.read()
        same = encoding == expected and decoded(encoding, body) == whole
        check(status == 200 and same, f"{name} asked with Accept-Encoding: {accepted}: sent "
              + (f"in {expected}, {len(body)} bytes for {len(whole)}" if expected else "as it is"),
              (status, encoding, len(body)))
        if expected:
            vary = [v.strip().lower() for v in ",".join(headers.get_all("Vary") or []).split(",")]
            check("accept-encoding" in vary, f"{name} in {expected}: Vary: Accept-Encoding, for the proxies "
                  "between", headers.get_all("Vary"))


def revalidation(client):
    """no-cache costs a question, not the file: the browser's copy, asked
    about as Chromium asks, is still good."""
    for name in ("index.html", "orbel.wasm"):
        asked = {"Accept-Encoding": CHROMIUM_ENCODINGS}
        _, headers, _ = client.get("/orbel/" + name, asked)
        if headers.get("ETag"):
            asked["If-None-Match"] = headers["ETag"]
        if headers.get("Last-Modified"):
            asked["If-Modified-Since"] = headers["Last-Modified"]
        status, _, body = client.get("/orbel/" + name, asked)
        check(status == 304 and not body, f"{name} asked again with the browser's copy: 304, nothing sent again",
              (status, len(body), asked))


def frame_holds(b, src):
    """Waits for the frame to hold the page from src; fails at once with
    what it holds, an error page of the browser's when it refused."""
    deadline = time.monotonic() + START_WAIT
    while True:
        try:
            held = b.js("return [location.href, document.readyState, document.body.innerText.slice(0, 200)]")
        except Exception as error:  # noqa: BLE001 (what the browser says of a page that it would not show)
            held = [None, None, str(error).splitlines()[0]]
        if held[:2] == [src, "complete"] or time.monotonic() > deadline:
            require(held[:2] == [src, "complete"], f"the frame holds ORBEL's page, from {src}", held)
            return
        time.sleep(0.1)


ENTRIES = ("return performance.getEntriesByType('resource').map((e) => [new URL(e.name).pathname,"
           " e.encodedBodySize, e.decodedBodySize])")


def in_a_frame(server, site):
    """A school's page, another origin, shows ORBEL in a frame; the pupil
    starts a series and answers a question, by mouse."""
    school = os.path.join(server.root, "school")
    os.makedirs(school)
    src = f"https://localhost:{server.port}/orbel/"
    with open(os.path.join(school, "index.html"), "w", encoding="utf-8") as f:
        f.write(FRAMING.format(src=src, width=720, height=500))
    b = Browser(extra_args=[f"--ignore-certificate-errors-spki-list={server.spki}"])

    def into_frame():
        b.driver.switch_to.default_content()
        b.driver.switch_to.frame(b.driver.find_element("id", "exercise"))

    try:
        b.open(f"https://127.0.0.1:{server.school_port}/", wait=False)
        into_frame()
        frame_holds(b, src)
        b.wait_for_window()
        welcome = b.js(DESCRIBED + f"return described(document.querySelector('[aria-label=\"{NEW_SERIES}\"]'));")
        check(WELCOME in welcome, f"in the frame, the welcome, said with {NEW_SERIES!r}", welcome)
        # The browser's input lands on the school's page, where the frame
        # lies.
        b.driver.switch_to.default_content()
        left, top = frame_place(b)

        def press(point):
            into_frame()
            x, y = b.page_point(point)
            b.driver.switch_to.default_content()
            click(b, (left + x, top + y))
            into_frame()

        press(NEW_SERIES_CENTRE)
        said = wait_until(b, SAID, f"a click on {NEW_SERIES!r}: a question, its figure in words")
        try:
            kind = kind_of_pair(QUESTION_SAID, said)
        except NotAPair as error:
            raise CheckFailed(f"in the frame: {error}") from None
        press(ANSWER_CENTRES[CHOICES.index(kind)])
        press(CHECK_CENTRE)
        wait_until(b, FOCUS + f" === {NEXT!r} || null", f"a click on the answer, then on {CHECK!r}: the verdict")
        verdict = b.js(DESCRIBED + f"return described(document.querySelector('[aria-label=\"{NEXT}\"]'));")
        check(RIGHT in verdict, "the right answer is right", verdict)
        fetched = {path: (encoded, whole) for path, encoded, whole in b.js(ENTRIES)}
        code = fetched.get("/orbel/orbel.wasm", (0, 0))
        check(0 < code[0] < code[1] and "/orbel/orbel.wasm.gz" not in fetched,
              "the page took the program compressed by the server, not the copy compressed ahead", fetched)
        worker_ready(b)
        # The log's lines: the request, the status, the encoding, the size,
        # the browser.
        taken = [line.split()[3:6] for line in server.access_log()
                 if line.startswith("GET /orbel/orbel.wasm ") and "Chrome/" in line]
        check(taken and all(encoding == "br" for status, encoding, _ in taken if status == "200"),
              "Chromium got the program in Brotli (the server's log)", taken)
    finally:
        b.close()


def serve(site, name):
    if not os.access(site, os.R_OK | os.X_OK) or not os.path.exists(os.path.join(site, "orbel.wasm")):
        raise CheckFailed(f"the site is built in {site}")
    quoted_whole(name.split("-")[0])
    with tempfile.TemporaryDirectory(prefix=f"orbel-{name}.") as root:
        os.chmod(root, 0o755)  # the workers, www-data under root, read the school's page
        server = Server(name, site, root)
        try:
            client = Client(server)
            headers_of_each_file(client, site)
            compression(client, site)
            revalidation(client)
            in_a_frame(server, site)
        finally:
            server.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site", help="the site's folder")
    parser.add_argument("server", choices=["apache", "apache-htaccess", "nginx"])
    args = parser.parse_args()
    return run(serve, os.path.abspath(args.site), args.server)


if __name__ == "__main__":
    sys.exit(main())
