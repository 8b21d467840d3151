#!/bin/sh
# The Python package as its users install it: into a venv made with
# Debian's Python (its NumPy, pandas, xarray and dask from the system's
# packages), built offline from ./python with meson-python in under 30
# seconds, a wheel under 100 KB; then its tests (tests/python/).
#   python_test.sh SOURCE PROGRAM
set -eu
src=$(cd "$1" && pwd)
program=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
python=/usr/bin/python3
for module in numpy mesonpy pandas xarray dask distributed pytest; do
  if ! $python -c "import $module" 2>/dev/null; then
    echo "python: no $module for $python (scripts/deps.sh test installs it)"
    [ "${CI:-}" = true ] && exit 1
    exit 77
  fi
done
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
$python -m venv --system-site-packages "$d/venv"
start=$(date +%s)
"$d/venv/bin/pip" wheel --quiet --no-build-isolation --no-index --no-deps -w "$d/wheel" "$src/python"
"$d/venv/bin/pip" install --quiet --no-index --no-deps "$d"/wheel/*.whl
seconds=$(($(date +%s) - start))
size=$(cat "$d"/wheel/*.whl | wc -c)
status=0
[ "$seconds" -lt 30 ] || { echo "python: the build took $seconds s (30 at most)"; status=1; }
[ "$size" -lt 102400 ] || { echo "python: the wheel is $size bytes (100 KB at most)"; status=1; }
rm -f "$src/python/.mesonpy-native-file.ini"
cd "$d"
GLACIALIS_PROGRAM=$program GLACIALIS_SOURCE_DIR=$src \
  "$d/venv/bin/python" -m pytest -q -p no:cacheprovider "$src/tests/python" || status=1
# The README's examples.
for example in python cluster; do
  sh "$src/tests/readme_examples.sh" "$src/README.md" $example "$d/$example.py"
  "$d/venv/bin/python" "$d/$example.py" >"$d/$example.out" 2>"$d/$example.err" ||
    { echo "python: the README's $example example failed:"; cat "$d/$example.err"; status=1; }
  cmp -s "$d/$example.out" "$d/$example.py.want" ||
    { echo "python: the README's $example example prints otherwise: $(cat "$d/$example.out")"; status=1; }
done
[ $status -eq 0 ] && echo "python: built in $seconds s, a wheel of $size bytes, its tests pass"
exit $status
