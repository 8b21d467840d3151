#!/bin/sh
# The Windows build (the "windows" preset: MinGW-w64, static) under wine:
# its unit tests; every one-shot answer of the grid (tools/answer_grid.cpp)
# the same bytes as the native build's; the full-screen program driven in a
# pty with its console read back, input from a pipe and the command line's
# answers against Linux's (tests/wine_test.cpp); no DLL but the system's. wine runs console programs
# in the current terminal: no display is needed.
#   scripts/check-windows.sh [NATIVE-PRESET]   (default: default)
#   scripts/check-windows.sh --built DIR       (CTest's: the native build in DIR is made)
# Without MinGW-w64 or wine it says so and exits 77 (CTest's skip), or 1
# under CI, which installs them (scripts/deps.sh ci).
set -eu
cd "$(dirname "$0")/.."
preset=
if [ "${1:-}" = --built ]; then
  native=$2
else
  preset=${1:-default}
  native=build/$preset
fi
for tool in x86_64-w64-mingw32-g++-posix wine wineboot; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "windows: no $tool here (scripts/deps.sh windows installs it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
. scripts/wine-env.sh
trap 'wine_done' EXIT
cmake --preset windows >/dev/null
cmake --build --preset windows -j >/dev/null
if [ -n "$preset" ]; then
  cmake --preset "$preset" >/dev/null
  cmake --build "$native" -j --target answer_grid glacialis e2e_tests >/dev/null
fi
# Linked whole: it asks for no DLL but the system's own.
for dll in $(x86_64-w64-mingw32-objdump -p build/windows/glacialis.exe | sed -n 's/^[[:space:]]*DLL Name: //p'); do
  case "$(echo "$dll" | tr 'A-Z' 'a-z')" in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll) ;;
    *) echo "windows: glacialis.exe needs $dll, which Windows does not have" >&2; exit 1 ;;
  esac
done
wine build/windows/tests/unit_tests.exe --gtest_brief=1
answers=build/windows/answers
mkdir -p "$answers"
"$native/answer_grid" >"$answers/native.txt"
wine build/windows/answer_grid.exe >"$answers/windows.txt"
if cmp -s "$answers/native.txt" "$answers/windows.txt"; then
  echo "windows: $(wc -l <"$answers/native.txt") lines of answers, the same bytes as $(uname -m)"
else
  echo "windows: answers differ from $(uname -m):" >&2
  diff "$answers/native.txt" "$answers/windows.txt" | head -10 >&2
  exit 1
fi
GLACIALIS_WINDOWS_BUILD=$PWD/build/windows "$native/tests/e2e_tests" --gtest_brief=1 --gtest_filter='Wine.*'
