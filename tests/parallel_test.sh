#!/bin/sh
# The batch filter as one step of an engine that splits the work, as the
# manual's recipe runs it: GNU parallel cuts a file into blocks of 1,000
# lines (its CSV header repeated for each), runs the program on each at
# once and keeps their order; --first-line numbers each block's lines as
# the whole file's and --no-csv-header leaves the header to the first, so
# that the answers and the messages are those of one run over the file,
# byte for byte.
#   parallel_test.sh PROGRAM
set -u
program=$1
command -v parallel >/dev/null 2>&1 || { echo "no GNU parallel here (scripts/deps.sh test installs it)"; exit 77; }
d=$(mktemp -d)
trap 'rm -rf "$d"' EXIT
# A bad row now and then, for the messages' and the records' line numbers.
awk 'BEGIN { print "date,temp_c,wind_kph"; s = 7
  for (i = 0; i < 20000; i++) {
    s = (s * 1103515245 + 12345) % 2147483648; t = (s % 501 - 400) / 10
    s = (s * 1103515245 + 12345) % 2147483648; v = s % 65
    if (i % 997 == 5) printf "d%d,cold,%d\n", i, v; else printf "d%d,%.1f,%d\n", i, t, v } }' >"$d/in.csv"
status=0
# The manual's recipe (EXAMPLES) for CSV; for JSON Lines and sentences the
# same with --json, or --celsius again, in the place of the second --csv.
for format in --csv --json --celsius; do
  "$program" --batch --index=2001 $format --celsius --kph <"$d/in.csv" >"$d/one.txt" 2>"$d/one.err"
  parallel --will-cite --pipe --keep-order --header : -N 1000 -j 4 \
    "$program" --batch --index=2001 "$format" --celsius --kph \
    --first-line='{= $_ = 1 + ($job->seq() - 1) * 1000 =}' \
    '{= $_ = $job->seq() > 1 && "'"$format"'" eq "--csv" ? "--no-csv-header" : "'"$format"'" =}' \
    <"$d/in.csv" >"$d/blocks.txt" 2>"$d/blocks.err"
  for stream in txt err; do
    if ! cmp -s "$d/one.$stream" "$d/blocks.$stream"; then
      echo "parallel's blocks differ from one run ($format, $stream):"
      diff "$d/one.$stream" "$d/blocks.$stream" | head -5
      status=1
    fi
  done
done
if [ $status -eq 0 ]; then
  echo "20,000 rows in blocks of 1,000 under GNU parallel: the answers and messages of one run"
  grep -c . "$d/one.err" | sed 's/^/messages: /'
fi
exit $status
