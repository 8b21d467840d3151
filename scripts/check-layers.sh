#!/bin/sh
# Each layer's static library refers only to the layers below it:
# - the core (arith, console, calc) and the ANSI terminal's code refer to no
#   symbol the POSIX host defines and to none of the terminal's system calls;
# - the POSIX host refers to no symbol the calculator defines.
# Symbols are compared without the leading underscore that Mach-O adds.
# usage: check-layers.sh ARITH.a CONSOLE.a TERMINAL.a CALC.a PLATFORM.a
set -eu
[ $# -eq 5 ] || { echo "usage: $0 ARITH.a CONSOLE.a TERMINAL.a CALC.a PLATFORM.a" >&2; exit 2; }
arith=$1 console=$2 terminal=$3 calc=$4 platform=$5

# One symbol a line; Mach-O's leading '_' taken off.
defined() {
  nm --defined-only --format=posix "$1" | awk '$2 ~ /^[TDBRSV]$/ {print $1}' | sed 's/^_//' | sort -u
}
undefined() {
  nm --undefined-only --format=posix "$1" | awk '{print $1}' | sed 's/^_//' | sort -u
}

forbidden="tcgetattr tcsetattr cfmakeraw poll ppoll select pselect read write isatty ioctl signal
sigaction raise kill pipe pipe2 fcntl open close _exit getenv"
status=0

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
