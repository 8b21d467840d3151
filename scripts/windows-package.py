#!/usr/bin/env python3
"""The Windows release: the zip and its winget and scoop manifests.

    windows-package.py EXE VERSION EPOCH HOMEPAGE RELEASES OUT FILE...

FILE... are the zip's other entries as NAME=PATH (LICENSE.txt, README.txt,
the manual as HTML, the answer schema, the PowerShell completion); text
files (.txt) get CRLF line ends (Notepad's) and README's @VERSION@ the
version. The zip is OUT/glacialis-VERSION-windows-x86_64.zip, glacialis.exe
first; every entry has the time SOURCE_DATE_EPOCH gives (EPOCH) and fixed
permissions, in a fixed order, so that the same files give the same bytes.
The manifests name the zip in RELEASES (the folder it is published in, with
VERSION for the version) with its SHA-256: scoop's OUT/glacialis.json (scoop
names the app after the file), and winget's multi-file manifest as the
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


def zip_name(version: str) -> str:
    return f"glacialis-{version}-windows-x86_64.zip"


def write(path: str, text: str) -> None:
    with open(path, "w", newline="\n") as f:
        f.write(text)


def winget(out: str, version: str, homepage: str, address: str, digest: str) -> None:
    head = f"PackageIdentifier: {IDENTIFIER}\nPackageVersion: {version}\n"
    tail = "ManifestVersion: 1.6.0\n"
    schema = "# yaml-language-server: $schema=https://aka.ms/winget-manifest.{}.1.6.0.schema.json\n"
    write(f"{out}/winget/{IDENTIFIER}.yaml",
          schema.format("version") + head + "DefaultLocale: en-US\nManifestType: version\n" + tail)
    write(f"{out}/winget/{IDENTIFIER}.installer.yaml", schema.format("installer") + head + f"""\
InstallerType: zip
NestedInstallerType: portable
NestedInstallerFiles:
  - RelativeFilePath: glacialis.exe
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


def scoop(out: str, version: str, homepage: str, releases: str, address: str, digest: str) -> None:
    # checkver finds a newer release on the releases' page; autoupdate makes
    # its address and takes its hash from the release's SHA256SUMS.
    base = releases.replace("VERSION", "$version").rstrip("/")
    manifest = {
        "version": version,
        "description": DESCRIPTION,
        "homepage": homepage,
        "license": "MIT",
        "architecture": {"64bit": {"url": address, "hash": digest}},
        "bin": "glacialis.exe",
        "checkver": {"url": f"{homepage.rstrip('/')}/releases",
                     "regex": "glacialis-([\\d.]+)-windows-x86_64\\.zip"},
        "autoupdate": {
            "architecture": {"64bit": {"url": f"{base}/glacialis-$version-windows-x86_64.zip"}},
            "hash": {"url": "$baseurl/SHA256SUMS"},
        },
    }
    write(f"{out}/glacialis.json", json.dumps(manifest, indent=2) + "\n")


def main() -> int:
    exe, version, epoch, homepage, releases, out = sys.argv[1:7]
    files = [arg.split("=", 1) for arg in sys.argv[7:]]
    name = zip_name(version)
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
        for entry, data in entries:
            info = zipfile.ZipInfo(entry, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the permissions below are read
            info.external_attr = 0o100644 << 16
            z.writestr(info, data, compresslevel=9)
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    address = f"{releases.replace('VERSION', version).rstrip('/')}/{name}"

    os.makedirs(f"{out}/winget", exist_ok=True)
    winget(out, version, homepage, address, digest)
    scoop(out, version, homepage, releases, address, digest)
    return 0


if __name__ == "__main__":
    sys.exit(main())
