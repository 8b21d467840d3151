#!/usr/bin/env python3
"""The Windows release: the zip and its winget and scoop manifests.

    windows-package.py EXE LICENSE README VERSION EPOCH URL OUT

EXE, LICENSE and README (the template, @VERSION@ filled in) go into
OUT/glacialis-VERSION-windows-x86_64.zip as glacialis.exe, LICENSE.txt and
README.txt, the text files with CRLF line ends (Notepad's). Every entry has
the time SOURCE_DATE_EPOCH gives (EPOCH) and fixed permissions, in a fixed
order, so that the same files give the same bytes. The manifests
(OUT/glacialis.winget.yaml, OUT/glacialis.scoop.json) name the zip at URL
(the folder it is published in) with its SHA-256.
"""
import hashlib
import json
import sys
import time
import zipfile


def text_with_crlf(data: bytes) -> bytes:
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


def main() -> int:
    exe, license_file, readme, version, epoch, url, out = sys.argv[1:8]
    name = f"glacialis-{version}-windows-x86_64.zip"
    # The zip format keeps local times from 1980 on, to two seconds.
    stamp = time.gmtime(max(int(epoch), 315532800))[:6]
    with open(exe, "rb") as f:
        program = f.read()
    with open(license_file, "rb") as f:
        licence = text_with_crlf(f.read())
    with open(readme, "rb") as f:
        notes = text_with_crlf(f.read().replace(b"@VERSION@", version.encode()))
    path = f"{out}/{name}"
    with zipfile.ZipFile(path, "w") as z:
        for entry, data in (("glacialis.exe", program), ("LICENSE.txt", licence), ("README.txt", notes)):
            info = zipfile.ZipInfo(entry, date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 3  # Unix, so that the permissions below are read
            info.external_attr = 0o100644 << 16
            z.writestr(info, data, compresslevel=9)
    with open(path, "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    address = f"{url.rstrip('/')}/{name}"
    # winget's singleton manifest (schema 1.6.0): a portable program in a zip.
    winget = f"""# yaml-language-server: $schema=https://aka.ms/winget-manifest.singleton.1.6.0.schema.json
PackageIdentifier: Glacialis.Glacialis
PackageVersion: {version}
PackageLocale: en-US
Publisher: Glacialis developers
PackageName: Glacialis
License: MIT
ShortDescription: A wind chill calculator on a PC-style 80x25 colour text screen
Moniker: glacialis
Commands:
  - glacialis
Installers:
  - Architecture: x64
    InstallerType: zip
    NestedInstallerType: portable
    NestedInstallerFiles:
      - RelativeFilePath: glacialis.exe
        PortableCommandAlias: glacialis
    InstallerUrl: {address}
    InstallerSha256: {digest.upper()}
ManifestType: singleton
ManifestVersion: 1.6.0
"""
    with open(f"{out}/glacialis.winget.yaml", "w", newline="\n") as f:
        f.write(winget)
    scoop = {
        "version": version,
        "description": "A wind chill calculator on a PC-style 80x25 colour text screen",
        "homepage": url.rstrip("/"),
        "license": "MIT",
        "architecture": {"64bit": {"url": address, "hash": digest}},
        "bin": "glacialis.exe",
    }
    with open(f"{out}/glacialis.scoop.json", "w", newline="\n") as f:
        json.dump(scoop, f, indent=2)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
