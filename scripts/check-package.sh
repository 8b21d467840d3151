#!/bin/sh
# Builds the Debian package, installs it, runs the installed program and its
# manual page, and removes it again. Needs root (CI runs as root).
set -eu
cd "$(dirname "$0")/.."
build=build/package
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DGLACIALIS_TESTS=OFF -DGLACIALIS_BENCH=OFF >/dev/null
cmake --build "$build" -j >/dev/null
(cd "$build" && cpack -G DEB >/dev/null 2>&1)
deb=$(ls "$build"/glacialis_*.deb)
dpkg-deb -c "$deb" | grep './usr/bin/glacialis' >/dev/null
dpkg-deb -c "$deb" | grep './usr/share/man/man1/glacialis.1' >/dev/null
dpkg-deb -c "$deb" | grep './usr/share/bash-completion/completions/glacialis' >/dev/null
dpkg-deb -c "$deb" | grep './usr/share/doc/glacialis/copyright' >/dev/null
dpkg -i "$deb" >/dev/null
printf 'x\033' | /usr/bin/glacialis >/dev/null
/usr/bin/glacialis --version | grep -x 'glacialis 1.1.0' >/dev/null
grep 'MIT License' /usr/share/doc/glacialis/copyright >/dev/null
MANPAGER=cat MANWIDTH=80 man glacialis 2>/dev/null | grep 'wind chill' >/dev/null
dpkg -r glacialis >/dev/null
if [ -e /usr/bin/glacialis ] || [ -e /usr/share/man/man1/glacialis.1 ] ||
   [ -e /usr/share/bash-completion/completions/glacialis ]; then
  echo "the package left files behind" >&2
  exit 1
fi
echo "package: $(basename "$deb") installs, runs, shows its manual page and removes cleanly"
