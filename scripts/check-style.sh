#!/bin/sh
# Formatting (clang-format) and clang-tidy over the sources, no findings.
set -eu
cd "$(dirname "$0")/.."
files=$(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'fuzz/*.cpp')
clang-format --dry-run -Werror $files
cmake --preset ci >/dev/null
tidy=$(git ls-files 'src/*.cpp')
clang-tidy -p build/ci --quiet --warnings-as-errors='*' $tidy 2>/dev/null
