#!/bin/sh
# An example of the README's "As a library", taken out of it: the fenced
# block after the line "<!-- example: NAME -->" to FILE, and what the README
# shows it prints (the indented lines after the block, without the command
# line) to FILE.want.
#   readme_examples.sh README NAME FILE
set -eu
awk -v name="$2" -v file="$3" '
  state == 0 && $0 == "<!-- example: " name " -->" { state = 1; next }
  state == 1 && /^```/ { state = 2; next }
  state == 2 && /^```/ { state = 3; next }
  state == 2 { print > file; next }
  state == 3 && /^$/ { next }
  state == 3 && /^    / { state = 4 }
  state == 4 && /^    \$ / { next }
  state == 4 && /^    / { print substr($0, 5) > (file ".want"); next }
  state == 4 { exit }
' "$1"
[ -s "$3" ] && [ -s "$3.want" ] || { echo "readme: no example '$2' in $1" >&2; exit 1; }
