#!/bin/sh
# The browser edition.
#   scripts/web.sh build   -- build/web/: index.html, glacialis.js, glacialis.wasm, font.bin
#   scripts/web.sh run     -- serves build/web on 127.0.0.1 and prints the address
#   scripts/web.sh test    -- the module under Node, then the page in headless Chromium
#                             and Firefox (GLACIALIS_BROWSERS=chromium for one)
#   scripts/web.sh page    -- the page alone (make test: CTest has run the module)
#   scripts/web.sh bench   -- page weight, first frames (Slow 3G too), key-to-frame times,
#                             the screen's size at each zoom; Lighthouse where npm can fetch it
#   scripts/web.sh module  -- builds the module and tests it under Node only (CTest
#                             runs this; status 77, skipped, without the toolchain)
set -eu
cd "$(dirname "$0")/.."
out=${WEB_OUT:-build/web}

need_node() {
  if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
    echo "The browser edition needs Node.js 18 or later with npm (https://nodejs.org)." >&2
    exit 1
  fi
}

have_toolchain() {
  [ -e /usr/lib/wasm32-wasi/libc++.a ] && [ -d /usr/include/wasm32-wasi ] &&
    { command -v clang++-14 >/dev/null 2>&1 || command -v clang++ >/dev/null 2>&1; }
}

# The module from CMake (preset "web": the same core libraries as the
# program, compiled for wasm32-wasi), then the site around it.
build() {
  need_node
  mkdir -p "$out"
  cmake --preset web >/dev/null
  cmake --build --preset web >/dev/null
  cp build/web-module/glacialis.wasm "$out/glacialis.wasm"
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
    GLACIALIS_WASM="$out/glacialis.wasm" node --test web/test/module.test.mjs web/test/serve.test.mjs web/test/words.test.mjs
    node web/test/browser.test.mjs "$out"
    ;;
  page)
    build
    node_modules
    node web/test/browser.test.mjs "$out"
    ;;
  bench)
    build
    node_modules
    node web/test/bench.mjs "$out"
    # Lighthouse is the bench's alone (about 190 MB): installed from its own
    # lock file where npm can fetch it, and said to be skipped where not.
    if [ -d web/lighthouse/node_modules/lighthouse ] ||
       (cd web/lighthouse && npm ci --no-audit --no-fund --loglevel=error); then
      node web/test/lighthouse.mjs "$out"
    else
      echo "Lighthouse: skipped (npm could not install web/lighthouse's pinned package)"
    fi
    ;;
  module)
    if ! have_toolchain || ! command -v node >/dev/null 2>&1; then
      echo "the WebAssembly toolchain or Node.js is missing (scripts/deps.sh web installs it)"
      exit 77
    fi
    build
    GLACIALIS_WASM="$out/glacialis.wasm" node --test web/test/module.test.mjs web/test/serve.test.mjs web/test/words.test.mjs
    ;;
  *) echo "usage: $0 build|run|test|page|bench|module" >&2; exit 2 ;;
esac
