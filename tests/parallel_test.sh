#!/bin/sh
# The batch filter as one step of an engine that splits the work: GNU
# parallel cuts a file into blocks (its CSV header repeated for each), runs
# the program on each at once and keeps their order; the answers are those
# of one run over the whole file (for CSV, each block's header aside).
#   parallel_test.sh PROGRAM
set -u
program=$1
command -v parallel >/dev/null 2>&1 || { echo "no GNU parallel here (scripts/deps.sh test installs it)"; exit 77; }
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
awk 'BEGIN { print "date,temp_c,wind_kph"; s = 7
  for (i = 0; i < 20000; i++) {
    s = (s * 1103515245 + 12345) % 2147483648; t = (s % 501 - 400) / 10
    s = (s * 1103515245 + 12345) % 2147483648; v = s % 65
    printf "d%d,%.1f,%d\n", i, t, v } }' >"$d/in.csv"
status=0
for format in "" --json --csv; do
  "$program" --batch --index=2001 $format "$d/in.csv" >"$d/one.txt"
  parallel --will-cite --pipe --keep-order --header : -N 1000 -j 4 \
    "$program" --batch --index=2001 $format <"$d/in.csv" >"$d/blocks.txt"
  if [ "$format" = --csv ]; then
    # One header, then the rows: the blocks' repeated headers taken out.
    head -1 "$d/blocks.txt" >"$d/joined.txt"
    grep -v '^date,' "$d/blocks.txt" >>"$d/joined.txt"
    mv "$d/joined.txt" "$d/blocks.txt"
  fi
  if ! cmp -s "$d/one.txt" "$d/blocks.txt"; then
    echo "parallel's blocks differ from one run ($format):"
    diff "$d/one.txt" "$d/blocks.txt" | head -5
    status=1
  fi
done
[ $status -eq 0 ] && echo "20,000 rows in blocks of 1,000 under GNU parallel: the answers of one run"
exit $status
