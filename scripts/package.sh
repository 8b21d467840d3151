#!/bin/sh
# The release's files, in build/package/: the Debian package (and the
# library's, libglacialis1 and libglacialis-dev), the RPM (and the
# library's, glacialis-libs and glacialis-devel), a
# static binary for Linux x86-64 and one for AArch64 (each in a tarball with
# the manual page, the completions and the licence), the Windows program in
# a zip (with its licence, a README.txt, the manual, the answer schema and
# the PowerShell completion) and its winget and scoop manifests, and
# SHA256SUMS. Every address they give (the packages' Homepage, the
# manifests' home page, releases' page and the zip's address) is made from
# the project's, packaging/release.env's or GLACIALIS_PROJECT_URL.
# Reproducible: SOURCE_DATE_EPOCH is the commit's date (or, in a source
# tarball, the date `git archive` wrote into packaging/source-date-epoch),
# and two runs of the same commit in different folders give the same bytes.
#   scripts/package.sh [ARCH...]   (the static binaries; default x86_64 aarch64)
set -eu
cd "$(dirname "$0")/.."
arches=${*:-x86_64 aarch64}
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(cat packaging/source-date-epoch)
  fi
fi
case "$SOURCE_DATE_EPOCH" in
  '' | *[!0-9]*) echo "no date for the build (SOURCE_DATE_EPOCH)" >&2; exit 1 ;;
esac
export SOURCE_DATE_EPOCH
version=$(scripts/version.sh)
. packaging/release.env
if [ -n "${GLACIALIS_RELEASE_URL:-}" ]; then
  echo "package.sh: GLACIALIS_RELEASE_URL is no longer read: set GLACIALIS_PROJECT_URL to the project's address (downloads are in its releases/download/vVERSION)" >&2
  exit 2
fi
project=${GLACIALIS_PROJECT_URL:-$project}
out=build/package
work=build/package-work
rm -rf "$out" "$work"
mkdir -p "$out" "$work"

# The presets hold the flags, once: release (hardened as Debian's
# dpkg-buildflags, under /usr), static (the same, linked statically, under
# /usr/local) and cross-ARCH (static, for another architecture).
configure() {  # $1 the folder, $2 the preset, then cmake's own options
  folder=$1 preset=$2
  shift 2
  cmake --preset "$preset" -B "$folder" -DGLACIALIS_PROJECT_URL="$project" "$@" >"$folder.log" 2>&1 ||
    quiet_failed "$folder.log"
  set -- "$folder"
  cmake --build "$1" -j --target glacialis glacialis_docs >>"$1.log" 2>&1 || quiet_failed "$1.log"
}
quiet_failed() {
  tail -30 "$1" >&2
  exit 1
}

# The packages, installed under /usr: the Debian package from the hardened
# build; the RPM from the same linked statically, so that it needs no
# glibc newer than any RHEL's (8 has 2.28; a dynamic build here would need
# 2.36), with zsh's completion where Fedora's zsh looks. The x86-64
# tarball is the same static program under /usr/local. The three compile
# alike (the presets differ in the link and in where they install, which
# help.cpp alone says), so they are one folder configured in turn: each
# compiles anew only what its preset changes, and links.
# zlib is looked for again each time: the dynamic build links the shared
# library, the static ones the archive.
linux=$work/linux-x86_64
again() {  # $1 the preset
  configure "$linux" "$1" -U 'ZLIB_*'
}
again release
(cd "$linux" && cpack -G DEB >../cpack.log 2>&1) || quiet_failed "$work/cpack.log"
cp "$linux"/glacialis_"$version"_*.deb "$out/"
# The library's pair, libglacialis1 and libglacialis-dev, from the same
# build; cpack gives a library maintainer scripts that call ldconfig, which
# its trigger (packaging/debian/triggers) does instead: taken out, and the
# package put back together as it was (dpkg-deb keeps the files' times and
# takes the archive's from SOURCE_DATE_EPOCH).
cmake --build "$linux" -j --target glacialis_shared glacialis_static glacialis_lib_docs \
  >>"$linux.log" 2>&1 || quiet_failed "$linux.log"
(cd "$linux" && cpack -G DEB -D GLACIALIS_PACKAGES=library >../cpack-lib.log 2>&1) ||
  quiet_failed "$work/cpack-lib.log"
for deb in "$linux"/libglacialis1_"$version"_*.deb "$linux"/libglacialis-dev_"$version"_*.deb; do
  rm -rf "$work/repack"
  dpkg-deb -R "$deb" "$work/repack"
  rm -f "$work/repack/DEBIAN/postinst" "$work/repack/DEBIAN/postrm"
  dpkg-deb --root-owner-group -Zxz --build "$work/repack" "$out/$(basename "$deb")" >/dev/null
done
rm -rf "$work/repack"
again rpm
(cd "$linux" && cpack -G RPM >../cpack-rpm.log 2>&1) || quiet_failed "$work/cpack-rpm.log"
cp "$linux"/glacialis-"$version"-1.*.rpm "$out/"
cp "$linux/installed-files.txt" "$work/rpm-installed-files.txt"
# The library's pair as Fedora names them, glacialis-libs and
# glacialis-devel, from the same build (under /usr/lib64, its shared object
# with the C++ runtime inside, for RHEL 8's older one).
cmake --build "$linux" -j --target glacialis_shared glacialis_static glacialis_lib_docs \
  >>"$linux.log" 2>&1 || quiet_failed "$linux.log"
(cd "$linux" && cpack -G RPM -D GLACIALIS_PACKAGES=library >../cpack-rpm-lib.log 2>&1) ||
  quiet_failed "$work/cpack-rpm-lib.log"
cp "$linux"/glacialis-libs-"$version"-1.*.rpm "$linux"/glacialis-devel-"$version"-1.*.rpm "$out/"

# The static binaries: the tree of /usr/local, so that
#   tar -xzf FILE -C /usr/local --strip-components=1
# installs them where --version and the manual page say the licence is.
for arch in $arches; do
  case "$arch" in
    x86_64) again static; dir=$linux ;;
    *) dir=$work/static-$arch; configure "$dir" "cross-$arch" ;;
  esac
  name=glacialis-$version-linux-$arch
  cmake --install "$dir" --component program --strip --prefix "$work/$name" >/dev/null
  tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --mode='u+rw,go+r,go-w,a+X' --format=gnu -C "$work" -cf - "$name" | gzip -9n >"$out/$name.tar.gz"
done

# Windows: the MinGW-w64 build (its preset: static, no link time stamp),
# stripped, in a zip whose entries all have SOURCE_DATE_EPOCH's time.
# With the licence, a README, the Windows manual in English and French as
# HTML (mandoc's, with its own style sheet), the answers' JSON schema and
# the PowerShell completion; the manifests name it in the project's
# releases.
configure "$work/windows" windows
x86_64-w64-mingw32-strip -o "$work/glacialis.exe" "$work/windows/glacialis.exe"
mandoc -T html "$work/windows/glacialis.1" >"$work/glacialis.html"
mandoc -T html "$work/windows/fr/glacialis.1" >"$work/glacialis.fr.html"
python3 scripts/windows-package.py "$work/glacialis.exe" "$version" "$SOURCE_DATE_EPOCH" \
  "$project" "$out" \
  LICENSE.txt=LICENSE README.txt=packaging/windows/README.txt glacialis.html="$work/glacialis.html" \
  glacialis.fr.html="$work/glacialis.fr.html" \
  answer.schema.json=docs/answer.schema.json glacialis.ps1=completions/glacialis.ps1

(cd "$out" && sha256sum -- *.deb *.rpm *.tar.gz *.zip >SHA256SUMS)
echo "build/package (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH):"
(cd "$out" && ls -l | sed -n 's/^[^ ]* *[^ ]* *[^ ]* *[^ ]* *\([0-9]*\) .* \(.*\)$/  \2  \1 bytes/p')
