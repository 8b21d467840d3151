#!/bin/sh
# The document check passes on the tree as it is, and refuses a copy of the
# documents with a stale name planted (a function, a constant, a file),
# naming it.
#   doc_names_test.sh CHECK ROOT
set -u
check=$1 root=$2
sh "$check" "$root" >/dev/null || { sh "$check" "$root"; echo "the tree as it is fails the check"; exit 1; }
status=0
plant() {  # $1 the document, $2 the text planted, $3 what the message names
  d=$(mktemp -d)
  # The tree linked, the documents copied.
  for f in "$root"/* "$root"/.[!.]*; do
    case "${f##*/}" in
      build | docs | README.md | CONTRIBUTING.md) ;;
      *) [ -e "$f" ] && ln -s "$f" "$d/${f##*/}" ;;
    esac
  done
  cp -R "$root/docs" "$root/README.md" "$root/CONTRIBUTING.md" "$d/"
  printf '\n%s\n' "$2" >>"$d/$1"
  out=$(sh "$check" "$d" 2>&1)
  rc=$?
  rm -rf "$d"
  if [ "$rc" -eq 0 ] || ! echo "$out" | grep -q "$3"; then
    echo "planted '$2' in $1: check gave $rc: $out"
    status=1
  fi
}
plant CONTRIBUTING.md 'add a row to `kPcCodes`' 'kPcCodes'
plant docs/CODE-MAP.md '| `src/platform/environment.{h,cpp}` | gone |' 'src/platform/environment'
plant README.md 'see `BaseKeyTable`' 'BaseKeyTable'
[ "$status" -eq 0 ] && echo "every planted stale name refused"
exit $status
