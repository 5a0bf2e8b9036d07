#!/usr/bin/python3
"""Publishes a release folder (scripts/release's dist/) on the forge, from
its pipeline: every file into the project's generic package registry, as
package orbel at the release's version, then the GitLab release of the tag,
whose assets are links to those files and to the download page on Pages.
It authenticates with the job's own token.

usage: forgepublish.py DIST_FOLDER
The pipeline's variables give the rest: CI_API_V4_URL, CI_PROJECT_ID,
CI_JOB_TOKEN, CI_COMMIT_TAG, and CI_PAGES_URL where Pages is on.
"""

import json
import os
import re
import sys
import urllib.error
import urllib.parse
import urllib.request


def fail(message):
    sys.exit("forgepublish.py: " + message)


def call(method, url, token, data, content_type):
    request = urllib.request.Request(url, data=data, method=method,
                                     headers={"JOB-TOKEN": token, "Content-Type": content_type})
    try:
        with urllib.request.urlopen(request, timeout=600) as response:
            return response.status, response.read()
    except urllib.error.HTTPError as error:
        return error.code, error.read()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-3])
    dist = sys.argv[1]
    try:
        api, project, token, tag = (os.environ[name] for name in
                                    ("CI_API_V4_URL", "CI_PROJECT_ID", "CI_JOB_TOKEN", "CI_COMMIT_TAG"))
    except KeyError as missing:
        fail(f"{missing} is not set: this runs in the forge's pipeline")
    pages = os.environ.get("CI_PAGES_URL", "")
    version = tag[1:]
    names = sorted(os.listdir(dist))
    if f"orbel-{version}.buildinfo" not in names:
        fail(f"{dist} holds no release of version {version} (tag {tag})")

    project_url = f"{api}/projects/{urllib.parse.quote(project, safe='')}"
    packages = f"{project_url}/packages/generic/orbel/{version}"
    links = []
    for name in names:
        with open(os.path.join(dist, name), "rb") as f:
            status, body = call("PUT", f"{packages}/{urllib.parse.quote(name)}", token, f.read(),
                                "application/octet-stream")
        if status not in (200, 201):
            fail(f"the package registry refused {name}: HTTP {status} {body[:500]!r}")
        print(f"{name}: in the package registry, orbel {version}")
        links.append({"name": name, "url": f"{packages}/{urllib.parse.quote(name)}",
                      "direct_asset_path": f"/{name}",
                      "link_type": "package" if re.search(r"\.(deb|exe|msi|zip)$", name) else "other"})
    description = f"ORBEL {version}."
    if pages:
        download = pages.rstrip("/") + "/telechargement/"
        description += f" Les fichiers, leurs tailles et leurs sommes SHA-256\u00a0: [page de téléchargement]({download})."
        links.append({"name": "Page de téléchargement", "url": download, "link_type": "other"})
    release = {"name": f"ORBEL {version}", "tag_name": tag, "description": description,
               "assets": {"links": links}}
    status, body = call("POST", f"{project_url}/releases", token, json.dumps(release).encode(), "application/json")
    if status == 409:
        fail(f"the release {tag} exists already: delete it on the forge to publish it again")
    if status not in (200, 201):
        fail(f"the forge refused the release {tag}: HTTP {status} {body[:500]!r}")
    print(f"The release {tag}, its {len(links)} links: {', '.join(link['name'] for link in links)}")


if __name__ == "__main__":
    main()
