#!/bin/sh
# Installs the Debian packages a target needs, if any is missing.
#   scripts/deps.sh run    -- what building and running the program needs
#   scripts/deps.sh test   -- what the tests and benchmarks need as well
#   scripts/deps.sh web    -- what the browser edition needs to build
# As root it uses apt-get, otherwise sudo; without either it prints the command.
set -eu

want="g++ cmake make"
# The browser edition: clang for WebAssembly with Debian's wasm32 C and C++
# runtimes, and the PC font; its tests run Debian's Chromium.
web="clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 console-data"
case "${1:-run}" in
  run) ;;
  web) want="$web" ;;
  test) want="$want libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev pkg-config valgrind clang libclang-rt-14-dev clang-format clang-tidy man-db" ;;
  *) echo "usage: $0 run|test|web" >&2; exit 2 ;;
esac

missing=""
for pkg in $want; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  case "$status" in
    *"ok installed"*) ;;
    *) missing="$missing $pkg" ;;
  esac
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" = 0 ]; then
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
elif command -v sudo >/dev/null 2>&1; then
  sudo apt-get update -qq
  sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing >/dev/null
else
  echo "Missing packages:$missing" >&2
  echo "Install them with:  apt-get install$missing   (as root)" >&2
  exit 1
fi
