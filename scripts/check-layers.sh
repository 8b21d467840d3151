#!/bin/sh
# The layers, bottom up: arith <- console <- words <- reading <- calc;
# console <- terminal <- system <- {platform, windows}; {reading, system} <-
# batch <- cli; calc <- web; reading <- lib (the C library); the entry point (src/main.cpp, with its part
# for each system, src/screen_host_*.cpp) above all.
# 1. Every file of a folder includes only its own folder's headers and those
#    of the folders its row of the table below allows; the core and the
#    terminal's code include no POSIX header.
#    The entry point includes no system header at all, and no host: it
#    decides what runs, and its part for each system picks the host.
# 2. Each layer's static library refers only to the layers below it: the
#    core (arith, console, calc), the ANSI terminal's code and the Windows
#    console's pure events to no symbol the POSIX host or the system seam
#    defines and to none of the system calls; the command line to the
#    system only through the seam (no system call of its own) and to no
#    symbol of the POSIX host, and so does the batch filter; the POSIX host
#    and the seam to no symbol the calculator defines. Symbols are compared
#    without the leading underscore that Mach-O adds.
# usage: check-layers.sh SRC [ARITH.a CONSOLE.a TERMINAL.a CALC.a PLATFORM.a
#                             SYSTEM.a CLI.a CONSOLE_EVENTS.a BATCH.a]
set -eu
[ $# -eq 1 ] || [ $# -eq 10 ] || {
  echo "usage: $0 SRC [ARITH.a CONSOLE.a TERMINAL.a CALC.a PLATFORM.a SYSTEM.a CLI.a CONSOLE_EVENTS.a BATCH.a]" >&2
  exit 2
}
src=$1
status=0

# The one table: a folder, then the folders it may include from.
layers="arith:
console:arith
words:console arith
terminal:console arith
reading:words console arith
calc:reading words console arith
system:terminal words console arith
platform:system terminal console arith
windows:system terminal console arith
batch:reading system words console arith
cli:batch reading calc system words console arith
web:calc reading words console arith
lib:reading words console arith"
# Headers of the system that are POSIX's, not the language's.
posix="unistd.h termios.h poll.h fcntl.h signal.h getopt.h pty.h util.h libutil.h dirent.h
sys/ioctl.h sys/select.h sys/stat.h sys/types.h sys/wait.h sys/time.h"
pure="arith console words terminal reading calc batch lib"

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
# The entry point and its parts for each system: the folders they include
# from exist, and no header of the system's (POSIX's or Windows') is among
# their includes; the entry point itself includes no host.
main=$src/main.cpp
[ -f "$main" ] || { echo "$main: no such file" >&2; exit 1; }
for file in "$main" "$src"/screen_host_*.cpp; do
  [ -f "$file" ] || continue
  for inc in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"/]*\)\/.*/\1/p' "$file"); do
    [ -d "$src/$inc" ] || { echo "$file includes from $inc/, which is no layer"; status=1; }
    if [ "$file" = "$main" ]; then
      case " platform windows " in
        *" $inc "*) echo "$main includes from $inc/: the entry point leaves the host to its system's part"; status=1 ;;
      esac
    fi
  done
  for header in $(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$file"); do
    case " $(echo $posix) windows.h io.h " in
      *" $header "*) echo "$file includes <$header>: the entry point leaves the system to the hosts"; status=1 ;;
    esac
  done
done
[ $# -eq 10 ] || exit $status
arith=$2 console=$3 terminal=$4 calc=$5 platform=$6 system=$7 cli=$8 events=$9 batch=${10}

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
system_symbols=$(defined "$system")
calc_symbols=$(defined "$calc")
system_calls=$(printf '%s\n' $forbidden | sort -u)
for lib in "$arith" "$console" "$terminal" "$calc" "$events"; do
  refuses "$lib" "$system_calls" "system calls"
  refuses "$lib" "$platform_symbols" "the POSIX host"
  refuses "$lib" "$system_symbols" "the system seam"
done
for lib in "$cli" "$batch"; do
  refuses "$lib" "$system_calls" "system calls (the command line goes through the system seam)"
  refuses "$lib" "$platform_symbols" "the POSIX host"
done
refuses "$platform" "$calc_symbols" "the calculator"
refuses "$system" "$calc_symbols" "the calculator"

# The check must have something to check: an empty symbol list would pass.
[ -n "$platform_symbols" ] && [ -n "$system_symbols" ] && [ -n "$calc_symbols" ] ||
  { echo "no symbols read" >&2; exit 1; }
exit $status
