#!/bin/sh
# The Python package's bench: installed into a venv as its users install it
# (tests/python_test.sh's way), then bench/python_bench.py.
#   bench/python_bench.sh SOURCE
set -eu
src=$(cd "$1" && pwd)
python=/usr/bin/python3
if ! $python -c "import numpy, mesonpy" 2>/dev/null; then
  echo "python bench: skipped (no python3-numpy or python3-mesonpy; scripts/deps.sh test installs them)"
  exit 0
fi
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
$python -m venv --system-site-packages "$d/venv"
"$d/venv/bin/pip" install --quiet --no-build-isolation --no-index --no-deps "$src/python"
rm -f "$src/python/.mesonpy-native-file.ini"
cd "$d" && "$d/venv/bin/python" "$src/bench/python_bench.py"
