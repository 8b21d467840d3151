#!/bin/sh
# The release's files, in build/package/: the Debian package, the RPM, a
# static binary for Linux x86-64 and one for AArch64 (each in a tarball with
# the manual page, the completions and the licence), the Windows program in
# a zip (with its licence and a README.txt) and its winget and scoop
# manifests, and SHA256SUMS. The manifests name the zip in the folder
# GLACIALIS_RELEASE_URL says the release is published in.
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
out=build/package
work=build/package-work
rm -rf "$out" "$work"
mkdir -p "$out" "$work"

# The presets hold the flags, once: release (hardened as Debian's
# dpkg-buildflags, under /usr), static (the same, linked statically, under
# /usr/local) and cross-ARCH (static, for another architecture).
configure() {  # $1 the folder, $2 the preset
  cmake --preset "$2" -B "$1" >"$1.log" 2>&1 || quiet_failed "$1.log"
  cmake --build "$1" -j --target glacialis glacialis_docs >>"$1.log" 2>&1 || quiet_failed "$1.log"
}
quiet_failed() {
  tail -30 "$1" >&2
  exit 1
}

# The packages, installed under /usr.
configure "$work/native" release
(cd "$work/native" && cpack -G "DEB;RPM" >../cpack.log 2>&1) || quiet_failed "$work/cpack.log"
cp "$work/native"/glacialis_"$version"_*.deb "$work/native"/glacialis-"$version"-1.*.rpm "$out/"

# The static binaries: the tree of /usr/local, so that
#   tar -xzf FILE -C /usr/local --strip-components=1
# installs them where --version and the manual page say the licence is.
for arch in $arches; do
  case "$arch" in
    x86_64) preset=static ;;
    *) preset=cross-$arch ;;
  esac
  configure "$work/static-$arch" "$preset"
  name=glacialis-$version-linux-$arch
  cmake --install "$work/static-$arch" --strip --prefix "$work/$name" >/dev/null
  tar --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --mode='u+rw,go+r,go-w,a+X' --format=gnu -C "$work" -cf - "$name" | gzip -9n >"$out/$name.tar.gz"
done

# Windows: the MinGW-w64 build (its preset: static, no link time stamp),
# stripped, in a zip whose entries all have SOURCE_DATE_EPOCH's time.
configure "$work/windows" windows
x86_64-w64-mingw32-strip -o "$work/glacialis.exe" "$work/windows/glacialis.exe"
url=${GLACIALIS_RELEASE_URL:-https://glacialis.invalid/releases/download/v$version}
python3 scripts/windows-package.py "$work/glacialis.exe" LICENSE packaging/windows/README.txt \
  "$version" "$SOURCE_DATE_EPOCH" "$url" "$out"

(cd "$out" && sha256sum -- *.deb *.rpm *.tar.gz *.zip >SHA256SUMS)
echo "build/package (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH):"
(cd "$out" && ls -l | sed -n 's/^[^ ]* *[^ ]* *[^ ]* *[^ ]* *\([0-9]*\) .* \(.*\)$/  \2  \1 bytes/p')
