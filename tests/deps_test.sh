#!/bin/sh
# scripts/deps.sh on a machine without dpkg: a PATH of only the tools named
# here (links to the real ones), and stand-ins for package managers.
set -eu
deps=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
bin=$dir/bin
mkdir -p "$bin"
for tool in sh env id cat echo sed; do ln -s "$(command -v $tool)" "$bin/$tool"; done
fail() { echo "FAIL: $*" >&2; exit 1; }

# g++, cmake and make present: nothing to do.
for tool in g++ cmake make; do ln -s "$(command -v $tool)" "$bin/$tool"; done
PATH=$bin "$deps" run || fail "run with g++, cmake and make present"

# cmake missing, dnf the package manager: named, with dnf's command.
rm "$bin/cmake"
printf '#!/bin/sh\nexit 0\n' >"$bin/dnf"
chmod +x "$bin/dnf"
out=$(PATH=$bin "$deps" run 2>&1) && fail "run without cmake succeeded"
echo "$out" | grep -qx 'Missing: cmake' || fail "not named: $out"
echo "$out" | grep -qx 'Install them with:  dnf install cmake' || fail "no dnf command: $out"

# The test target on pacman: the libraries by Arch's names.
rm "$bin/dnf"
ln -s "$bin/sh" "$bin/pacman"
out=$(PATH=$bin "$deps" test 2>&1) && fail "test without its libraries succeeded"
echo "$out" | grep -q 'pacman -S --needed cmake pkgconf gtest libvterm' || fail "pacman: $out"

# No manager it knows: just what is missing.
rm "$bin/pacman"
out=$(PATH=$bin "$deps" run 2>&1) && fail "no manager: succeeded"
echo "$out" | grep -qx 'Missing: cmake' || fail "no manager: $out"
echo "$out" | grep -q 'Install them with:  ' && fail "no manager, yet a command: $out"
echo "deps.sh without dpkg: found the tools, named what is missing, gave dnf's and pacman's commands"
