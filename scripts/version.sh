#!/bin/sh
# The program's version, as CMakeLists.txt's project() gives it.
sed -n 's/^project.glacialis VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt"
