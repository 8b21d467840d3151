#!/usr/bin/env python3
"""The Windows release: the zip and its winget and scoop manifests.

    windows-package.py EXE VERSION EPOCH PROJECT OUT FILE...

FILE... are the zip's other entries as NAME=PATH (LICENSE.txt, README.txt,
the manuals as HTML, the answer schema, the PowerShell completion); text
files (.txt) get CRLF line ends (Notepad's) and README's @VERSION@ the
version. The zip is OUT/glacialis-VERSION-windows-x86_64.zip, its files in
one folder of the same name (so that "Extract here" makes one folder),
glacialis.exe first; every entry has the time SOURCE_DATE_EPOCH gives
(EPOCH) and fixed permissions, in a fixed order, so that the same files give
the same bytes. Every address is made from PROJECT, the project's (its home
page), as GitHub, GitLab and Forgejo lay them out: the releases' page
PROJECT/releases, each release's files in PROJECT/releases/download/vVERSION.
The manifests name the zip there with its SHA-256: scoop's OUT/glacialis.json
(scoop names the app after the file), and winget's multi-file manifest as the
community repository takes it, OUT/winget/ (version, installer and default
locale).
"""
import hashlib
import os
import json
import sys
import time
import zipfile

IDENTIFIER = "Glacialis.Glacialis"
DESCRIPTION = "A wind chill calculator on a PC-style 80x25 colour text screen"


def text_with_crlf(data: bytes) -> bytes:
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def folder_name(version: str) -> str:
    return f"glacialis-{version}-windows-x86_64"


def releases_page(project: str) -> str:
    return f"{project.rstrip('/')}/releases"


def download_folder(project: str, version: str) -> str:
    return f"{releases_page(project)}/download/v{version}"


def write(path: str, text: str) -> None:
    with open(path, "w", newline="\n") as f:
        f.write(text)


def winget(out: str, version: str, homepage: str, address: str, digest: str) -> None:
    # The nested installer names the program inside the zip's one folder.
    head = f"PackageIdentifier: {IDENTIFIER}\nPackageVersion: {version}\n"
    tail = "ManifestVersion: 1.6.0\n"
    schema = "# yaml-language-server: $schema=https://aka.ms/winget-manifest.{}.1.6.0.schema.json\n"
    write(f"{out}/winget/{IDENTIFIER}.yaml",
          schema.format("version") + head + "DefaultLocale: en-US\nManifestType: version\n" + tail)
    write(f"{out}/winget/{IDENTIFIER}.installer.yaml", schema.format("installer") + head + f"""\
InstallerType: zip
NestedInstallerType: portable
NestedInstallerFiles:
  - RelativeFilePath: {folder_name(version)}\\glacialis.exe
    PortableCommandAlias: glacialis
Commands:
  - glacialis
Installers:
  - Architecture: x64
    InstallerUrl: {address}
    InstallerSha256: {digest.upper()}
ManifestType: installer
""" + tail)
    write(f"{out}/winget/{IDENTIFIER}.locale.en-US.yaml", schema.format("defaultLocale") + head + f"""\
PackageLocale: en-US
Publisher: the Glacialis developers
PublisherUrl: {homepage}
PackageName: Glacialis
PackageUrl: {homepage}
License: MIT
ShortDescription: {DESCRIPTION}
Moniker: glacialis
Tags:
  - weather
  - wind-chill
ManifestType: defaultLocale
""" + tail)


def scoop(out: str, version: str, project: str, address: str, digest: str) -> None:
    # extract_dir takes the files out of the zip's folder; checkver finds a
    # newer release on the releases' page; autoupdate makes its address and
    # folder and takes its hash from the release's SHA256SUMS.
    manifest = {
        "version": version,
        "description": DESCRIPTION,
        "homepage": project,
        "license": "MIT",
        "architecture": {"64bit": {"url": address, "hash": digest,
                                   "extract_dir": folder_name(version)}},
        "bin": "glacialis.exe",
        "checkver": {"url": releases_page(project),
                     "regex": "glacialis-([\\d.]+)-windows-x86_64\\.zip"},
        "autoupdate": {
            "architecture": {"64bit": {
                "url": f"{download_folder(project, '$version')}/{folder_name('$version')}.zip",
                "extract_dir": folder_name("$version")}},
            "hash": {"url": "$baseurl/SHA256SUMS"},
        },
    }
    write(f"{out}/glacialis.json", json.dumps(manifest, indent=2) + "\n")


def main() -> int:
    exe, version, epoch, project, out = sys.argv[1:6]
    files = [arg.split("=", 1) for arg in sys.argv[6:]]
    folder = folder_name(version)
    name = f"{folder}.zip"
    # The zip format keeps local times from 1980 on, to two seconds.
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    entries = []
    with open(exe, "rb") as f:
        entries.append(("glacialis.exe", f.read()))
    for entry, path in files:
        with open(path, "rb") as f:
            data = f.read()
        if entry.endswith(".txt"):
            data = text_with_crlf(data.replace(b"@VERSION@", version.encode()))
        entries.append((entry, data))
    path = f"{out}/{name}"
    with zipfile.ZipFile(path, "w") as z:
        # The folder's own entry first, as zip tools write it.
        info = zipfile.ZipInfo(f"{folder}/", date_time=stamp)
        info.create_system = 3
        info.external_attr = (0o040755 << 16) | 0x10  # and MS-DOS's directory bit
        z.writestr(info, b"")
        for entry, data in entries:
            info = zipfile.ZipInfo(f"{folder}/{entry}", date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the permissions below are read
            info.external_attr = 0o100644 << 16
            z.writestr(info, data, compresslevel=9)
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    address = f"{download_folder(project, version)}/{name}"

    os.makedirs(f"{out}/winget", exist_ok=True)
    winget(out, version, project, address, digest)
    scoop(out, version, project, address, digest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
