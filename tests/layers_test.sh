#!/bin/sh
# The layer check refuses what breaks the layers: the tree as it is passes;
# a copy of it with one planted include (a header of a layer above, a
# POSIX header in pure code) fails, naming the file.
#   layers_test.sh CHECK SRC
set -u
check=$1 src=$2
sh "$check" "$src" || { echo "the tree as it is fails the check"; exit 1; }
status=0
plant() {  # $1 the file under src, $2 the line to put first, $3 what the message names
  d=$(mktemp -d)
  cp -R "$src" "$d/src"
  printf '%s\n' "$2" | cat - "$d/src/$1" >"$d/file" && mv "$d/file" "$d/src/$1"
  out=$(sh "$check" "$d/src" 2>&1)
  rc=$?
  rm -rf "$d"
  if [ "$rc" -eq 0 ] || ! echo "$out" | grep -q "$3"; then
    echo "planted '$2' in $1: check gave $rc: $out"
    status=1
  fi
}
plant terminal/render.cpp '#include "calc/calc_state.h"' "render.cpp includes from calc/"
plant arith/wind_chill.h '#include "console/screen.h"' "wind_chill.h includes from console/"
plant console/screen.cpp '#include "terminal/display.h"' "screen.cpp includes from terminal/"
plant arith/units.h '#include "cli/options.h"' "units.h includes from cli/"
plant platform/terminal.cpp '#include "calc/calculator.h"' "terminal.cpp includes from calc/"
plant reading/sentence.cpp '#include "platform/terminal.h"' "sentence.cpp includes from platform/"
plant reading/sentence.cpp '#include "calc/calc_state.h"' "sentence.cpp includes from calc/"
plant batch/rows.cpp '#include "cli/options.h"' "rows.cpp includes from cli/"
plant batch/records.cpp '#include <unistd.h>' "records.cpp includes <unistd.h>"
plant calc/key_loop.cpp '#include <unistd.h>' "key_loop.cpp includes <unistd.h>"
plant terminal/fit.cpp '#  include <sys/ioctl.h>' "fit.cpp includes <sys/ioctl.h>"
plant batch/files.cpp '#include "platform/terminal.h"' "files.cpp includes from platform/"
plant system/system.h '#include "cli/options.h"' "system.h includes from cli/"
plant windows/console_keys.cpp '#include "cli/options.h"' "console_keys.cpp includes from cli/"
plant main.cpp '#include <unistd.h>' "main.cpp includes <unistd.h>"
plant main.cpp '#include <windows.h>' "main.cpp includes <windows.h>"
plant main.cpp '#include "platform/terminal.h"' "main.cpp includes from platform/"
[ "$status" -eq 0 ] && echo "every planted include refused"
exit $status
