#!/bin/sh
# The browser edition.
#   scripts/web.sh build   -- build/web/: index.html, glacialis.js, glacialis.wasm, font.bin
#   scripts/web.sh run     -- serves build/web on 127.0.0.1 and prints the address
#   scripts/web.sh test    -- the module under Node, then the page in headless Chromium
#   scripts/web.sh bench   -- page weight, first frame and key-to-frame times
#   scripts/web.sh module  -- builds the module and tests it under Node only (CTest
#                             runs this; status 77, skipped, without the toolchain)
set -eu
cd "$(dirname "$0")/.."
out=${WEB_OUT:-build/web}
cxx=${WASM_CXX:-clang++-14}
sources="src/arith/wind_chill.cpp src/console/screen.cpp src/console/frame.cpp
  src/console/console.cpp src/console/cp437.cpp
  src/calc/calc_state.cpp src/calc/key_loop.cpp src/calc/screens.cpp src/calc/calculator.cpp
  src/calc/readout_text.cpp src/web/web_host.cpp"

need_node() {
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "The browser edition needs Node.js 18 or later with npm (https://nodejs.org)." >&2
    exit 1
  fi
}

build() {
  need_node
  mkdir -p "$out"
  # Debian's wasm32 C++ runtime has no exception support: built without.
  # shellcheck disable=SC2086
  $cxx --target=wasm32-wasi --sysroot=/usr -std=c++20 -Os -fno-exceptions -fno-rtti \
    -fno-math-errno -Wall -Wextra -Werror -Isrc -mexec-model=reactor \
    -Wl,--gc-sections -Wl,--strip-all -o "$out/glacialis.wasm" $sources
  node web/tools/build.mjs "$out"
}

node_modules() {
  if [ ! -d web/node_modules/puppeteer-core ]; then
    (cd web && npm ci --no-audit --no-fund --loglevel=error)
  fi
}

case "${1:-build}" in
  build) build ;;
  run) build; exec node web/tools/serve.mjs "$out" "${PORT:-8025}" ;;
  test)
    build
    node_modules
    GLACIALIS_WASM="$out/glacialis.wasm" node --test web/test/module.test.mjs
    node web/test/browser.test.mjs "$out"
    ;;
  bench) build; node_modules; node web/test/bench.mjs "$out" ;;
  module)
    if [ ! -e /usr/lib/wasm32-wasi/libc++.a ] || ! command -v "$cxx" >/dev/null 2>&1 ||
       ! command -v node >/dev/null 2>&1; then
      echo "the WebAssembly toolchain or Node.js is missing (scripts/deps.sh web installs it)"
      exit 77
    fi
    build
    GLACIALIS_WASM="$out/glacialis.wasm" node --test web/test/module.test.mjs
    ;;
  *) echo "usage: $0 build|run|test|bench|module" >&2; exit 2 ;;
esac
