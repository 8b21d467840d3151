#!/bin/sh
# po/glacialis.pot: every text the program says that a translation may
# give in another language, extracted from the sources by xgettext (Debian's
# gettext): the English of Said and SaidWith (the third argument), SaidTo
# and Error (the second), a parser's Reject (the first), a batch's BadRowSaid
# (the third) and N_ (table entries); then the page's own words
# (web/tools/page-words.mjs, by Node), those the program does not say
# already. No header: the file changes only when a text does.
#   scripts/make-pot.sh [OUT]     (default po/glacialis.pot)
set -eu
cd "$(dirname "$0")/.."
command -v node >/dev/null 2>&1 || { echo "make-pot.sh: the page's words are found by Node.js, which is not on PATH" >&2; exit 1; }
out=${1:-po/glacialis.pot}
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Said:3 --keyword=SaidTo:2 \
  --keyword=SaidWith:3 --keyword=Reject:1 --keyword=Error:2 --keyword=BadRowSaid:3 \
  --keyword=N_ --omit-header --add-location=file --sort-by-file -o "$out" \
  $(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
node web/tools/page-words.mjs pot "$out" >> "$out"
