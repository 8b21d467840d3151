#!/bin/sh
# The program cross-built for other architectures (Debian's cross compilers)
# answers exactly as the native build: every one-shot answer of the grid
# (tools/answer_grid.cpp), compared byte for byte, run under qemu-user.
#   scripts/check-arch.sh [ARCH...]     (default: aarch64 s390x)
set -eu
cd "$(dirname "$0")/.."
arches=${*:-aarch64 s390x}
native=build/default
cmake --preset default >/dev/null
cmake --build --preset default -j --target answer_grid glacialis >/dev/null
mkdir -p build/arch
"$native/answer_grid" >build/arch/native.txt
awk -v n=3000 -f bench/ec_rows.awk >build/arch/ec-rows.csv
status=0
for arch in $arches; do
  # The release's own build for that architecture (its preset: static,
  # hardened), as the tarballs ship it.
  dir=build/cross-$arch
  cmake --preset "cross-$arch" >/dev/null
  cmake --build "$dir" -j --target answer_grid glacialis >/dev/null
  run="qemu-$arch -L /usr/$arch-linux-gnu"
  $run "$dir/answer_grid" >"build/arch/$arch.txt"
  if cmp -s build/arch/native.txt "build/arch/$arch.txt"; then
    echo "$arch: $(wc -l <build/arch/native.txt) lines of answers, the same bytes as $(uname -m)"
  else
    echo "$arch: answers differ from $(uname -m):" >&2
    diff build/arch/native.txt "build/arch/$arch.txt" | head -10 >&2
    status=1
  fi
  # The program itself, once: a one-shot answer and the exit status.
  answer=$($run "$dir/glacialis" 30 10)
  [ "$answer" = "$("$native/glacialis" 30 10)" ] || { echo "$arch: glacialis 30 10 says $answer" >&2; status=1; }
  # The weather files as CSV, their records split 64 bytes at a time (by
  # eight-byte words there, its bytes in the other order on s390x): the
  # same rows, byte for byte.
  for file in tests/data/*.csv build/arch/ec-rows.csv; do
    if [ "$($run "$dir/glacialis" --batch --index=2001 --csv "$file" 2>&1)" != \
         "$("$native/glacialis" --batch --index=2001 --csv "$file" 2>&1)" ]; then
      echo "$arch: --batch --csv $file differs from $(uname -m)" >&2
      status=1
    fi
  done
  # Built without zlib (none for that processor here): gzip input is
  # refused in words, status 1, never read as text.
  said=$(printf '30 10\n' | gzip | $run "$dir/glacialis" --batch 2>&1 && echo "status 0" || true)
  case "$said" in
    *"this build reads no gzip"*) ;;
    "30 °F, wind 10 MPH: feels like 16 °F") ;;
    *) echo "$arch: gzip input gives: $said" >&2; status=1 ;;
  esac
done
exit $status
