#include "calc/readout_text.h"

#include "calc/layout.h"
#include "calc/units.h"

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
      if (Text(u) == scale.symbol) return true;
    }
    return false;
  };
  const auto isWindUnit = [](const std::string& u) {
    for (const WindScale& scale : kWindScales) {
      if (Text(u) == scale.label) return true;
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

void AppendReadoutHead(std::string& out, std::string_view temperature,
                       std::string_view temperatureUnit, std::string_view wind,
                       std::string_view windUnit) {
  out.append(temperature).append(" ").append(temperatureUnit).append(", wind ").append(wind);
  out.append(" ").append(windUnit).append(": feels like ");
}

std::string ReadoutSentence(const ReadoutParts& p) {
  std::string s;
  AppendReadoutHead(s, p.temperature, p.temperatureUnit, p.wind, p.windUnit);
  return s.append(p.chill).append(" ").append(p.temperatureUnit);
}

std::string ScreenSentence(const Screen& screen) {
  ReadoutParts parts;
  if (ReadReadout(screen, parts)) return ReadoutSentence(parts);
  // The title screen: its title, version and prompt, in its own words.
  const auto text = [&screen](TitleLine line) {
    const PlacedText& t = kTitleTexts[line];
    return Cells(screen, t.row, t.col, t.text.size());
  };
  if (text(kTitleVersion) != kTitleTexts[kTitleVersion].text) return "";
  return Unspace(text(kTitleName)) + ", " + text(kTitleVersion) + ". " + text(kTitlePrompt) +
         ".\n" + std::string(kKeysSentence);
}

}  // namespace glacialis
