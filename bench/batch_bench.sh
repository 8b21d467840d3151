#!/bin/sh
# The batch filter against mawk on the same generated file of readings:
# 1,000,000 lines of "TEMPERATURE WIND" (tenths of a degree from -40 to 50 F,
# whole winds from 0 to 40 mph, from a fixed seed), both printing the same
# sentences; the best of five runs of each, into /dev/null. Then JSON
# Lines and CSV, cat of the same bytes (the cost of reading and writing
# them), a million rows in Environment Canada's layout against pandas and
# cat, and peak memory and time at 1 and 10 million lines, of the same
# readings and of readings in mixed units.
#   bench/batch_bench.sh PROGRAM [FOLDER]
set -eu
program=$1
dir=${2:-build/bench-batch}
mkdir -p "$dir"
lines() {  # $1 the count: the readings, the same every time
  awk -v n="$1" 'BEGIN { s = 12345
    for (i = 0; i < n; i++) {
      s = (s * 1103515245 + 12345) % 2147483648; t = (s % 901 - 400) / 10
      s = (s * 1103515245 + 12345) % 2147483648; v = s % 41
      printf "%.1f %d\n", t, v } }'
}
[ -s "$dir/1m.txt" ] || lines 1000000 >"$dir/1m.txt"
[ -s "$dir/10m.txt" ] || lines 10000000 >"$dir/10m.txt"

# The best of five wall-clock times of a command, in seconds.
best() {
  b=""
  for _ in 1 2 3 4 5; do
    s=$(date +%s%N)
    sh -c "$1" >/dev/null
    e=$(date +%s%N)
    t=$((e - s))
    if [ -z "$b" ] || [ "$t" -lt "$b" ]; then b=$t; fi
  done
  awk -v ns="$b" 'BEGIN { printf "%.3f", ns / 1e9 }'
}
# The bench's plain readings are degrees Fahrenheit and miles per hour,
# said so (the filter notes bare numbers otherwise).
units="--fahrenheit --mph"
# mawk printing the very sentences of --index=2001 (bench/same_sentences.awk,
# checked below to be the same bytes), and the shorter sentences of the NWS
# formula alone, without the risk.
here=$(dirname "$0")
nwsprog='{ t = $1; v = $2; p = v ^ 0.16; w = 35.74 + 0.6215 * t - 35.75 * p + 0.4275 * t * p
  if (v <= 3) w = t
  printf "%s \302\260F, wind %s MPH: feels like %d \302\260F\n", t, v, (w < 0 ? w - 0.5 : w + 0.5) }'
f=$dir/1m.txt
mawk -f "$here/same_sentences.awk" "$f" >"$dir/mawk.txt"
"$program" --batch $units --index=2001 "$f" >"$dir/out.txt"
same=$(cmp -s "$dir/mawk.txt" "$dir/out.txt" && echo "the same bytes" || echo "NOT the same bytes")
mawk_s=$(best "mawk -f '$here/same_sentences.awk' '$f'")
nws_s=$(best "mawk '$nwsprog' '$f'")
sent_s=$(best "'$program' --batch $units --index=2001 '$f'")
siple_s=$(best "'$program' --batch $units '$f'")
json_s=$(best "'$program' --batch $units --json --index=2001 '$f'")
csv_s=$(best "'$program' --batch $units --csv --index=2001 '$f'")
cat_s=$(best "cat '$f' '$dir/out.txt'")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
echo "batch filter, 1,000,000 readings ($(wc -c <"$f") bytes in, $(wc -c <"$dir/out.txt") bytes of sentences out; mawk's and the program's are $same):"
printf '  mawk, the same sentences         %6.3f s\n' "$mawk_s"
printf '  --batch --index=2001 sentences   %6.3f s   %sx faster than mawk\n' "$sent_s" "$(ratio "$mawk_s" "$sent_s")"
printf '  mawk, NWS formula, no risk       %6.3f s   (shorter sentences; --batch --index=2001 %sx faster)\n' "$nws_s" "$(ratio "$nws_s" "$sent_s")"
printf '  --batch (Siple-Passel)           %6.3f s\n' "$siple_s"
printf '  --batch --json --index=2001      %6.3f s   %sx faster than mawk'"'"'s sentences\n' "$json_s" "$(ratio "$mawk_s" "$json_s")"
printf '  --batch --csv --index=2001       %6.3f s   %sx faster than mawk'"'"'s sentences\n' "$csv_s" "$(ratio "$mawk_s" "$csv_s")"
printf '  cat of the input and the output  %6.3f s   (--batch takes %sx that)\n' "$cat_s" "$(ratio "$sent_s" "$cat_s")"
# A million rows in Environment Canada's layout (31 quoted cells, about
# 190 MB), as CSV out: against pandas doing the same (bench/pandas_chill.py,
# where Debian's python3-pandas is) and cat of the bytes in and out.
ec=$dir/ec-1m.csv
[ -s "$ec" ] || awk -v n=1000000 -f "$here/ec_rows.awk" >"$ec"
"$program" --batch --index=2001 --csv "$ec" >"$dir/ec-out.csv"
ec_s=$(best "'$program' --batch --index=2001 --csv '$ec'")
ec_cat_s=$(best "cat '$ec' '$dir/ec-out.csv'")
echo "Environment Canada's layout, 1,000,000 rows ($(wc -c <"$ec") bytes in, $(wc -c <"$dir/ec-out.csv") out):"
printf '  --batch --index=2001 --csv       %6.3f s   (%sx cat of the bytes in and out, %6.3f s)\n' \
  "$ec_s" "$(ratio "$ec_s" "$ec_cat_s")" "$ec_cat_s"
if /usr/bin/python3 -c 'import pandas' 2>/dev/null; then
  s=$(date +%s%N)
  /usr/bin/python3 "$here/pandas_chill.py" "$ec" "$dir/pandas-out.csv"
  e=$(date +%s%N)
  pandas_s=$(awk -v ns=$((e - s)) 'BEGIN { printf "%.3f", ns / 1e9 }')
  printf '  pandas: read_csv, the formula, to_csv %6.3f s   (--batch %sx faster)\n' \
    "$pandas_s" "$(ratio "$pandas_s" "$ec_s")"
else
  echo "  pandas: skipped (no python3-pandas here; scripts/deps.sh test installs it)"
fi
# Peak memory and time at 1 and 10 million lines: both stay flat per line.
# Then random tenths in mixed units (-12.3C 17.4kph, 8.1 9.6kt, ...), every
# pair of units and most readings met once: the memory stays bounded.
mixed() {  # $1 the count
  awk -v n="$1" 'BEGIN { s = 777; split("C F", tu, " "); split("kph mph kt m/s", wu, " ")
    for (i = 0; i < n; i++) {
      s = (s * 1103515245 + 12345) % 2147483648; t = (s % 1001 - 500) / 10
      s = (s * 1103515245 + 12345) % 2147483648; v = (s % 1201) / 10
      s = (s * 1103515245 + 12345) % 2147483648; a = tu[s % 3]
      s = (s * 1103515245 + 12345) % 2147483648; b = wu[s % 5]
      printf "%.1f%s %.1f%s\n", t, a, v, b } }'
}
[ -s "$dir/mixed-1m.txt" ] || mixed 1000000 >"$dir/mixed-1m.txt"
[ -s "$dir/mixed-10m.txt" ] || mixed 10000000 >"$dir/mixed-10m.txt"
# (The mixed readings' bare numbers, and their winds past the index's
# range, are said on standard error: not counted here.)
for n in 1m 10m mixed-1m mixed-10m; do
  /usr/bin/time -f "%M %e" -o "$dir/time.txt" "$program" --batch $units --index=2001 "$dir/$n.txt" \
    >/dev/null 2>/dev/null
  read -r kb secs <"$dir/time.txt"
  printf '  %-9s lines: peak memory %5d kB, %6.3f s\n' "$n" "$kb" "$secs"
done
