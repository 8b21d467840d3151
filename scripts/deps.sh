#!/bin/sh
# Installs what a target needs, if anything is missing.
#   scripts/deps.sh run    -- what building and running the program needs
#   scripts/deps.sh test   -- what the tests and benchmarks need as well
#   scripts/deps.sh web    -- what the browser edition needs to build
#   scripts/deps.sh package -- what `make package` needs (Debian only): rpmbuild,
#                             the AArch64 and MinGW-w64 cross compilers
#   scripts/deps.sh windows -- what the Windows build and its tests under wine
#                             need (Debian only)
#   scripts/deps.sh ci     -- what CI needs besides (Debian only): libc++, the
#                             cross compilers, qemu-user, lintian and rpmlint
# On Debian (dpkg) it installs the missing packages: with apt-get as root,
# otherwise with sudo, otherwise it prints the command. Elsewhere it looks
# for the tools themselves and, when one is missing, names it and prints the
# install command of the machine's package manager (dnf, pacman, zypper,
# apk, brew, pkg) where it can tell which that is.
set -eu
target=${1:-run}
case "$target" in
  run | test | web | package | windows | ci) ;;
  *) echo "usage: $0 run|test|web|package|windows|ci" >&2; exit 2 ;;
esac

# --- Debian: packages by name, as dpkg knows them.
if command -v dpkg-query >/dev/null 2>&1; then
  run="g++ cmake make zlib1g-dev"
  # The browser edition: clang for WebAssembly with Debian's wasm32 C and
  # C++ runtimes, and the PC font; its tests run Debian's Chromium.
  web="clang-14 lld-14 wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 console-data"
  # The library's faces: its ABI checked against the baseline, the NumPy
  # ufunc built offline with meson-python into a venv, xarray and dask on a
  # local cluster.
  library="abigail-tools python3-numpy python3-dev python3-mesonpy python3-venv python3-xarray
    python3-dask python3-distributed python3-pint python3-pytest"
  test="$run libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev pkg-config valgrind clang
    libclang-rt-14-dev clang-format clang-tidy man-db mandoc ncurses-base zsh fish python3-jsonschema
    mawk parallel python3-pandas gettext
    $web chromium firefox-esr $library"
  # wine64 alone: the program is 64-bit, and wine runs console programs in
  # the terminal it is started from, with no display.
  windows="g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine wine64 googletest"
  package="$run rpm g++-aarch64-linux-gnu g++-mingw-w64-x86-64-posix libz-mingw-w64-dev python3-yaml mandoc locales"
  ci="$test $package $windows libc++-14-dev libc++abi-14-dev g++-s390x-linux-gnu qemu-user lintian rpmlint cpio"
  case "$target" in
    run) want=$run ;;
    web) want=$web ;;
    test) want=$test ;;
    package) want=$package ;;
    windows) want="$run $windows" ;;
    ci) want=$ci ;;
  esac
  # Node.js for the browser edition: the node on PATH when it is 18 or
  # later with its npm; Debian's otherwise.
  case "$target" in
    web | test | ci)
      major=$(node -p 'process.versions.node.split(".")[0]' 2>/dev/null || echo 0)
      if [ "$major" -lt 18 ] 2>/dev/null || ! command -v npm >/dev/null 2>&1; then
        want="$want nodejs npm"
      fi ;;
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
  echo "scripts/deps.sh: installing Debian's$missing" >&2
  if [ "$(id -u)" = 0 ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -q $missing
  else
    echo "Missing packages:$missing" >&2
    echo "Install them with:  apt-get install$missing   (as root)" >&2
    exit 1
  fi
  exit 0
fi

# --- Elsewhere: the tools and libraries themselves.
case "$target" in
  ci | package | windows) echo "CI, the packages and the Windows build are made on Debian" >&2; exit 1 ;;
esac
have() { command -v "$1" >/dev/null 2>&1; }
module() { have pkg-config && pkg-config --exists "$1"; }
missing=""
need() { missing="$missing $1"; }  # a name from the list under "names" below

have c++ || have g++ || have clang++ || need compiler
have cmake || need cmake
if have gmake; then :; elif have make; then :; else need make; fi
# zlib: the system's own on macOS and the BSDs.
case "$(uname -s 2>/dev/null)" in
  Darwin | *BSD) ;;
  *) module zlib || [ -e /usr/include/zlib.h ] || need zlib ;;
esac
if [ "$target" = test ]; then
  have pkg-config || need pkg-config
  module gtest_main || module gtest || need googletest
  module vterm || need libvterm
fi
if [ "$target" = web ]; then
  have node || need node
  have clang++ || need clang
fi
[ -z "$missing" ] && exit 0

# The machine's package manager, and its names for what is missing.
manager=""
for m in dnf pacman zypper apk brew pkg; do
  if have "$m"; then manager=$m; break; fi
done
name() {  # $1 the manager, $2 what is missing
  case "$1:$2" in
    dnf:compiler | zypper:compiler) echo gcc-c++ ;;
    pacman:compiler) echo gcc ;;
    apk:compiler) echo g++ ;;
    brew:compiler | pkg:compiler) echo "" ;;  # the system's clang (Xcode's tools, or base)
    pkg:make) echo gmake ;;
    dnf:pkg-config) echo pkgconf-pkg-config ;;
    pacman:pkg-config | apk:pkg-config | zypper:pkg-config | pkg:pkg-config) echo pkgconf ;;
    dnf:googletest) echo gtest-devel ;;
    zypper:googletest | pacman:googletest) echo gtest ;;
    apk:googletest) echo gtest-dev ;;
    *:googletest) echo googletest ;;
    dnf:libvterm | zypper:libvterm) echo libvterm-devel ;;
    apk:libvterm) echo libvterm-dev ;;
    *:libvterm) echo libvterm ;;
    dnf:node | zypper:node | apk:node) echo nodejs ;;
    dnf:zlib | zypper:zlib) echo zlib-devel ;;
    apk:zlib) echo zlib-dev ;;
    *) echo "$2" ;;
  esac
}
echo "Missing:$missing" >&2
case "$manager" in
  "") echo "Install them with your system's package manager." >&2 ;;
  *)
    packages=""
    for m in $missing; do packages="$packages $(name "$manager" "$m")"; done
    packages=$(echo $packages)
    case "$manager" in
      dnf) cmd="dnf install $packages" ;;
      pacman) cmd="pacman -S --needed $packages" ;;
      zypper) cmd="zypper install $packages" ;;
      apk) cmd="apk add $packages" ;;
      brew) cmd="brew install $packages" ;;
      pkg) cmd="pkg install $packages" ;;
    esac
    case " $missing " in
      *" compiler "*) [ "$manager" = brew ] && echo "A C++ compiler: xcode-select --install" >&2 ;;
    esac
    [ -n "$packages" ] && echo "Install them with:  $cmd" >&2
    ;;
esac
exit 1
