#!/bin/sh
# make install and make uninstall from a fresh copy of the sources (no
# build folder): the install builds what it installs, the prefix given to
# it is the one --version and the manual name, and the uninstall takes away
# every file and every folder the install made, leaving the folders that
# were there before.
#   install_test.sh SOURCE
set -u
source=$1
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
mkdir "$d/src" "$d/root"
(cd "$source" && tar --exclude=./build --exclude=./web/node_modules --exclude=./.git -cf - .) |
  (cd "$d/src" && tar -xf -) || exit 1
mkdir -p "$d/root/opt/shared/share"  # a folder that was there: it stays
status=0
fail() { echo "$*"; status=1; }
make -s -C "$d/src" PREFIX=/opt/shared DESTDIR="$d/root" install >"$d/log" 2>&1 ||
  { cat "$d/log"; exit 1; }
grep -q "XDG_DATA_DIRS" "$d/log" || fail "the install does not say where fish looks"
while read -r f; do
  [ -s "$d/root/opt/shared/$f" ] || fail "not installed: $f"
done <"$d/src/build/default/installed-files.txt"
"$d/root/opt/shared/bin/glacialis" --version | grep -q "/opt/shared/share/doc/glacialis/copyright" ||
  fail "--version does not name the prefix's licence"
zcat "$d/root/opt/shared/share/man/man1/glacialis.1.gz" | grep -q "/opt/shared/share/doc/glacialis" ||
  fail "the manual's FILES do not name the prefix"
make -s -C "$d/src" DESTDIR="$d/root" uninstall >/dev/null || fail "make uninstall failed"
left=$(cd "$d/root" && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./opt ./opt/shared ./opt/shared/share " ] || fail "left behind: $left"
make -s -C "$d/src" DESTDIR="$d/root" uninstall >/dev/null 2>&1 && fail "a second uninstall found something"
[ "$status" -eq 0 ] && echo "installed, named and uninstalled cleanly"
exit $status
