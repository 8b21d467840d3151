#!/bin/sh
# po/glacialis.pot: every text the program says that a translation may
# give in another language, extracted from the sources by xgettext (Debian's
# gettext): the arguments of Said (the third), SaidTo (the second) and N_
# (table entries). No header: the file changes only when a text does.
#   scripts/make-pot.sh [OUT]     (default po/glacialis.pot)
set -eu
cd "$(dirname "$0")/.."
out=${1:-po/glacialis.pot}
xgettext --from-code=UTF-8 --language=C++ --keyword= --keyword=Said:3 --keyword=SaidTo:2 \
  --keyword=N_ --omit-header --add-location=file --sort-by-file -o "$out" \
  $(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
