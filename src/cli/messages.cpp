#include "cli/messages.h"

#include "cli/quote.h"

namespace glacialis {

std::string WordsErrorText(WordsError e, const std::string_view* words, std::size_t count,
                           std::size_t at, GlyphMode glyphs) {
  switch (e) {
    case WordsError::kNone: break;
    case WordsError::kNoTemperature: return "missing TEMPERATURE and WIND";
    case WordsError::kMissingWind: return "missing WIND after " + Quote(words[count - 1], glyphs);
    case WordsError::kNotTemperature:
      return Quote(words[0], glyphs) + " is not a temperature (e.g. 30, -5C, 10.5F)";
    case WordsError::kNotWind:
      return Quote(words[at], glyphs) + " is not a wind speed (e.g. 10, 20kph, 15mph, 5m/s, 12kt)";
    case WordsError::kExtra: return "extra argument " + Quote(words[at], glyphs);
  }
  return "";
}

}  // namespace glacialis
