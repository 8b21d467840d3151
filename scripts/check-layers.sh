#!/bin/sh
# The core's static libraries (given first) refer to no symbol the terminal
# host's library (given last) defines, and to none of the terminal's system
# calls: the core builds and links without the platform.
# usage: check-layers.sh CORE.a... PLATFORM.a
set -eu
last=""
for lib in "$@"; do last=$lib; done
platform=$(nm --defined-only --format=posix "$last" | awk '$2 ~ /^[TDBR]$/ {print $1}' | sort -u)
forbidden="tcgetattr tcsetattr cfmakeraw poll ppoll select read write isatty ioctl signal sigaction
raise kill pipe pipe2 fcntl open close _exit"
status=0
for lib in "$@"; do
  [ "$lib" = "$last" ] && continue
  undefined=$(nm --undefined-only --format=posix "$lib" | awk '{print $1}' | sort -u)
  for sym in $forbidden; do
    if printf '%s\n' "$undefined" | grep -qx "$sym"; then
      echo "$lib refers to $sym"
      status=1
    fi
  done
  both=$(printf '%s\n%s\n' "$platform" "$undefined" | sort | uniq -d)
  if [ -n "$both" ]; then
    echo "$lib refers to the platform's $(echo "$both" | tr '\n' ' ')"
    status=1
  fi
done
exit $status
