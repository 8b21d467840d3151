#!/bin/sh
# The catalogue: po/glacialis.pot is what the sources say (make generate
# makes it), and every translation is complete (no text untranslated or
# fuzzy, msgfmt's checks passed) and keeps every %N of its English.
#   words_test.sh SOURCE-FOLDER
set -eu
src=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "words: $*" >&2; exit 1; }
# The page's words are found by Node: without it the .pot is not compared
# (status 77, skipped, once the translations are checked).
skipped=""
if command -v node >/dev/null 2>&1; then
  sh "$src/scripts/make-pot.sh" "$dir/now.pot"
  cmp -s "$dir/now.pot" "$src/po/glacialis.pot" || fail "po/glacialis.pot is not current: make generate"
else
  skipped="no node on PATH: po/glacialis.pot not compared with the sources"
fi
# po/LINGUAS names every translation, and each it names is there.
linguas=$(grep -v '^#' "$src/po/LINGUAS" | tr -d ' ' | LC_ALL=C sort)
files=$(cd "$src/po" && ls *.po | sed 's/\.po$//' | LC_ALL=C sort)
[ "$linguas" = "$files" ] || fail "po/LINGUAS names $(echo $linguas) but po/ has $(echo $files)"
for po in "$src"/po/*.po; do
  name=$(basename "$po")
  stats=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1) || fail "$name: $stats"
  case "$stats" in
    *untranslated* | *fuzzy*) fail "$name: $stats" ;;
  esac
  msgcmp "$po" "$src/po/glacialis.pot" 2>"$dir/cmp" || fail "$name: $(cat "$dir/cmp")"
  # Each translation's %1 to %9, as its English's (in any order).
  msgattrib --no-wrap --no-obsolete "$po" | awk -v name="$name" '
    function marks(s,   out, i) { out = ""; for (i = 1; i <= 9; i++) if (index(s, "%" i)) out = out i; return out }
    /^msgid "/ { id = substr($0, 8, length($0) - 8) }
    /^msgstr "/ { str = substr($0, 9, length($0) - 9); if (id != "" && marks(id) != marks(str)) { print name ": " id " -> " str; bad = 1 } }
    END { exit bad }' || fail "a translation loses or adds a %N"
done
if [ -n "$skipped" ]; then
  echo "words: $skipped; $(ls "$src"/po/*.po | wc -l) translation(s) complete, every %N kept"
  exit 77
fi
echo "words: po/glacialis.pot current; $(ls "$src"/po/*.po | wc -l) translation(s) complete, every %N kept"
