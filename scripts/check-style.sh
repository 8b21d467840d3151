#!/bin/sh
# Formatting (clang-format) and clang-tidy over the sources, no findings.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp')
clang-format --dry-run -Werror $files
cmake --preset ci >/dev/null
# One clang-tidy per core, a few files each: xargs fails if any finds
# something.
jobs=$(nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)
git ls-files 'src/*.cpp' | grep -v -e '^src/windows/console_host.cpp$' -e '^src/system/system_windows.cpp$' |
  grep -v -e '^src/screen_host_windows.cpp$' |
  xargs -P "$jobs" -n 4 clang-tidy -p build/ci --quiet --warnings-as-errors='*' 2>/dev/null
# The Windows host and the system seam's Windows side, in the Windows
# build's terms: MinGW-w64's headers, with
# clang's target set to it.
if command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  cmake --preset windows >/dev/null
  cxx=$(ls -d /usr/lib/gcc/x86_64-w64-mingw32/*-posix/include/c++ | tail -1)
  clang-tidy -p build/windows --quiet --warnings-as-errors='*' --extra-arg=--target=x86_64-w64-mingw32 \
    --extra-arg=-Wno-unknown-warning-option --extra-arg=-isystem"$cxx" \
    --extra-arg=-isystem"$cxx/x86_64-w64-mingw32" src/windows/console_host.cpp \
    src/system/system_windows.cpp src/screen_host_windows.cpp 2>/dev/null
fi
