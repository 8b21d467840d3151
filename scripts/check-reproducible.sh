#!/bin/sh
# Two builds of the same commit in different folders give the same bytes:
# the source tarball (`make dist`, outside any git checkout, its date from
# packaging/source-date-epoch) is built with scripts/package.sh, and every
# file of its build/package is compared with this folder's (made first by
# scripts/package.sh here).
set -eu
cd "$(dirname "$0")/.."
[ -f build/package/SHA256SUMS ] || scripts/package.sh >/dev/null
make -s dist >/dev/null
version=$(scripts/version.sh)
dir=$(mktemp -d /tmp/glacialis-rebuild-XXXXXX)
trap '[ -n "${KEEP:-}" ] || rm -rf "$dir"' EXIT
tar -xzf "build/glacialis-$version.tar.gz" -C "$dir"
(cd "$dir/glacialis-$version" && env -u SOURCE_DATE_EPOCH scripts/package.sh >/dev/null)
status=0
# Every file, those in folders too (winget's manifest).
files=$(cd build/package && find . -type f | sort)
for f in $files; do
  if cmp -s "build/package/$f" "$dir/glacialis-$version/build/package/$f"; then
    echo "same bytes: ${f#./}"
  else
    echo "differs: ${f#./}" >&2
    status=1
  fi
done
[ "$files" = "$(cd "$dir/glacialis-$version/build/package" && find . -type f | sort)" ] || status=1
exit $status
