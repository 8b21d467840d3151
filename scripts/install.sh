#!/bin/sh
# make install and make uninstall.
#   install.sh install BUILD DESTDIR   -- the build's files under its prefix
#   install.sh uninstall BUILD DESTDIR -- every file the last install wrote,
#                                         and the folders it made, once empty
# The build is configured with the prefix (CMAKE_INSTALL_PREFIX), so that
# --version and the manual name the folders the files are put in. The
# install remembers, beside CMake's install_manifest.txt, the folders that
# were not there before it (install_folders.txt, deepest first).
set -eu
[ $# -eq 3 ] || { echo "usage: $0 install|uninstall BUILD DESTDIR" >&2; exit 2; }
action=$1 build=$2 destdir=$3
manifest=$build/install_manifest.txt
folders=$build/install_folders.txt
prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
case "$action" in
  install)
    # The folders each file goes into, and those above them up to the
    # first that is there already.
    : >"$folders.new"
    while read -r file || [ -n "$file" ]; do
      dir=$(dirname "$destdir$prefix/$file")
      while [ ! -d "$dir" ] && [ "$dir" != / ] && [ "$dir" != . ]; do
        echo "$dir" >>"$folders.new"
        dir=$(dirname "$dir")
      done
    done <<EOF
$(cat "$build/installed-files.txt" "$build/library-files.txt" 2>/dev/null)
EOF
    DESTDIR="$destdir" cmake --install "$build"
    # Deepest first, each once; folders made by an earlier install too.
    { [ -f "$folders" ] && cat "$folders"; cat "$folders.new"; } |
      awk '{ print length($0) "\t" $0 }' | sort -rn | cut -f2 | awk '!seen[$0]++' >"$folders.sorted"
    mv "$folders.sorted" "$folders"
    rm -f "$folders.new"
    echo "installed $(grep -c '' "$manifest") files under $destdir$prefix"
    case "$prefix" in
      /usr) ;;
      *) echo "fish finds the completion there only where XDG_DATA_DIRS names $prefix/share (e.g. set -gx XDG_DATA_DIRS $prefix/share:/usr/share)" ;;
    esac ;;
  uninstall)
    [ -f "$manifest" ] || { echo "make uninstall: nothing installed from $build (no install_manifest.txt)" >&2; exit 1; }
    n=0
    while read -r f || [ -n "$f" ]; do
      rm -f "$destdir$f"
      n=$((n + 1))
    done <"$manifest"
    if [ -f "$folders" ]; then
      while read -r d || [ -n "$d" ]; do rmdir "$d" 2>/dev/null || true; done <"$folders"
      rm -f "$folders"
    fi
    rm -f "$manifest"
    echo "uninstalled $n files from $destdir$prefix" ;;
  *) echo "usage: $0 install|uninstall BUILD DESTDIR" >&2; exit 2 ;;
esac
