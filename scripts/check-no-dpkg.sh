#!/bin/sh
# `make run` on a machine without dpkg: a clean copy of the commit, built
# with a PATH from which dpkg's tools are left out, and the program run with
# keys from a pipe (the title's key, then Esc): status 0.
set -eu
cd "$(dirname "$0")/.."
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
git archive --format=tar HEAD | tar -x -C "$dir"
mkdir "$dir/bin"
for d in /usr/local/bin /usr/bin /bin; do
  for tool in "$d"/*; do
    name=$(basename "$tool")
    case "$name" in dpkg*) continue ;; esac
    [ -e "$dir/bin/$name" ] || ln -s "$tool" "$dir/bin/$name"
  done
done
printf 'x\033' | (cd "$dir" && PATH=$dir/bin make run >/dev/null)
echo "make run without dpkg: built and ran, status 0"
