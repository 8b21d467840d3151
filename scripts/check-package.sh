#!/bin/sh
# The release's files, checked: lintian and rpmlint find nothing; the .deb
# installs, runs (--version, an answer, the manual page) and removes without
# a trace, and so do the library's (a program built against them runs); the
# .rpm holds what it should and, unpacked without rpm's database, runs, and
# a program builds against the library's RPMs and runs; the static binaries run, the AArch64 one under qemu with
# no sysroot, answering exactly as the native program; the Windows zip's
# program runs under wine, answering as the native one, and the zip, its
# manifests and SHA256SUMS agree; SHA256SUMS checks.
# Needs root for dpkg (CI runs as root). Uses build/package, made first.
set -eu
cd "$(dirname "$0")/.."
scripts/package.sh
pkg=build/package
version=$(scripts/version.sh)
deb=$(ls $pkg/glacialis_"$version"_*.deb)
rpm=$(ls $pkg/glacialis-"$version"-1.*.rpm)
rpmlibs="$(ls $pkg/glacialis-libs-"$version"-1.*.rpm) $(ls $pkg/glacialis-devel-"$version"-1.*.rpm)"
fail() { echo "package: $*" >&2; exit 1; }

(cd $pkg && sha256sum -c --quiet SHA256SUMS) || fail "SHA256SUMS does not match"

libs="$(ls $pkg/libglacialis1_"$version"_*.deb) $(ls $pkg/libglacialis-dev_"$version"_*.deb)"
# lintian: no error, no warning (the overrides, if any, say why beside them).
# shellcheck disable=SC2086
findings=$(lintian --fail-on none --pedantic "$deb" $libs 2>/dev/null | grep -E '^[EW]:' || true)
[ -z "$findings" ] || fail "lintian: $findings"
# shellcheck disable=SC2086
rpmlint -c packaging/rpmlint.toml "$rpm" $rpmlibs >build/rpmlint.log 2>&1 || { cat build/rpmlint.log; fail "rpmlint"; }
grep -q ' 0 errors, 0 warnings' build/rpmlint.log || { cat build/rpmlint.log; fail "rpmlint"; }

# The Debian package: installed, used, removed.
dpkg -i "$deb" >/dev/null
/usr/bin/glacialis --version | grep -x "glacialis $version" >/dev/null || fail "--version"
[ "$(/usr/bin/glacialis 30 10)" = "30 °F, wind 10 MPH: feels like 16 °F" ] || fail "an answer"
printf 'x\033' | /usr/bin/glacialis >/dev/null || fail "the screen with keys from a pipe"
grep 'MIT License' /usr/share/doc/glacialis/copyright >/dev/null || fail "the licence"
MANPAGER=cat MANWIDTH=80 man glacialis 2>/dev/null | grep 'wind chill' >/dev/null || fail "man glacialis"
# The French page, found by man in a French locale (made here where the
# locale's data is installed: Debian's locales).
if localedef -i fr_CA -f UTF-8 fr_CA.UTF-8 2>/dev/null; then
  LANG=fr_CA.UTF-8 MANPAGER=cat MANWIDTH=80 man glacialis 2>/dev/null | grep -q 'refroidissement' ||
    fail "LANG=fr_CA.UTF-8 man glacialis finds no French page"
fi
dpkg -r glacialis >/dev/null
for f in $(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\.||'); do
  [ -d "$f" ] && continue
  [ ! -e "$f" ] || fail "dpkg -r left $f"
done

# The library's packages: installed, a user's program built against them by
# pkg-config and run, removed without a trace.
# shellcheck disable=SC2086
dpkg -i $libs >/dev/null
lib=$(mktemp -d)
# shellcheck disable=SC2046
cc -o "$lib/consumer" tests/library/consumer.c $(pkg-config --cflags --libs glacialis) -lm ||
  fail "a program does not build against libglacialis-dev"
"$lib/consumer" | cmp -s - tests/library/expected.txt || fail "the program against libglacialis1 answers otherwise"
dpkg -r libglacialis-dev libglacialis1 >/dev/null
rm -rf "$lib"
for f in $(for d in $libs; do dpkg-deb -c "$d"; done | awk '{print $6}' | sed 's|^\.||'); do
  [ -d "$f" ] && continue
  [ ! -e "$f" ] || fail "dpkg -r left $f"
done

# The RPM: its files, and the program unpacked from it (rpm2cpio, no root).
# The files CMake installs, from its one list (installed-files.txt).
want=$(sed 's|^|/usr/|' build/package-work/rpm-installed-files.txt)
echo "$want" | grep -qx /usr/share/zsh/site-functions/_glacialis || fail "the RPM's zsh completion is not where Fedora's zsh looks"
listed=$(rpm -qlp "$rpm" 2>/dev/null)
for f in $want; do echo "$listed" | grep -qx "$f" || fail "the RPM lacks $f"; done
for f in $listed; do
  case " $(echo $want) /usr/share/doc/glacialis " in *" $f "*) ;; *) fail "the RPM holds $f" ;; esac
done
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
(cd "$root" && rpm2cpio "$OLDPWD/$rpm" | cpio -idm --quiet)
[ "$("$root/usr/bin/glacialis" 30 10)" = "30 °F, wind 10 MPH: feels like 16 °F" ] || fail "the RPM's program"
zcat "$root/usr/share/man/man1/glacialis.1.gz" | grep -q '^\.TH GLACIALIS 1' || fail "the RPM's manual page"
# It runs on RHEL 8 and 9: no glibc symbol newer than 8's 2.28 (none at all
# when, as built, it is linked statically), no library the RPM does not name.
newest=$(objdump -T "$root/usr/bin/glacialis" 2>/dev/null | grep -o 'GLIBC_[0-9.]*' | sort -uV | tail -1)
case "$newest" in
  "" | GLIBC_2.[0-9] | GLIBC_2.[0-9].* | GLIBC_2.1[0-9] | GLIBC_2.1[0-9].* | GLIBC_2.2[0-8] | GLIBC_2.2[0-8].*) ;;
  *) fail "the RPM's program needs $newest (RHEL 8 has glibc 2.28)" ;;
esac
requires=$(rpm -qp --requires "$rpm" 2>/dev/null | grep -v -e '^rpmlib(' -e '^/bin/sh$' -e '^rtld(GNU_HASH)$' || true)
[ -z "$requires" ] || fail "the RPM requires $requires"
# The library's RPMs unpacked beside it: a user's program built against
# them by pkg-config (the sysroot's) and run on the shared object, which
# needs glibc's libraries alone (the C++ runtime is inside it).
for r in $rpmlibs; do (cd "$root" && rpm2cpio "$OLDPWD/$r" | cpio -idm --quiet); done
# shellcheck disable=SC2046
cc -o "$root/consumer" tests/library/consumer.c \
  $(PKG_CONFIG_SYSROOT_DIR=$root PKG_CONFIG_LIBDIR=$root/usr/lib64/pkgconfig pkg-config --cflags --libs glacialis) -lm ||
  fail "a program does not build against glacialis-devel"
LD_LIBRARY_PATH=$root/usr/lib64 "$root/consumer" | cmp -s - tests/library/expected.txt ||
  fail "the program against glacialis-libs answers otherwise"
needed=$(readelf -d "$root/usr/lib64/libglacialis.so.1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
case "$needed" in *libstdc++* | *libgcc_s*) fail "glacialis-libs's shared object needs $needed" ;; esac

# The static binaries: nothing but a kernel needed; AArch64 under qemu with
# no -L (a static program needs no sysroot), answering as the native build.
dpkg-deb -x "$deb" "$root/deb"
native=$root/deb/usr/bin/glacialis
for arch in x86_64 aarch64; do
  tar -xzf "$pkg/glacialis-$version-linux-$arch.tar.gz" -C "$root"
  bin=$root/glacialis-$version-linux-$arch/bin/glacialis
  run=""
  [ "$arch" = x86_64 ] || run="qemu-$arch"
  if readelf -d "$bin" 2>/dev/null | grep -q NEEDED; then fail "$arch: needs shared libraries"; fi
  for args in "--chart" "--chart --celsius" "--chart --kph" "--chart --celsius --kph" \
              "--chart --index=2001" "--chart --index=2001 --celsius --kph" "--json -5.5C 17kph" "-40 40"; do
    # shellcheck disable=SC2086
    [ "$($run "$bin" $args)" = "$("$native" $args)" ] || fail "$arch: glacialis $args answers otherwise"
  done
done
echo "package: $(basename "$deb"), $(basename "$rpm"), the library's packages and the static binaries pass lintian, rpmlint, install, run and remove cleanly"

# The Windows zip: unpacked as "Extract here" does, its program run under
# wine from cmd in its folder as README.txt says (by its bare name; the
# display language's French, LANGUAGE=en's English; typed readings), the
# licence beside it as --version says; the manifests against the zip, and
# a fork's, made from its project address alone.
. packaging/release.env
project=${GLACIALIS_PROJECT_URL:-$project}
python3 tests/windows_package_test.py $pkg "$version" "$project" || fail "the Windows zip's manifests"
fork=$(mktemp -d /tmp/glacialis-fork-XXXXXX)
work=build/package-work
python3 scripts/windows-package.py $work/glacialis.exe "$version" 0 https://example.org/fork/glacialis \
  "$fork" LICENSE.txt=LICENSE README.txt=packaging/windows/README.txt \
  glacialis.html=$work/glacialis.html glacialis.fr.html=$work/glacialis.fr.html \
  answer.schema.json=docs/answer.schema.json glacialis.ps1=completions/glacialis.ps1
(cd "$fork" && sha256sum -- *.zip >SHA256SUMS)
python3 tests/windows_package_test.py "$fork" "$version" https://example.org/fork/glacialis >/dev/null ||
  fail "a fork's manifests"
rm -rf "$fork"
win=$(mktemp -d /tmp/glacialis-zip-XXXXXX)
python3 -m zipfile -e "$pkg/glacialis-$version-windows-x86_64.zip" "$win"
[ "$(ls "$win")" = "glacialis-$version-windows-x86_64" ] || fail "the zip's top folder: $(ls "$win")"
. scripts/wine-env.sh
trap 'rm -rf "$root" "$win"; wine_done' EXIT
cd "$win/glacialis-$version-windows-x86_64"
in_cmd() {  # $1 the Unix locale (wine's display language), $2 cmd's line
  env -u TERM -u LANGUAGE LANG="$1" wine cmd /c "set LANG=&& $2"
}
answer=$(in_cmd C.UTF-8 "glacialis 30 10")
[ "$answer" = "30 °F, wind 10 MPH: feels like 16 °F" ] || fail "the Windows program says $answer"
answer=$(in_cmd fr_CA.UTF-8 "glacialis 30 10")
[ "$answer" = "$(printf '30 \302\260F, vent de 10 mi/h\302\240: refroidissement \303\251olien de 16 \302\260F')" ] ||
  fail "in French: $answer"
answer=$(in_cmd fr_CA.UTF-8 "set LANGUAGE=en&& glacialis 30 10")
[ "$answer" = "30 °F, wind 10 MPH: feels like 16 °F" ] || fail "set LANGUAGE=en: $answer"
answer=$(printf '30F 10mph\r\n' | in_cmd C.UTF-8 "glacialis --batch")
[ "$answer" = "30 °F, wind 10 MPH: feels like 16 °F" ] || fail "glacialis --batch: $answer"
in_cmd C.UTF-8 "glacialis /?" | grep -q Ctrl+Z || fail "glacialis /? says nothing of Ctrl+Z"
in_cmd C.UTF-8 "glacialis --version" | grep -F 'LICENSE.txt.' >/dev/null || fail "the Windows --version"
cd - >/dev/null
echo "package: the Windows zip unpacks into its folder, runs from cmd as its README says, and its manifests agree"
