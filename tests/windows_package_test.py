#!/usr/bin/env python3
"""The Windows release's files agree: the zip holds the program, its licence
and README.txt (CRLF text, the version filled in); SHA256SUMS, the winget
manifest and the scoop manifest all give the zip's SHA-256, the version and
the zip's name.

    windows_package_test.py PACKAGE-FOLDER VERSION
"""
import hashlib
import json
import sys
import zipfile

import yaml


def main() -> int:
    folder, version = sys.argv[1:3]
    name = f"glacialis-{version}-windows-x86_64.zip"
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with open(f"{folder}/{name}", "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with zipfile.ZipFile(f"{folder}/{name}") as z:
        check(z.namelist() == ["glacialis.exe", "LICENSE.txt", "README.txt"], f"entries {z.namelist()}")
        check(z.read("glacialis.exe")[:2] == b"MZ", "glacialis.exe is no Windows program")
        licence = z.read("LICENSE.txt")
        check(b"MIT License" in licence, "LICENSE.txt has no MIT License")
        readme = z.read("README.txt")
        for text, what in ((licence, "LICENSE.txt"), (readme, "README.txt")):
            check(text.count(b"\n") == text.count(b"\r\n") > 0, f"{what}: not CRLF line ends")
        check(f"Glacialis {version} for Windows".encode() in readme, "README.txt: no version")
        check(b"@VERSION@" not in readme, "README.txt: @VERSION@ left in")
        check(len({i.date_time for i in z.infolist()}) == 1, "the entries' times differ")

    sums = {}
    with open(f"{folder}/SHA256SUMS") as f:
        for line in f:
            value, file = line.split()
            sums[file] = value
    check(sums.get(name) == digest, "SHA256SUMS: not the zip's hash")

    with open(f"{folder}/glacialis.winget.yaml") as f:
        winget = yaml.safe_load(f)
    check(winget["PackageVersion"] == version, "winget: version")
    check(winget["ManifestType"] == "singleton", "winget: not a singleton manifest")
    (installer,) = winget["Installers"]
    check(installer["InstallerSha256"] == digest.upper(), "winget: hash")
    check(installer["InstallerUrl"].endswith("/" + name), "winget: URL")
    check(installer["InstallerType"] == "zip" and installer["NestedInstallerType"] == "portable",
          "winget: not a portable zip")
    check(installer["NestedInstallerFiles"][0]["RelativeFilePath"] == "glacialis.exe",
          "winget: the program's path")

    with open(f"{folder}/glacialis.scoop.json") as f:
        scoop = json.load(f)
    check(scoop["version"] == version, "scoop: version")
    arch = scoop["architecture"]["64bit"]
    check(arch["hash"] == digest, "scoop: hash")
    check(arch["url"] == installer["InstallerUrl"], "scoop: URL differs from winget's")
    check(scoop["bin"] == "glacialis.exe", "scoop: bin")

    for failure in failures:
        print(f"windows package: {failure}", file=sys.stderr)
    if not failures:
        print(f"windows package: {name}, its SHA256SUMS line and both manifests agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
