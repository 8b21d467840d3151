// The command line's messages about readings, the words at fault quoted as
// the shell would.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/cp437.h"
#include "reading/reading_text.h"

namespace glacialis {

// Why the words are no reading, in one line, the word at fault quoted.
std::string WordsErrorText(WordsError e, const std::string_view* words, std::size_t count,
                           std::size_t at, GlyphMode glyphs);

}  // namespace glacialis
