#include "cli/messages.h"

#include "cli/quote.h"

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
  return EncodePlainText(cp437, glyphs);
}

std::string SaidWith(Language language, GlyphMode glyphs, std::string_view english,
                     std::initializer_list<std::string_view> args) {
  return Format(Said(language, glyphs, english), args);
}

std::string WordsErrorText(WordsError e, const std::string_view* words, std::size_t count,
                           std::size_t at, GlyphMode glyphs, Language language) {
  const auto said = [&](std::string_view pattern, std::string_view word) {
    return Format(pattern, {Quote(word, glyphs)});
  };
  switch (e) {
    case WordsError::kNone: break;
    case WordsError::kNoTemperature: return Said(language, glyphs, "missing TEMPERATURE and WIND");
    case WordsError::kMissingWind:
      return said(Said(language, glyphs, "missing WIND after %1"), words[count - 1]);
    case WordsError::kNotTemperature:
      return said(Said(language, glyphs, "%1 is not a temperature (e.g. 30, -5C, 10.5F)"),
                  words[0]);
    case WordsError::kNotWind:
      return said(
          Said(language, glyphs, "%1 is not a wind speed (e.g. 10, 20kph, 15mph, 5m/s, 12kt)"),
          words[at]);
    case WordsError::kExtra: return said(Said(language, glyphs, "extra argument %1"), words[at]);
  }
  return "";
}

}  // namespace glacialis
