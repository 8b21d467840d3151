#!/bin/sh
# The library as its users get it: installed from the build (DESTDIR), then
# a C and a C++ program of theirs built against the installed files, by
# pkg-config and by CMake's find_package, shared and static, each answering
# the same (tests/library/expected.txt); the header as C99 and as C++ with
# every warning an error; the shared object exporting exactly the header's
# functions, each in the version node GLACIALIS_1, with its SONAME; and its
# ABI against the baseline in the tree (abi/libglacialis.abi, by
# abigail-tools' abidiff), so that a break fails.
#   library_test.sh BUILD-DIR
set -eu
build=$(cd "$1" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
status=0
fail() { echo "library: $*" >&2; status=1; }

root=$d/root
for component in library development; do
  DESTDIR=$root cmake --install "$build" --component $component >/dev/null
done
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
pc=$(find "$root" -name glacialis.pc)
[ -n "$pc" ] || { echo "library: no glacialis.pc installed" >&2; exit 1; }
libdir=$(dirname "$(dirname "$pc")")
so=$libdir/libglacialis.so.1
[ -e "$so" ] && [ -e "$libdir/libglacialis.so" ] && [ -e "$libdir/libglacialis.a" ] ||
  fail "the shared object, its link and the archive are not all in $libdir"
[ -e "$root$prefix/include/glacialis.h" ] || fail "no header in $prefix/include"
find "$root" -name 'glacialis.3*' | grep -q man3 || fail "no man 3 glacialis"

# The header alone, as C99 and as C++, every warning an error.
printf '#include <glacialis.h>\nint main(void) { return glacialis_version()[0] == 0; }\n' >"$d/h.c"
cc -std=c99 -Wall -Wextra -Werror -pedantic -I"$root$prefix/include" -c "$d/h.c" -o "$d/h99.o" ||
  fail "the header is no C99"
c++ -x c++ -std=c++11 -Wall -Wextra -Werror -pedantic -I"$root$prefix/include" -c "$d/h.c" \
  -o "$d/hxx.o" || fail "the header is no C++"

run() {  # $1 a name, then the program: its output against the expected
  name=$1
  shift
  if ! LD_LIBRARY_PATH=$libdir "$@" >"$d/out.txt" 2>&1; then
    fail "$name failed"
  elif ! cmp -s "$d/out.txt" "$src/tests/library/expected.txt"; then
    fail "$name answers otherwise:"
    diff "$src/tests/library/expected.txt" "$d/out.txt" | head -5 >&2
  fi
}

# pkg-config, as a user's Makefile would call it.
export PKG_CONFIG_PATH="$(dirname "$pc")" PKG_CONFIG_SYSROOT_DIR="$root"
cflags=$(pkg-config --cflags glacialis)
libs=$(pkg-config --libs glacialis)
static=$(pkg-config --static --libs glacialis | sed 's/-lglacialis/-l:libglacialis.a/')
cc -std=c99 -Wall -Wextra -Werror $cflags "$src/tests/library/consumer.c" $libs -lm -o "$d/c-shared"
run "C, pkg-config, shared" "$d/c-shared"
cc -std=c99 -Wall -Wextra -Werror -DGLACIALIS_STATIC $cflags "$src/tests/library/consumer.c" \
  $static -o "$d/c-static"
run "C, pkg-config, static" "$d/c-static"
if command -v readelf >/dev/null 2>&1; then
  readelf -d "$d/c-shared" | grep -q 'libglacialis.so.1' || fail "the shared program needs no libglacialis.so.1"
  readelf -d "$d/c-static" | grep -q 'libglacialis' && fail "the static program needs the shared library"
fi
# The README's example, as it says to build it.
sh "$src/tests/readme_examples.sh" "$src/README.md" c "$d/example.c"
cc "$d/example.c" $cflags $libs -o "$d/example"
LD_LIBRARY_PATH=$libdir "$d/example" >"$d/example.out" || fail "the README's C example failed"
cmp -s "$d/example.out" "$d/example.c.want" || fail "the README's C example prints otherwise: $(cat "$d/example.out")"
# find_package, as a user's CMake project would.
for kind in shared static; do
  flag=OFF
  [ $kind = static ] && flag=ON
  cmake -S "$src/tests/library" -B "$d/cmake-$kind" -DSTATIC=$flag \
    -DCMAKE_PREFIX_PATH="$root$prefix" -DCMAKE_C_FLAGS="-Wall -Wextra -Werror" \
    -DCMAKE_CXX_FLAGS="-Wall -Wextra -Werror" >/dev/null ||
    { fail "find_package(Glacialis) failed ($kind)"; continue; }
  cmake --build "$d/cmake-$kind" >/dev/null || { fail "the CMake consumer did not build ($kind)"; continue; }
  run "C, find_package, $kind" "$d/cmake-$kind/consumer_c"
  run "C++, find_package, $kind" "$d/cmake-$kind/consumer_cpp"
done

# Exactly the header's functions, each in GLACIALIS_1; the SONAME.
sed -n 's/^GLACIALIS_API [^(]*[ *]\(glacialis_[a-z_0-9]*\)(.*/\1/p' "$src/include/glacialis.h" |
  sort >"$d/declared.txt"
nm -D --defined-only "$so" | awk '$2 == "T" { print $3 }' >"$d/exported.txt"
sed 's/@.*//' "$d/exported.txt" | sort >"$d/names.txt"
if ! cmp -s "$d/declared.txt" "$d/names.txt"; then
  fail "the exported symbols are not the header's functions:"
  diff "$d/declared.txt" "$d/names.txt" >&2 || true
fi
grep -v '@@GLACIALIS_1$' "$d/exported.txt" | grep . >&2 && fail "symbols outside GLACIALIS_1"
readelf -d "$so" | grep -q 'SONAME.*\[libglacialis.so.1\]' || fail "the SONAME is not libglacialis.so.1"

# The ABI against the baseline.
if command -v abidiff >/dev/null 2>&1; then
  if ! abidiff --headers-dir2 "$src/include" "$src/abi/libglacialis.abi" "$so" >"$d/abi.txt"; then
    fail "the ABI differs from abi/libglacialis.abi (make abi-baseline, where the change is meant):"
    cat "$d/abi.txt" >&2
  fi
elif [ "${CI:-}" = true ]; then
  fail "no abidiff (abigail-tools; scripts/deps.sh test installs it)"
else
  echo "library: no abidiff here: the ABI is not compared (scripts/deps.sh test installs it)"
fi
[ $status -eq 0 ] &&
  echo "library: installed; C and C++ by pkg-config and find_package, shared and static, answer alike; $(wc -l <"$d/declared.txt") functions exported in GLACIALIS_1"
exit $status
