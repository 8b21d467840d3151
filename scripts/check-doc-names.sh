#!/bin/sh
# The documents name only what exists: every code name they cite in
# backticks is in the tree. A code name is a file's path under one of the
# tree's folders (globs and {a,b} lists as the documents write them), an
# upper camel case name of two words or more (`ShowReadout`), or a
# constant's k-name (`kPcKeyCodes`), looked for in the source files (not in
# shell scripts, where this check's own tests plant names). The changelog
# is history and may name what is gone.
#   check-doc-names.sh [ROOT]
set -eu
root=${1:-$(dirname "$0")/..}
cd "$root"
status=0
docs=$(ls README.md CONTRIBUTING.md docs/*.md 2>/dev/null)
[ -n "$docs" ] || { echo "no documents read" >&2; exit 1; }
code="src tests bench fuzz tools web scripts cmake completions packaging"
names=0
for doc in $docs; do
  # Each backticked span on a line of its own.
  for span in $(grep -o '`[^` ]*`' "$doc" | tr -d '`' | sort -u); do
    case "$span" in
      src/* | tests/* | docs/* | scripts/* | web/* | bench/* | fuzz/* | tools/* | cmake/* | \
      completions/* | packaging/* | .ci/*)
        names=$((names + 1))
        # A trailing slash is a folder; each of a {a,b} list's files must be
        # there; a glob must match one at least.
        path=${span%/}
        case "$path" in
          *"{"*"}"*)
            head=${path%%"{"*} rest=${path#*"{"}
            list=${rest%%"}"*} tail=${rest#*"}"}
            paths=$(echo "$list" | tr ',' '\n' | sed "s|^|$head|; s|\$|$tail|") ;;
          *) paths=$path ;;
        esac
        for p in $paths; do
          found=no
          for f in $p; do [ -e "$f" ] && found=yes && break; done
          [ "$found" = yes ] || { echo "$doc: \`$span\` names no file ($p)"; status=1; }
        done ;;
      *)
        name=${span%%(*}  # ShowReadout() is ShowReadout
        name=${name#glacialis::}
        if echo "$name" | grep -Eq '^([A-Z][a-z0-9]+){2,}$|^([A-Z][a-z0-9]+)+[A-Z]{2,}[a-z0-9]*([A-Z][a-z0-9]+)*$|^k[A-Z][A-Za-z0-9]+$'; then
          names=$((names + 1))
          # shellcheck disable=SC2086
          grep -rqw --exclude='*.sh' --exclude='*.md' -- "$name" $code 2>/dev/null || { echo "$doc: \`$span\` is in no source file"; status=1; }
        fi ;;
    esac
  done
done
[ "$names" -gt 0 ] || { echo "no code names read" >&2; exit 1; }
[ "$status" -eq 0 ] && echo "doc names: $names names in $(echo "$docs" | wc -w) documents, all in the tree"
exit $status
