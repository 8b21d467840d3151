#include "cli/chart.h"

#include <string>

#include "console/colors.h"
#include "reading/reading_text.h"
#include "reading/risk_words.h"
#include "reading/unit_words.h"
#include "words/said.h"

namespace glacialis {

namespace {

// Columns a text takes on a terminal once encoded: a UTF-8 character is one
// column, as is every byte of the other character sets.
std::size_t Columns(const std::string& encoded, GlyphMode mode) {
  if (mode != GlyphMode::kUtf8) return encoded.size();
  std::size_t n = 0;
  for (char c : encoded) n += (static_cast<unsigned char>(c) & 0xC0U) != 0x80U ? 1 : 0;
  return n;
}

// Right-aligned in five columns.
std::string Field(const std::string& encoded, GlyphMode mode) {
  const std::size_t width = Columns(encoded, mode);
  return std::string(width < 5 ? 5 - width : 0, ' ') + encoded;
}

// The chart's winds, every step from calm, by SpeedUnit (ORDER).
constexpr int kChartSteps[] = {5, 10, 2, 5};
static_assert(std::size(kChartSteps) == std::size(kSpeedScales), "a step for every unit");

// The chart's winds, in the chart's unit: every step from calm up to the
// last step within the unit's range.
int ChartWindiest(SpeedUnit unit) {
  const int max = MaxHundredths(unit) / 100;
  return max - max % ChartStep(unit);
}

// Each band's look in the chart: its mark, and its colours on a terminal
// (CGA), by Risk (ORDER).
struct BandLook {
  char mark;
  int fg;
  int bg;
};
// clang-format off
constexpr BandLook kBandLooks[] = {
  {' ', kLightGrey, kBlack},
  {'L', kWhite,     kBlue},
  {'M', kBlack,     kCyan},
  {'H', kBlack,     kBrown},
  {'V', kYellow,    kRed},
  {'S', kWhite,     kMagenta},
  {'X', kYellow,    kMagenta},
};
// clang-format on
static_assert(std::size(kBandLooks) == std::size(kRiskBands), "a look for every band");
constexpr const BandLook& LookOf(Risk risk) { return kBandLooks[static_cast<int>(risk)]; }

// The legend in the reader's language, in the locale's character set.
std::string ChartLegend(const Options& o, const AnswerStyle& style) {
  if (o.index != ChillIndex::k2001) {
    return Format(SaidTo(style, "* at or below freezing (32 %1, 0 %2)\n"),
                  {EncodePlainText(TempSymbol(TempUnit::kFahrenheit), style.glyphs),
                   EncodePlainText(TempSymbol(TempUnit::kCelsius), style.glyphs)});
  }
  const std::string celsius = EncodePlainText(TempSymbol(TempUnit::kCelsius), style.glyphs);
  std::string legend =
      Format(SaidTo(style,
                    "Frostbite risk of exposed skin (Environment Canada's bands of the index in\n"
                    "%1; none above 0 %1 or in calm):\n"),
             {celsius});
  for (const RiskBand& band : kRiskBands) {
    if (band.risk == Risk::kNone) continue;
    const RiskWords& words = WordsOf(band.risk);
    legend.push_back(LookOf(band.risk).mark);
    legend.append(" ").append(SaidTo(style, words.name));
    if (!words.meaning.empty()) {
      legend.append(SaidTo(style, ": ")).append(SaidTo(style, words.meaning));
    } else if (band.risk == Risk::kLow) {
      legend.append(SaidTo(style, ": no frostbite"));
    }
    if (band.risk == Risk::kVeryHigh) {
      legend.append(SaidTo(style, ", sooner in winds over 50 km/h"));
    }
    legend.push_back('\n');
  }
  return legend;
}

}  // namespace

int ChartStep(SpeedUnit unit) { return kChartSteps[static_cast<int>(unit)]; }

std::string ChartText(const Options& o, const AnswerStyle& style) {
  const TempUnit tu = o.tempUnit;
  const SpeedUnit su = o.speed;
  const GlyphMode mode = style.glyphs;
  const AnswerTexts texts = PrepareAnswerTexts(style, o.index);
  // Every fifth degree from the warmest down; winds every step up to the
  // last step within the unit's limit.
  const int hottest = static_cast<int>(ScaleOf(tu).max);
  const int windStep = ChartStep(su);
  const int windiest = ChartWindiest(su);
  const std::string degrees = EncodePlainText(TempSymbol(tu), mode);
  const std::string speed = SaidTo(style, WordsOf(su).symbol);
  std::string out =
      o.index == ChillIndex::k2001
          ? Format(SaidTo(style,
                          "Wind chill in %1, wind speed in %2 (2001 index, NWS and Environment "
                          "Canada)\n"),
                   {degrees, speed})
          : Format(SaidTo(style, "Wind chill in %1, wind speed in %2 (Siple-Passel index)\n"),
                   {degrees, speed});
  // Every row alike, in every character set: the row's label in five
  // columns, then six for each wind, five for the number and one for the
  // mark (or a blank).
  out += Field(texts.tempSymbol[static_cast<std::size_t>(tu)], mode) +
         Field(SaidTo(style, "calm"), mode) + " ";
  for (int v = windStep; v <= windiest; v += windStep) {
    out += Field(std::to_string(v), mode) + " ";
  }
  out += "\n";
  for (int t = hottest; t >= static_cast<int>(kTempMin); t -= 5) {
    out += Field(std::to_string(t), mode);
    for (int v = 0; v <= windiest; v += windStep) {
      const Reading r{static_cast<float>(t), tu, ScreenSpeed(static_cast<float>(v), su),
                      ScaleOf(su).screen};
      const ChillAnswer chill = AnswerOf(r, o.index);
      const std::string cell = Field(std::to_string(chill.chill), mode);
      if (o.index == ChillIndex::k2001) {
        const BandLook& look = LookOf(chill.risk.risk);
        const bool colored = style.color && chill.risk.risk != Risk::kNone;
        out +=
            colored ? Sgr(look.fg, look.bg) + cell + look.mark + texts.colorOff : cell + look.mark;
      } else {
        const std::string marked = cell + (chill.freezing ? "*" : " ");
        out += chill.freezing && style.color ? texts.freezingOn + marked + texts.colorOff : marked;
      }
    }
    out += "\n";
  }
  out += ChartLegend(o, style);
  return out;
}

}  // namespace glacialis
