#!/bin/sh
# The layers, bottom up: arith <- console <- {terminal, calc}; terminal <-
# {platform, windows}; calc <- {cli, web}; the entry point (src/main.cpp)
# above all.
# 1. Every file of a folder includes only its own folder's headers and those
#    of the folders its row of the table below allows; the core and the
#    terminal's code include no POSIX header.
# 2. Each layer's static library refers only to the layers below it: the
#    core (arith, console, calc) and the ANSI terminal's code to no symbol
#    the POSIX host defines and to none of the terminal's system calls; the
#    POSIX host to no symbol the calculator defines. Symbols are compared
#    without the leading underscore that Mach-O adds.
# usage: check-layers.sh SRC [ARITH.a CONSOLE.a TERMINAL.a CALC.a PLATFORM.a]
set -eu
[ $# -eq 1 ] || [ $# -eq 6 ] || {
  echo "usage: $0 SRC [ARITH.a CONSOLE.a TERMINAL.a CALC.a PLATFORM.a]" >&2
  exit 2
}
src=$1
status=0

# The one table: a folder, then the folders it may include from.
layers="arith:
console:arith
terminal:console arith
calc:console arith
system:terminal console arith
platform:system terminal console arith
windows:system terminal console arith
cli:system calc console arith
web:calc console arith"
# Headers of the system that are POSIX's, not the language's.
posix="unistd.h termios.h poll.h fcntl.h signal.h getopt.h pty.h util.h libutil.h dirent.h
sys/ioctl.h sys/select.h sys/stat.h sys/types.h sys/wait.h sys/time.h"
pure="arith console terminal calc"

folders=0
for row in $(echo "$layers" | tr ' ' ','); do
  folder=${row%%:*}
  allowed=" $folder $(echo "${row#*:}" | tr ',' ' ') "
  [ -d "$src/$folder" ] || { echo "$src/$folder: no such folder" >&2; exit 1; }
  folders=$((folders + 1))
  for file in "$src/$folder"/*.h "$src/$folder"/*.cpp; do
    [ -e "$file" ] || continue
    for inc in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\/.*/\1/p' "$file"); do
      case "$allowed" in
        *" $inc "*) ;;
        *) echo "$file includes from $inc/, which the $folder layer may not"; status=1 ;;
      esac
    done
    case " $pure " in
      *" $folder "*)
        for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file"); do
          case " $(echo $posix) " in
            *" $header "*) echo "$file includes <$header>, a POSIX header in pure code"; status=1 ;;
          esac
        done ;;
    esac
  done
done
[ "$folders" -gt 0 ] || { echo "no folders read" >&2; exit 1; }
[ $# -eq 6 ] || exit $status
arith=$2 console=$3 terminal=$4 calc=$5 platform=$6

# One symbol a line; Mach-O's leading '_' taken off.
defined() {
  nm --defined-only --format=posix "$1" | awk '$2 ~ /^[TDBRSV]$/ {print $1}' | sed 's/^_//' | sort -u
}
undefined() {
  nm --undefined-only --format=posix "$1" | awk '{print $1}' | sed 's/^_//' | sort -u
}

forbidden="tcgetattr tcsetattr cfmakeraw poll ppoll select pselect read write isatty ioctl signal
sigaction raise kill pipe pipe2 fcntl open close _exit getenv"

# $1 the library, $2 what it must not refer to (a list), $3 what that is.
refuses() {
  both=$(printf '%s\n%s\n' "$2" "$(undefined "$1")" | sort | uniq -d)
  if [ -n "$both" ]; then
    echo "$1 refers to $3: $(echo "$both" | tr '\n' ' ')"
    status=1
  fi
}

platform_symbols=$(defined "$platform")
calc_symbols=$(defined "$calc")
system_calls=$(printf '%s\n' $forbidden | sort -u)
for lib in "$arith" "$console" "$terminal" "$calc"; do
  refuses "$lib" "$system_calls" "system calls"
  refuses "$lib" "$platform_symbols" "the POSIX host"
done
refuses "$platform" "$calc_symbols" "the calculator"

# The check must have something to check: an empty symbol list would pass.
[ -n "$platform_symbols" ] && [ -n "$calc_symbols" ] || { echo "no symbols read" >&2; exit 1; }
exit $status
