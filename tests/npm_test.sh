#!/bin/sh
# The npm package as its users have it: the module built for the web
# (cmake --preset web, target glacialis_npm: at most 10 KB gzipped, no
# import), the package made (npm/build.mjs: the glue at most 2 KB gzipped
# each) and packed (npm pack), the tarball installed into a project of the
# user's own with no network, then used there from Node with ESM and with
# CommonJS (answering as the program does) and from a page in both
# browsers; its types checked with tsc --noEmit on an example (TypeScript
# pinned by npm/package-lock.json).
#   npm_test.sh SOURCE PROGRAM
set -eu
src=$(cd "$1" && pwd)
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
cd "$src"
need() {
  echo "npm: $1"
  [ "${CI:-}" = true ] && exit 1
  exit 77
}
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || need "no node and npm here"
[ -e /usr/lib/wasm32-wasi/libc++.a ] || need "no wasm32 toolchain (scripts/deps.sh web installs it)"
cmake --preset web >/dev/null
cmake --build build/web-module --target glacialis_npm >/dev/null
node npm/build.mjs build/web-module/glacialis-lib.wasm
status=0
fail() { echo "npm: $*"; status=1; }
for file in glacialis.wasm:10240 glacialis.mjs:2048 glacialis.cjs:2048; do
  size=$(gzip -9 -c "npm/${file%%:*}" | wc -c)
  [ "$size" -le "${file#*:}" ] || fail "${file%%:*} is $size bytes gzipped (${file#*:} at most)"
done
imports=$(node -e "const m = new WebAssembly.Module(require('fs').readFileSync('npm/glacialis.wasm'));
  console.log(WebAssembly.Module.imports(m).length)")
[ "$imports" = 0 ] || fail "the module imports $imports functions"
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
cp LICENSE npm/LICENSE
(cd npm && npm pack --silent --pack-destination "$d" >/dev/null)
rm -f npm/LICENSE
mkdir "$d/project"
cp npm/test/node.test.mjs npm/test/require.test.cjs npm/test/page.html npm/test/page.mjs "$d/project/"
(cd "$d/project" && printf '{"name": "a-users-project", "private": true, "type": "module"}\n' >package.json &&
  npm install --offline --no-audit --no-fund --silent "$d"/glacialis-*.tgz) || fail "the tarball does not install offline"
(cd "$d/project" && GLACIALIS_PROGRAM=$program node --test node.test.mjs require.test.cjs) ||
  fail "Node's tests"
# The README's example, in the user's project.
sh tests/readme_examples.sh README.md js "$d/project/example.mjs"
(cd "$d/project" && node example.mjs) >"$d/example.out" || fail "the README's JavaScript example failed"
cmp -s "$d/example.out" "$d/project/example.mjs.want" ||
  fail "the README's JavaScript example prints otherwise: $(cat "$d/example.out")"
# The page, in both browsers (puppeteer-core from the page's own tests).
if [ ! -d web/node_modules/puppeteer-core ]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
node npm/test/browser.mjs "$d/project" || fail "the page's tests"
# The types, with the TypeScript of npm/package-lock.json.
[ -x npm/node_modules/.bin/tsc ] || (cd npm && npm ci --no-audit --no-fund --loglevel=error)
mkdir -p "$d/project/types"
cp npm/test/example.ts npm/test/tsconfig.json "$d/project/types/"
(cd "$d/project/types" && "$src/npm/node_modules/.bin/tsc" -p .) || fail "tsc --noEmit on the example"
[ $status -eq 0 ] && echo "npm: $(ls "$d" | grep tgz) installed offline, used from Node (ESM, CommonJS) and in Chromium and Firefox, its types checked"
exit $status
