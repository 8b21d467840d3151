#include "words/said.h"

namespace glacialis {

std::string Said(Language language, GlyphMode glyphs, std::string_view english) {
  const std::string_view text = Translate(language, english);
  if (glyphs == GlyphMode::kUtf8) return std::string(text);
  std::string cp437;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = DecodeUtf8(text, i);
    i += c.length;
    if (c.valid && c.codePoint < 0x80) {
      cp437.push_back(static_cast<char>(c.codePoint));  // ASCII, line ends too
      continue;
    }
    // A no-break space is a space in a character set that may lack it.
    const int code = c.valid ? Cp437FromUnicode(c.codePoint == 0xA0 ? U' ' : c.codePoint) : -1;
    cp437.push_back(code >= 0 ? static_cast<char>(code) : '?');
  }
  return glyphs == GlyphMode::kCodePage437 ? cp437 : EncodePlainText(cp437, glyphs);
}

std::string SaidWith(Language language, GlyphMode glyphs, std::string_view english,
                     std::initializer_list<std::string_view> args) {
  return Format(Said(language, glyphs, english), args);
}

}  // namespace glacialis
