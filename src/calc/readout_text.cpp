#include "calc/readout_text.h"

#include <cstdlib>

#include "calc/layout.h"
#include "reading/unit_words.h"

namespace glacialis {

namespace {

std::string Cells(const Screen& screen, int row, int col, std::size_t len) {
  std::string s;
  for (std::size_t c = 0; c < len; ++c) {
    s.push_back(static_cast<char>(screen.cells[row - 1][col - 1 + static_cast<int>(c)].code));
  }
  return s;
}

std::string Trim(const std::string& s, const char* drop = " ") {
  const std::size_t first = s.find_first_not_of(drop);
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(drop) - first + 1);
}

// Letter-spaced words back to words: "G L A C I A L I S  C O M" is
// "GLACIALIS COM".
std::string Unspace(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != ' ') {
      out.push_back(s[i]);
    } else if (i + 1 < s.size() && s[i + 1] == ' ' && !out.empty() && out.back() != ' ') {
      out.push_back(' ');
    }
  }
  return out;
}

std::string Field(const Screen& screen, ReadoutLine line) {
  const ReadoutPlace& p = kReadout[line];
  return Trim(Cells(screen, p.row, p.fieldCol, p.pattern.size()));
}

std::string Label(const Screen& screen, ReadoutLine line) {
  const ReadoutPlace& p = kReadout[line];
  return Trim(Cells(screen, p.row, p.labelCol, 4), " .,");
}

}  // namespace

bool ReadReadout(const Screen& screen, ReadoutParts& parts) {
  const std::string tempUnit = Label(screen, kTemperatureLine);
  const std::string windUnit = Label(screen, kWindLine);
  const auto isTempUnit = [](const std::string& u) {
    for (const TempScale& scale : kTempScales) {
      if (Text(u) == TempSymbol(scale.unit)) return true;
    }
    return false;
  };
  const auto isWindUnit = [](const std::string& u) {
    for (const WindScale& scale : kWindScales) {
      if (Text(u) == LabelOf(scale.unit)) return true;
    }
    return false;
  };
  if (!isTempUnit(tempUnit) || !isWindUnit(windUnit)) return false;
  parts.temperature = Field(screen, kTemperatureLine);
  parts.temperatureUnit = tempUnit;
  parts.wind = Field(screen, kWindLine);
  parts.windUnit = windUnit;
  parts.chill = Field(screen, kChillLine);
  return !parts.temperature.empty() && !parts.wind.empty() && !parts.chill.empty();
}

std::string ScreenSentence(const Screen& screen, const AnswerTexts& texts) {
  ReadoutParts parts;
  if (ReadReadout(screen, parts)) {
    AnswerInput in{parts.temperature, TempUnit::kFahrenheit, parts.wind, SpeedUnit::kMph};
    for (const TempScale& scale : kTempScales) {
      if (Text(parts.temperatureUnit) == TempSymbol(scale.unit)) in.tempUnit = scale.unit;
    }
    for (const WindScale& scale : kWindScales) {
      if (Text(parts.windUnit) == LabelOf(scale.unit)) in.windUnit = SpeedUnitOf(scale.unit);
    }
    ChillAnswer chill;
    chill.chill = static_cast<int>(std::strtol(parts.chill.c_str(), nullptr, 10));
    std::string sentence;
    AppendAnswerSentence(sentence, texts, in, chill);
    sentence.pop_back();  // its line's end is the host's
    return sentence;
  }
  // The title screen: its title, version and prompt, in its own words.
  const auto text = [&screen](TitleLine line) {
    const PlacedText& t = kTitleTexts[line];
    return Cells(screen, t.row, t.col, t.text.size());
  };
  if (text(kTitleVersion) != kTitleTexts[kTitleVersion].text) return "";
  return EncodePlainText(Unspace(text(kTitleName)) + ", " + text(kTitleVersion) + ". " +
                             text(kTitlePrompt) + ".\n" + std::string(kKeysSentence),
                         texts.style.glyphs);
}

std::string ScreenSentence(const Screen& screen) {
  static const AnswerTexts kEnglish =
      PrepareAnswerTexts(AnswerStyle{.glyphs = GlyphMode::kCodePage437}, ChillIndex::kSiplePassel);
  return ScreenSentence(screen, kEnglish);
}

}  // namespace glacialis
