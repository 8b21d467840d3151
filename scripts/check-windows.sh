#!/bin/sh
# The Windows build (the "windows" preset: MinGW-w64, static) under wine:
# its unit tests; every one-shot answer of the grid (tools/answer_grid.cpp)
# the same bytes as the native build's; the full-screen program driven in a
# pty with its console read back, input from a pipe and the command line's
# answers against Linux's (tests/wine_test.cpp); no DLL but the system's. wine runs console programs
# in the current terminal: no display is needed.
#   scripts/check-windows.sh [NATIVE-PRESET]   (default: default)
set -eu
cd "$(dirname "$0")/.."
native=build/${1:-default}
export WINEDEBUG=-all
unset DISPLAY
# wine's prefix, made once (it takes a few seconds), outside the checkout.
export WINEPREFIX=${WINEPREFIX:-${HOME:-/root}/.wine-glacialis}
[ -d "$WINEPREFIX" ] || wineboot --init >/dev/null 2>&1
cmake --preset windows >/dev/null
cmake --build --preset windows -j >/dev/null
cmake --preset "${1:-default}" >/dev/null
cmake --build "$native" -j --target answer_grid glacialis e2e_tests >/dev/null
# Linked whole: it asks for no DLL but the system's own.
for dll in $(x86_64-w64-mingw32-objdump -p build/windows/glacialis.exe | sed -n 's/^[[:space:]]*DLL Name: //p'); do
  case "$(echo "$dll" | tr 'A-Z' 'a-z')" in
    kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll) ;;
    *) echo "windows: glacialis.exe needs $dll, which Windows does not have" >&2; exit 1 ;;
  esac
done
wine build/windows/tests/unit_tests.exe --gtest_brief=1
mkdir -p build/arch
"$native/answer_grid" >build/arch/native.txt
wine build/windows/answer_grid.exe >build/arch/windows.txt
if cmp -s build/arch/native.txt build/arch/windows.txt; then
  echo "windows: $(wc -l <build/arch/native.txt) lines of answers, the same bytes as $(uname -m)"
else
  echo "windows: answers differ from $(uname -m):" >&2
  diff build/arch/native.txt build/arch/windows.txt | head -10 >&2
  exit 1
fi
GLACIALIS_WINDOWS_BUILD=$PWD/build/windows "$native/tests/e2e_tests" --gtest_brief=1 --gtest_filter='Wine.*'
