// The command line's messages about readings, the words at fault quoted as
// the shell would.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "reading/reading_text.h"
#include "words/words.h"

namespace glacialis {

// A text of the catalogue in `language`, in the locale's character set
// (the catalogue is UTF-8; code page 437 holds every letter of French,
// which EncodePlainText writes as the locale can). English is its id.
std::string Said(Language language, GlyphMode glyphs, std::string_view english);
// The same with its %1 to %9 replaced by `args`, which are in the locale's
// character set already (quoted words, numbers).
std::string SaidWith(Language language, GlyphMode glyphs, std::string_view english,
                     std::initializer_list<std::string_view> args);

// Why the words are no reading, in one line, the word at fault quoted.
std::string WordsErrorText(WordsError e, const std::string_view* words, std::size_t count,
                           std::size_t at, GlyphMode glyphs,
                           Language language = Language::kEnglish);

}  // namespace glacialis
