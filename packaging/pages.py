#!/usr/bin/python3
"""Makes the project's Pages site from a release folder (scripts/release's
dist/): the exercise at the top, unpacked from the site's archive, and in
telechargement/ the release's files, under their names and, for the latest
version, under names without the version, with a French download page that
gives each file's size, SHA-256 sum, use and readers. Sizes and sums are
those of the files, read here; the release's SHA256SUMS must hold first.

usage: pages.py DIST_FOLDER PUBLIC_FOLDER
"""

import datetime
import hashlib
import html
import os
import re
import shutil
import sys
import zipfile

# The folder that the site's archive holds (scripts/release).
SITE_FOLDER = "orbel/"
DOWNLOADS = "telechargement"
NBSP, NNBSP = "\u00a0", "\u202f"

# Each file of a release, in the page's order: its name in the release
# (VERSION and ARCH filled in), the name of the latest version's copy
# (None: the same name), what the page calls it, what it is for, for whom.
FILES = [
    ("orbel-{version}-web.zip", "orbel-web.zip", "Le site, à héberger",
     "L’exercice pour le navigateur, à poser sur le serveur web de l’établissement ou de l’ENT. "
     "L’archive se décompresse en un dossier « orbel » qui garde ce nom d’une version à l’autre : "
     "remplacé par celui d’une nouvelle version, il garde la même adresse.",
     "le service informatique, le webmestre de l’établissement"),
    ("orbel-{version}-scorm.zip", "orbel-scorm.zip", "Le paquet SCORM, pour Moodle et les autres plateformes",
     "À déposer tel quel comme activité SCORM 1.2 dans un cours de la plateforme d’apprentissage.",
     "l’enseignant qui gère un cours sur la plateforme"),
    ("orbel-{version}-x64.msi", "orbel-x64.msi", "Le paquet MSI pour Windows",
     "Installe ORBEL sur les postes Windows 10 et 11 en 64 bits, à la main ou par les outils "
     "de déploiement du parc (msiexec, stratégies de groupe). Essayé sous Wine, pas sur un vrai Windows.",
     "le service informatique"),
    ("orbel.exe", None, "Le programme Windows, sans installation",
     "Un seul fichier, à copier sur le poste, une clé USB ou un dossier partagé, et à ouvrir : "
     "rien à installer. Essayé sous Wine, pas sur un vrai Windows.",
     "l’enseignant, sur un poste Windows 10 ou 11 en 64 bits"),
    ("orbel_{version}_{arch}.deb", "orbel_{arch}.deb", "Le paquet Debian",
     "Installe ORBEL sur les postes Debian 12 : apt-get install ./orbel_{version}_{arch}.deb",
     "le service informatique, sur les postes Linux"),
    ("SHA256SUMS", None, "Les sommes de contrôle",
     "Les sommes SHA-256 des fichiers de la version, sous leurs noms avec la version, "
     "pour les vérifier d’un coup (plus bas).",
     "qui veut vérifier ses fichiers"),
    ("orbel-{version}.buildinfo", None, "Le relevé de la construction",
     "Ce qui a construit ces fichiers (le commit, les paquets Debian et leurs versions) et la "
     "commande qui en refait les mêmes octets.",
     "qui veut reconstruire ORBEL ou vérifier d’où viennent les fichiers"),
]

MONTHS = ["janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
          "novembre", "décembre"]

STYLE = """body { font-family: sans-serif; max-width: 46em; margin: 0 auto; padding: 1em; line-height: 1.5; }
section { border-top: 1px solid #888; padding-top: .5em; }
code, .sum { font-family: monospace; overflow-wrap: anywhere; }
pre { overflow-x: auto; background: #eee; padding: .5em; }"""


def french(text):
    """Plain spaces made the no-break spaces that French puts before : ; ! ?
    and inside « »."""
    text = re.sub(r" ([:])", NBSP + r"\1", text)
    text = re.sub(r" ([;!?])", NNBSP + r"\1", text)
    return text.replace("« ", "«" + NBSP).replace(" »", NBSP + "»")


def fail(message):
    sys.exit("pages.py: " + message)


def sha256(path):
    digest = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            digest.update(block)
    return digest.hexdigest()


def grouped(number):
    """1234567 as French writes it: 1 234 567, never cut."""
    return f"{number:,}".replace(",", NNBSP)


def size_text(size):
    if size < 1000:
        return f"{size}{NBSP}octets"
    if size < 1000 * 1000:
        short = f"{size / 1000:.0f}{NBSP}ko".replace(".", ",")
    else:
        short = f"{size / 1000 / 1000:.1f}{NBSP}Mo".replace(".", ",")
    return f"{short} ({grouped(size)}{NBSP}octets)"


def french_date(iso):
    day = datetime.date.fromisoformat(iso)
    return f"{'1er' if day.day == 1 else day.day}{NBSP}{MONTHS[day.month - 1]} {day.year}"


def release_of(dist):
    """(version, date, architecture, sums): what the release folder holds,
    its SHA256SUMS checked against its files."""
    records = [name for name in os.listdir(dist) if re.fullmatch(r"orbel-.+\.buildinfo", name)]
    if len(records) != 1:
        fail(f"{dist} holds no record, or more than one: {records}")
    fields = {}
    with open(os.path.join(dist, records[0]), encoding="utf-8") as f:
        for line in f:
            if re.match(r"[A-Z][\w-]*: ", line):
                key, value = line.rstrip("\n").split(": ", 1)
                fields.setdefault(key, value)
    sums = {}
    with open(os.path.join(dist, "SHA256SUMS"), encoding="utf-8") as f:
        for line in f:
            digest, name = line.rstrip("\n").split("  ", 1)
            sums[name] = digest
    for name, digest in sums.items():
        if sha256(os.path.join(dist, name)) != digest:
            fail(f"{name} does not match the release's SHA256SUMS")
    return fields["Version"], fields["Release-Date"], fields["Build-Architecture"], sums


def unpack_site(archive, public):
    """The site's archive, its folder orbel/ unpacked at the top of PUBLIC."""
    with zipfile.ZipFile(archive) as site:
        for info in site.infolist():
            if not info.filename.startswith(SITE_FOLDER) or ".." in info.filename.split("/"):
                fail(f"{archive} holds {info.filename}, outside its folder {SITE_FOLDER}")
            target = os.path.join(public, info.filename[len(SITE_FOLDER):])
            if info.is_dir():
                os.makedirs(target, exist_ok=True)
                continue
            os.makedirs(os.path.dirname(target), exist_ok=True)
            with site.open(info) as source, open(target, "wb") as out:
                shutil.copyfileobj(source, out)
    if not os.path.isfile(os.path.join(public, "index.html")):
        fail(f"{archive} has no {SITE_FOLDER}index.html")


def page(version, date, entries):
    e = html.escape
    v = e(version)
    parts = [f"""<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Télécharger ORBEL {v}</title>
<style>
{STYLE}
</style>
</head>
<body>
<header>
<h1>Télécharger ORBEL {v}</h1>
<p>ORBEL {v}, du {e(french_date(date))}. Pour faire l’exercice, rien à télécharger{NBSP}:
<a href="../">ORBEL s’ouvre dans le navigateur</a>.</p>
<p>Les noms sans numéro de version donnent toujours la dernière version{NBSP}: un lien vers
<code>orbel-scorm.zip</code>, par exemple, reste bon d’une version à l’autre.</p>
</header>
<main>
"""]
    for entry in entries:
        links = [f'<a href="{e(entry["stable"])}">{e(entry["stable"])}</a> (la dernière version)'] \
            if entry["stable"] else []
        links.append(f'<a href="{e(entry["name"])}">{e(entry["name"])}</a>'
                     + (f" (la version {v})" if entry["stable"] else ""))
        parts.append(f"""<section id="{e(entry['id'])}">
<h2>{e(entry['title'])}</h2>
<p><strong>Pour quoi faire{NBSP}:</strong> {e(entry['what'])}</p>
<p><strong>Pour qui{NBSP}:</strong> {e(entry['whom'])}.</p>
<ul>
{"".join(f"<li>{link}</li>" + chr(10) for link in links)}</ul>
<p>Taille{NBSP}: {e(size_text(entry['size']))}</p>
<p>SHA-256{NBSP}: <span class="sum">{e(entry['sum'])}</span></p>
</section>
""")
    parts.append(f"""<section id="verifier">
<h2>Vérifier un fichier</h2>
<p>La somme SHA-256 d’un fichier téléchargé doit être celle que donne cette page{NNBSP}; la
casse des lettres ne compte pas. Elle montre que le fichier est arrivé entier et tel qu’il a été
publié ici{NNBSP}; elle ne dit pas qui l’a construit (les fichiers ne sont pas signés).</p>
<p>Sous Linux, dans le dossier du fichier{NBSP}:</p>
<pre>sha256sum orbel-scorm.zip</pre>
<p>ou, pour tous les fichiers de la version à la fois, téléchargés sous leurs noms avec la
version, à côté de <code>SHA256SUMS</code>{NBSP}:</p>
<pre>sha256sum --check --ignore-missing SHA256SUMS</pre>
<p>Chaque fichier doit y être dit «{NBSP}OK{NBSP}».</p>
<p>Sous Windows, dans PowerShell{NBSP}:</p>
<pre>Get-FileHash -Algorithm SHA256 .\\orbel-x64.msi</pre>
<p>ou dans l’invite de commandes{NBSP}:</p>
<pre>certutil -hashfile orbel-x64.msi SHA256</pre>
</section>
</main>
</body>
</html>
""")
    return "".join(parts)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[-1])
    dist, public = sys.argv[1:]
    version, date, arch, sums = release_of(dist)
    if os.path.exists(public) and os.listdir(public):
        fail(f"{public} is not empty")
    unpack_site(os.path.join(dist, f"orbel-{version}-web.zip"), public)
    downloads = os.path.join(public, DOWNLOADS)
    os.makedirs(downloads)
    entries = []
    names = set()
    for pattern, stable, title, what, whom in FILES:
        name = pattern.format(version=version, arch=arch)
        path = os.path.join(dist, name)
        if not os.path.isfile(path):
            fail(f"{dist} has no {name}")
        digest = sha256(path)
        stable = stable.format(arch=arch) if stable else None
        for copy in filter(None, (name, stable)):
            shutil.copyfile(path, os.path.join(downloads, copy))
            names.add(copy)
        entries.append({"id": re.sub(r"[^a-z0-9]+", "-", (stable or name).lower()).strip("-"),
                        "name": name, "stable": stable, "title": french(title),
                        "what": french(what.format(version=version, arch=arch)), "whom": french(whom),
                        "size": os.path.getsize(path), "sum": digest})
    left_out = set(os.listdir(dist)) - names
    if left_out:
        fail(f"the page does not know {', '.join(sorted(left_out))}")
    with open(os.path.join(downloads, "index.html"), "w", encoding="utf-8") as f:
        f.write(page(version, date, entries))
    print(f"{public}: the site of ORBEL {version}, and {DOWNLOADS}/ with {len(names)} files and their page")


if __name__ == "__main__":
    main()
