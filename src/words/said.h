// The program's words said to a reader: a text of the catalogue in the
// reader's language and the locale's character set, with its %1 to %9
// filled in. The one family every message, sentence and help is said by.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "words/words.h"

namespace glacialis {

// The program's name, as its messages begin.
inline constexpr const char* kProgramName = "glacialis";

// A text of the catalogue in `language`, in the locale's character set
// (the catalogue is UTF-8; code page 437 holds every letter of French,
// which EncodePlainText writes as the locale can). English is its id.
std::string Said(Language language, GlyphMode glyphs, std::string_view english);
// The same with its %1 to %9 replaced by `args`, which are in the locale's
// character set already (quoted words, numbers).
std::string SaidWith(Language language, GlyphMode glyphs, std::string_view english,
                     std::initializer_list<std::string_view> args);
// The same for a reader's style: any record with the reader's `language`
// and `glyphs`.
template <typename Style>
std::string SaidTo(const Style& style, std::string_view english) {
  return Said(style.language, style.glyphs, english);
}

}  // namespace glacialis
