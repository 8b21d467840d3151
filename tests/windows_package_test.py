#!/usr/bin/env python3
"""The Windows release's files agree: the zip holds, in one folder named as
the zip, the program, its licence, README.txt (CRLF text, the version filled
in), the Windows manual in English and French as HTML (with mandoc's style
sheet, nothing of the Unix page's), the answer schema and the PowerShell
completion; the program carries its application manifest (UTF-8 code page,
long paths, the Windows versions), its version resource and its icon at 16,
32, 48 and 256 pixels, read back from its resource section; SHA256SUMS, the
winget manifest (version, installer and default locale, with the fields
winget's 1.6.0 schemas require, the program's path in the folder) and the
scoop manifest (named as scoop names the app, with extract_dir, checkver and
autoupdate) all give the zip's SHA-256, the version, and addresses made from
the one project address given.

    windows_package_test.py PACKAGE-FOLDER VERSION PROJECT
"""
import hashlib
import json
import struct
import sys
import xml.etree.ElementTree as ET
import zipfile

import yaml

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24


def resources(exe: bytes) -> dict:
    """The resources of a PE file, by type: {type: [data, ...]} (Microsoft's
    PE format: the .rsrc section's directory tree, type, name, language)."""
    pe = struct.unpack_from("<I", exe, 0x3C)[0]
    assert exe[pe:pe + 4] == b"PE\0\0", "no PE signature"
    sections, optional_size = struct.unpack_from("<H12xH", exe, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", exe, optional)[0]
    directories = optional + (112 if magic == 0x20B else 96)
    rsrc_rva = struct.unpack_from("<I", exe, directories + 2 * 8)[0]
    table = optional + optional_size
    base = None
    for k in range(sections):
        _, vsize, rva, _, raw = struct.unpack_from("<8sIIII", exe, table + 40 * k)
        if rva <= rsrc_rva < rva + vsize:
            base = raw + (rsrc_rva - rva)
            delta = rva - raw
    assert base is not None, "no resource section"

    def entries(at):
        named, ids = struct.unpack_from("<12xHH", exe, base + at)
        for i in range(named + ids):
            ident, target = struct.unpack_from("<II", exe, base + at + 16 + 8 * i)
            yield ident, target

    found = {}
    for kind, to_names in entries(0):
        for _, to_langs in entries(to_names & 0x7FFFFFFF):
            for _, leaf in entries(to_langs & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", exe, base + leaf)
                found.setdefault(kind, []).append(exe[rva - delta:rva - delta + size])
    return found


def version_strings(block: bytes) -> dict:
    """VERSIONINFO's StringFileInfo values, by name (UTF-16 pairs)."""
    text = block.decode("utf-16-le", errors="replace")
    values = {}
    for name in ("CompanyName", "FileDescription", "FileVersion", "LegalCopyright",
                 "OriginalFilename", "ProductName", "ProductVersion"):
        at = text.find(name + "\0")
        if at >= 0:
            rest = text[at + len(name) + 1:].lstrip("\0")
            values[name] = rest.split("\0", 1)[0]
    return values


def icon_sizes(group: bytes, icons: list) -> list:
    """The sizes of an RT_GROUP_ICON's images (GRPICONDIR: 0 stands for
    256), each checked against its RT_ICON: a BITMAPINFOHEADER (twice the
    height, for the mask) or a PNG's IHDR."""
    count = struct.unpack_from("<H", group, 4)[0]
    by_size = {len(icon): icon for icon in icons}
    sizes = []
    for i in range(count):
        width, height, _, _, _, _, length, _ = struct.unpack_from("<BBBBHHIH", group, 6 + 14 * i)
        size = width or 256
        icon = by_size.get(length, b"")
        if icon.startswith(b"\x89PNG\r\n\x1a\n"):
            drawn = struct.unpack_from(">II", icon, 16)
        else:
            w, h = struct.unpack_from("<ii", icon, 4) if len(icon) >= 12 else (0, 0)
            drawn = (w, h // 2)
        sizes.append(size if drawn == (size, height or 256) else ("drawn", drawn, "said", size))
    return sizes


def main() -> int:
    folder, version, project = sys.argv[1:4]
    top = f"glacialis-{version}-windows-x86_64"
    name = f"{top}.zip"
    failures = []

    def check(ok, what):
        if not ok:
            failures.append(what)

    with open(f"{folder}/{name}", "rb") as f:
        digest = hashlib.sha256(f.read()).hexdigest()
    with zipfile.ZipFile(f"{folder}/{name}") as z:
        files = ["glacialis.exe", "LICENSE.txt", "README.txt", "glacialis.html",
                 "glacialis.fr.html", "answer.schema.json", "glacialis.ps1"]
        want = [f"{top}/"] + [f"{top}/{file}" for file in files]
        check(z.namelist() == want, f"entries {z.namelist()}")
        check(z.getinfo(f"{top}/").is_dir(), "the folder's entry is no folder")

        def read(file):
            return z.read(f"{top}/{file}") if f"{top}/{file}" in z.namelist() else b""
        exe = read("glacialis.exe")
        check(exe[:2] == b"MZ", "glacialis.exe is no Windows program")
        licence = read("LICENSE.txt")
        check(b"MIT License" in licence, "LICENSE.txt has no MIT License")
        readme = read("README.txt")
        for text, what in ((licence, "LICENSE.txt"), (readme, "README.txt")):
            check(text.count(b"\n") == text.count(b"\r\n") > 0, f"{what}: not CRLF line ends")
        check(f"Glacialis {version} for Windows".encode() in readme, "README.txt: no version")
        check(b"@VERSION@" not in readme, "README.txt: @VERSION@ left in")
        # README.txt's Files are the zip's; its commands as PowerShell needs
        # them (a program in the current folder by .\, the profile's line by
        # the unpacked folder's full path).
        listed = readme.split(b"\r\nFiles\r\n", 1)[-1].split()
        for file in files:
            check(file.encode() in listed or file == "README.txt", f"README.txt: no {file} in Files")
        for said in (b".\\glacialis ", b"Unblock-File .\\glacialis.ps1", b"Set-ExecutionPolicy",
                     f"$env:USERPROFILE\\{top}\\glacialis.ps1".encode(), b"chcp 65001",
                     b"Ctrl+Z", b"LANGUAGE=en", b"scoop\\apps\\glacialis\\current"):
            check(said in readme, f"README.txt: no {said.decode()}")
        # The Windows manual: what applies there, the zip's files, mandoc's
        # style laid out; none of the Unix page's variables or paths.
        for manual, words in (("glacialis.html", [b"--batch", b"CONSOLE", b"LANGUAGE",
                                                  b"Ctrl+Z", b"chcp 65001", b"glacialis.fr.html"]),
                              ("glacialis.fr.html", [b"--batch", b"LANGUAGE", b"Ctrl+Z",
                                                     b"glacialis.html"])):
            page = read(manual)
            check(b"<html" in page and b"<style>" in page, f"{manual}: not mandoc's page")
            for word in words:
                check(word in page, f"{manual}: no {word.decode()}")
            for unix in (b"TERMINFO", b"ESCDELAY", b"COLORTERM", b"/usr/", b"terminfo(5)",
                         b"SIGTERM", b"man glacialis"):
                check(unix not in page, f"{manual}: says {unix.decode()}")
        check(json.loads(read("answer.schema.json") or b"{}").get("$schema", "").startswith("http"),
              "answer.schema.json is no JSON schema")
        check(b"Register-ArgumentCompleter" in read("glacialis.ps1"), "glacialis.ps1: no completer")
        check(len({i.date_time for i in z.infolist()}) == 1, "the entries' times differ")

    found = resources(exe)
    (manifest,) = found.get(RT_MANIFEST, [b""])
    try:
        root = ET.fromstring(manifest)
        settings = {el.tag.split("}")[1]: el.text for el in root.iter() if "}" in el.tag}
        check(settings.get("activeCodePage") == "UTF-8", "manifest: no UTF-8 code page")
        check(settings.get("longPathAware") == "true", "manifest: not long-path aware")
        oses = {el.get("Id") for el in root.iter() if el.tag.endswith("supportedOS")}
        check("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" in oses, "manifest: no Windows 10 and 11")
    except ET.ParseError as e:
        failures.append(f"manifest: {e}")
    (info,) = found.get(RT_VERSION, [b""])
    strings = version_strings(info)
    check(strings.get("ProductVersion") == version, f"version resource: {strings}")
    check(strings.get("ProductName") == "Glacialis", "version resource: no product")
    check("Copyright" in strings.get("LegalCopyright", ""), "version resource: no copyright")
    groups = found.get(RT_GROUP_ICON, [])
    sizes = icon_sizes(groups[0], found.get(RT_ICON, [])) if len(groups) == 1 else []
    check(sizes == [16, 32, 48, 256], f"the icon's sizes: {sizes}")

    sums = {}
    with open(f"{folder}/SHA256SUMS") as f:
        for line in f:
            value, file = line.split()
            sums[file] = value
    check(sums.get(name) == digest, "SHA256SUMS: not the zip's hash")

    # winget's multi-file manifest: the fields its 1.6.0 schemas require,
    # one identifier and version in all three, the types they declare.
    ident = "Glacialis.Glacialis"
    required = {
        "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType",
                    "ManifestVersion"],
        "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType",
                      "ManifestVersion"],
        "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher",
                          "PackageName", "License", "ShortDescription", "ManifestType",
                          "ManifestVersion"],
    }
    files = {"version": f"{ident}.yaml", "installer": f"{ident}.installer.yaml",
             "defaultLocale": f"{ident}.locale.en-US.yaml"}
    winget = {}
    for kind, file in files.items():
        with open(f"{folder}/winget/{file}") as f:
            winget[kind] = m = yaml.safe_load(f)
        for field in required[kind]:
            check(field in m, f"winget {kind}: no {field}")
        check(m.get("ManifestType") == kind, f"winget {file}: ManifestType {m.get('ManifestType')}")
        check(m.get("ManifestVersion") == "1.6.0", f"winget {file}: ManifestVersion")
        check(m.get("PackageIdentifier") == ident and m.get("PackageVersion") == version,
              f"winget {file}: identifier or version")
    check(winget["version"]["DefaultLocale"] == winget["defaultLocale"]["PackageLocale"],
          "winget: the default locale's file is not the one named")
    (installer,) = winget["installer"]["Installers"]
    check(installer["InstallerSha256"] == digest.upper(), "winget: hash")
    address = f"{project}/releases/download/v{version}/{name}"
    check(installer["InstallerUrl"] == address, f"winget: URL {installer['InstallerUrl']}")
    check(winget["installer"]["InstallerType"] == "zip"
          and winget["installer"]["NestedInstallerType"] == "portable", "winget: not a portable zip")
    check(winget["installer"]["NestedInstallerFiles"][0]["RelativeFilePath"]
          == f"{top}\\glacialis.exe", "winget: the program's path")
    for field in ("PublisherUrl", "PackageUrl"):
        check(winget["defaultLocale"].get(field) == project, f"winget: {field}")

    with open(f"{folder}/glacialis.json") as f:
        scoop = json.load(f)
    check(scoop["version"] == version, "scoop: version")
    arch = scoop["architecture"]["64bit"]
    check(arch["hash"] == digest, "scoop: hash")
    check(arch["url"] == installer["InstallerUrl"], "scoop: URL differs from winget's")
    check(scoop["bin"] == "glacialis.exe", "scoop: bin")
    check(arch.get("extract_dir") == top, "scoop: extract_dir")
    check(scoop["homepage"] == project, "scoop: homepage")
    checkver = scoop.get("checkver", {})
    check(checkver.get("url") == f"{project}/releases" and "regex" in checkver, "scoop: checkver")
    auto = scoop.get("autoupdate", {}).get("architecture", {}).get("64bit", {})
    check(auto.get("url") == address.replace(version, "$version"), f"scoop: autoupdate {auto}")
    check(auto.get("extract_dir") == top.replace(version, "$version"), "scoop: autoupdate's folder")

    for failure in failures:
        print(f"windows package: {failure}", file=sys.stderr)
    if not failures:
        print(f"windows package: {name} (its manifest, version and icon read back), its SHA256SUMS "
              "line and the winget and scoop manifests agree")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
