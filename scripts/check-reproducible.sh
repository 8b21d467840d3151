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
trap 'rm -rf "$dir"' EXIT
tar -xzf "build/glacialis-$version.tar.gz" -C "$dir"
(cd "$dir/glacialis-$version" && env -u SOURCE_DATE_EPOCH scripts/package.sh >/dev/null)
status=0
for f in build/package/*; do
  other=$dir/glacialis-$version/build/package/$(basename "$f")
  if cmp -s "$f" "$other"; then
    echo "same bytes: $(basename "$f")"
  else
    echo "differs: $(basename "$f")" >&2
    status=1
  fi
done
[ "$(ls build/package | wc -l)" = "$(ls "$dir/glacialis-$version/build/package" | wc -l)" ] || status=1
exit $status
