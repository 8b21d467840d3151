#include "cli/answers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "arith/wind_chill.h"
#include "calc/readout_text.h"

namespace glacialis {

namespace {

constexpr const char* kVersion = GLACIALIS_VERSION;

std::string Usage(bool windows) {
  std::string u;
  u += "Usage: glacialis [OPTION]...\n";
  u += "  or:  glacialis [OPTION]... TEMPERATURE WIND\n";
  u += "  or:  glacialis --batch [OPTION]... [FILE]...\n";
  u += "A wind chill calculator. With no argument, the full-screen calculator (an\n";
  u += windows ? "80x24 or larger console window); with a temperature and a wind speed, the\n"
                 "wind chill;"
               : "80x24 or larger terminal); with a temperature and a wind speed, the wind chill;";
  u += windows ? " " : "\n";
  u += "with --batch, the wind chill of every reading in the files.\n\n";
  u += "  TEMPERATURE  -40 to 50 F or -40 to 10 C, with a unit F or C (F, or C with\n";
  u += "               --celsius, when none is given); decimals allowed: -5C, 10.5F\n";
  u += "  WIND         0 (calm) to 40 mph, 64 km/h, 17.77 m/s or 34.55 knots, with a\n";
  u += "               unit mph, kph (km/h), m/s (mps) or kt (kn, knots): 20kph, 5m/s\n";
  u += "               (mph, or the unit of --kph, --mps or --knots, when none is given)\n\n";
  u += "Options:\n";
  u += "      --json          the answer as one JSON object (JSON Lines with --batch)\n";
  u += "      --chart         the wind chill chart, temperatures against wind speeds\n";
  u += "      --batch         read readings, one a line (TEMPERATURE WIND) or as CSV\n";
  u += "                      with a header, from the FILEs or standard input (-)\n";
  u += "      --csv           with --batch: the answers as CSV\n";
  u += "      --celsius       degrees Celsius for bare temperatures and the chart; with\n";
  u += "                      no numbers, the screen starts in degrees Celsius\n";
  u += "      --kph           kilometres per hour for bare speeds and the chart; with\n";
  u += "                      no numbers, the screen starts in kilometres per hour\n";
  u += "      --mps, --knots  metres per second or knots, likewise (the screen: km/h)\n";
  u += "      --index=INDEX   siple-passel (the default, the screen's own; also 1945) or\n";
  u += "                      2001, the index of the US National Weather Service and\n";
  u += "                      Environment Canada since 2001, as in today's forecasts,\n";
  u += "                      with Environment Canada's frostbite risk\n";
  u += "      --plain         the calculator as lines of text, for screen readers,\n";
  u += "                      braille displays and dumb terminals\n";
  u += "      --color[=WHEN]  colour: auto (the default), always or never (--colour too)\n";
  u += windows ? "  -h, --help, /?      this help, then exit\n"
               : "  -h, --help          this help, then exit\n";
  u += "  -V, --version       the version, then exit\n";
  u += "Options may be abbreviated (--jso), and given before or after the numbers.\n\n";
  u += "Keys: Up/Down the temperature, Right/Left the wind speed, T degrees F or C,\n";
  u += "W miles or kilometres per hour, Esc ends; any other key rings the bell.\n\n";
  u += "Environment:\n";
  if (windows) {
    u += "  NO_COLOR            set and not empty: no colour in the answers\n";
    u += "  CLICOLOR_FORCE      set, not empty, not 0: colour answers even into a pipe\n\n";
    u += "Exit status: 0 done; 1 the console or a write failed, or (--batch) a line\n";
  } else {
    u += "  TERM                dumb: --plain is the default; a terminfo entry of fewer\n";
    u += "                      than 8 colours (vt100): the screen in monochrome\n";
    u += "  TERMINFO, TERMINFO_DIRS  where terminfo entries are looked for (and\n";
    u += "                      ~/.terminfo), before the system's folders\n";
    u += "  ESCDELAY            milliseconds a lone Esc waits for the rest of a key\n";
    u += "  NO_COLOR            set and not empty: no colour (the screen in monochrome)\n";
    u += "  CLICOLOR_FORCE      set, not empty, not 0: colour answers even into a pipe\n";
    u += "  COLORTERM           truecolor or 24bit: the screen in the exact CGA palette\n";
    u += "  LANG, LC_ALL, LC_CTYPE  the character set: UTF-8, ISO 8859-1 or ASCII\n\n";
    u += "Exit status: 0 done; 1 the terminal or a write failed, or (--batch) a line\n";
  }
  u += "or file was bad; 2 a usage error; 255 the input ended at the title screen.\n";
  return u;
}

std::string VersionText(const AnswerStyle& style) {
  const std::string license =
      style.licenseFile.empty() ? GLACIALIS_LICENSE_FILE : style.licenseFile;
  return std::string(kProgramName) + " " + kVersion +
         "\nCopyright (c) 2026 the Glacialis developers.\n"
         "MIT License: the full text is in " +
         license +
         ".\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The shortest decimal that reads back as `value`, without an exponent:
// a reading given as numbers rather than as text.
std::string DecimalText(float value) {
  char buf[64] = "0";
  for (int decimals = 0; decimals <= 45; ++decimals) {
    (void)std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

char* WriteInt(char* p, int value) {
  char digits[12];
  unsigned magnitude = value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  std::size_t n = 0;
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *p++ = '-';
  while (n > 0) *p++ = digits[--n];
  return p;
}

void AppendInt(std::string& out, int value) {
  char digits[12];
  out.append(digits, static_cast<std::size_t>(WriteInt(digits, value) - digits));
}

Piece MakePiece(std::string_view text) {
  Piece piece;
  piece.size = text.size() < sizeof piece.text ? text.size() : sizeof piece.text;
  text.copy(piece.text.data(), piece.size);
  return piece;
}

// A piece copied whole (its room is fixed, so the copy is one move), the
// end moved on by its length. The room after `p` covers it.
char* Put(char* p, const Piece& piece) {
  std::memcpy(p, piece.text.data(), piece.text.size());
  return p + piece.size;
}

// A short text (a number as typed, most often): from 4 to 8 bytes in two
// overlapping moves of four, shorter ones byte by byte, longer ones whole.
char* Put(char* p, std::string_view text) {
  const std::size_t n = text.size();
  if (n >= 4 && n <= 8) {
    std::memcpy(p, text.data(), 4);
    std::memcpy(p + n - 4, text.data() + n - 4, 4);
  } else if (n > 8) {
    std::memcpy(p, text.data(), n);
  } else {
    for (char c : text) *p++ = c;
    return p;
  }
  return p + n;
}

std::string Sgr(int fg, int bg) {
  return "\x1b[" + std::to_string(SgrColor(fg, true)) + ";" + std::to_string(SgrColor(bg, false)) +
         "m";
}

// The risk's clause after the answer: "; high risk, skin can freeze in 10
// to 30 minutes".
void AppendRisk(std::string& out, const RiskAnswer& r) {
  const RiskBand& band = BandOf(r.risk);
  out.append("; ").append(band.name).append(" risk");
  if (!band.meaning.empty()) out.append(", ").append(band.meaning);
  if (r.sooner) out.append(", sooner in a wind over 50 km/h");
}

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

// The chart's winds, in the chart's unit: every chartStep from calm up to
// the last step within the unit's range.
int ChartWindiest(SpeedUnit unit) {
  const SpeedScale& s = ScaleOf(unit);
  const int max = static_cast<int>(ScaleOf(s.screen).max) * s.perScreen / s.toScreen;
  return max - max % s.chartStep;
}

std::string ChartLegend(const Options& o) {
  if (o.index != ChillIndex::k2001) {
    return std::string(WithDegrees("* at or below freezing (32 `F, 0 `C)\n").view());
  }
  std::string legend =
      "Frostbite risk of exposed skin (Environment Canada's bands of the index in\n";
  legend += WithDegrees("`C; none above 0 `C or in calm):\n").view();
  for (const RiskBand& band : kRiskBands) {
    if (band.risk == Risk::kNone) continue;
    legend.push_back(band.mark);
    legend.append(" ").append(band.name);
    legend.append(band.meaning.empty()
                      ? std::string_view(band.risk == Risk::kLow ? ": no frostbite" : "")
                      : std::string_view(": "));
    legend.append(band.meaning);
    if (band.risk == Risk::kVeryHigh) legend.append(", sooner in winds over 50 km/h");
    legend.push_back('\n');
  }
  return legend;
}

Answer ChartText(const Options& o, const AnswerStyle& style) {
  Answer a;
  const TempUnit tu = o.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  const SpeedUnit su = o.speed;
  const GlyphMode mode = style.glyphs;
  const AnswerTexts texts = PrepareAnswerTexts(style, o.index);
  // Every fifth degree from the warmest down; winds every step up to the
  // last step within the unit's limit.
  const int hottest = static_cast<int>(ScaleOf(tu).max);
  const int windStep = ScaleOf(su).chartStep;
  const int windiest = ChartWindiest(su);
  const std::string title =
      "Wind chill in " + std::string(ScaleOf(tu).symbol) + ", wind speed in " +
      std::string(ScaleOf(su).symbol) +
      (o.index == ChillIndex::k2001 ? " (2001 index, NWS and Environment Canada)\n"
                                    : " (Siple-Passel index)\n");
  std::string out = EncodePlainText(title, mode);
  // Every row alike, in every character set: the row's label in five
  // columns, then six for each wind, five for the number and one for the
  // mark (or a blank).
  out += Field(texts.tempSymbol[static_cast<std::size_t>(tu)], mode) + Field("calm", mode) + " ";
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
        const RiskBand& band = BandOf(chill.risk.risk);
        const bool colored = style.color && chill.risk.risk != Risk::kNone;
        out +=
            colored ? Sgr(band.fg, band.bg) + cell + band.mark + texts.colorOff : cell + band.mark;
      } else {
        const std::string marked = cell + (chill.freezing ? "*" : " ");
        out += chill.freezing && style.color ? texts.freezingOn + marked + texts.colorOff : marked;
      }
    }
    out += "\n";
  }
  out += EncodePlainText(ChartLegend(o), mode);
  a.out = out;
  return a;
}

Answer OneShot(const Options& o, const AnswerStyle& style) {
  Answer a;
  const Reading& r = o.reading;
  // The numbers as given; a reading made of numbers alone shows them as
  // the shortest decimals that are those numbers.
  const std::string temperature =
      o.temperatureText.empty() ? DecimalText(r.temperature) : o.temperatureText;
  const std::string wind = o.windText.empty() ? DecimalText(r.windSpeed) : o.windText;
  const AnswerInput in{temperature, r.tempUnit, wind,
                       o.windText.empty() ? SpeedUnitOf(r.windUnit) : o.windUnit};
  const AnswerTexts texts = PrepareAnswerTexts(style, o.index);
  ChillAnswer chill;
  chill.result = o.range;
  if (chill.result == ReadingResult::kShown) chill = AnswerOf(r, o.index);
  if (chill.result != ReadingResult::kShown) {
    a.err = std::string(kProgramName) + ": " + RangeErrorText(texts, in, chill.result) + "\n";
    a.status = 2;
    return a;
  }
  if (o.format == AnswerFormat::kJson) {
    AppendJson(a.out, texts, in, chill);
  } else {
    AppendSentence(a.out, texts, in, chill);
  }
  return a;
}

}  // namespace

ChillAnswer AnswerOf(const Reading& r, ChillIndex index) {
  ChillAnswer a;
  CalcState state;
  a.result = ReadingState(r, state);
  if (a.result != ReadingResult::kShown) return a;
  if (index == ChillIndex::kSiplePassel) {
    const Chill chill = ReadoutChill(state);
    a.chill = ShownNumber(chill.value);
    a.freezing = chill.freezing;
    return a;
  }
  const bool kph = r.windUnit == WindUnit::kKph;
  const float c = r.tempUnit == TempUnit::kCelsius
                      ? WindChill2001C(r.temperature, kph ? r.windSpeed : MphToKph(r.windSpeed))
                      : WindChill2001F(r.temperature, kph ? KphToMph(r.windSpeed) : r.windSpeed);
  a.chill = static_cast<int>(c);
  a.freezing = AtOrBelowFreezing(c, r.tempUnit);
  a.risk = RiskOf(r);
  return a;
}

AnswerTexts PrepareAnswerTexts(const AnswerStyle& style, ChillIndex index) {
  AnswerTexts t;
  t.style = style;
  t.index = index;
  for (const TempScale& scale : kTempScales) {
    t.tempSymbol[static_cast<std::size_t>(scale.unit)] =
        EncodePlainText(scale.symbol, style.glyphs);
  }
  // The sentence's words, from the sentence itself: its parts with the
  // numbers left out.
  for (const TempScale& temp : kTempScales) {
    const auto tu = static_cast<std::size_t>(temp.unit);
    for (const SpeedScale& speed : kSpeedScales) {
      const auto su = static_cast<std::size_t>(speed.unit);
      std::string head;
      AppendReadoutHead(head, "", t.tempSymbol[tu], "\x01", speed.sentence);
      const std::size_t wind = head.find('\x01');
      t.afterTemperature[tu][su] = MakePiece(std::string_view(head).substr(0, wind));
      t.afterWind[tu][su] = MakePiece(std::string_view(head).substr(wind + 1));
    }
    t.afterChill[tu] = MakePiece(" " + t.tempSymbol[tu]);
  }
  std::size_t k = 0;
  for (int n = -128; n <= 127; ++n, ++k) {
    t.numberSizes[k] =
        static_cast<std::uint8_t>(WriteInt(t.numbers[k].data(), n) - t.numbers[k].data());
  }
  for (const RiskBand& band : kRiskBands) {
    if (band.risk == Risk::kNone) continue;
    AppendRisk(t.riskClause[static_cast<std::size_t>(band.risk)], RiskAnswer{band.risk, false});
  }
  AppendRisk(t.soonerClause, RiskAnswer{Risk::kVeryHigh, true});
  if (style.color) {
    // Yellow on red, as the readout shows a result at or below freezing.
    t.freezingOn = Sgr(kYellow, kRed);
    t.colorOff = "\x1b[0m";
  }
  return t;
}

char* WriteSentence(char* p, const AnswerTexts& t, const AnswerInput& in, ChillAnswer a) {
  const auto tu = static_cast<std::size_t>(in.tempUnit);
  const auto su = static_cast<std::size_t>(in.windUnit);
  p = Put(p, in.temperature);
  p = Put(p, t.afterTemperature[tu][su]);
  p = Put(p, in.wind);
  p = Put(p, t.afterWind[tu][su]);
  const bool colored = a.freezing && t.style.color;
  if (colored) p = Put(p, t.freezingOn);
  if (a.chill >= -128 && a.chill <= 127) {
    const int from = a.chill + 128;
    const auto n = static_cast<std::size_t>(from);
    std::memcpy(p, t.numbers[n].data(), 4);
    p += t.numberSizes[n];
  } else {
    p = WriteInt(p, a.chill);
  }
  p = Put(p, t.afterChill[tu]);
  if (colored) p = Put(p, t.colorOff);
  if (t.index == ChillIndex::k2001 && a.risk.risk != Risk::kNone) {
    const std::string& clause =
        a.risk.sooner ? t.soonerClause : t.riskClause[static_cast<std::size_t>(a.risk.risk)];
    p = std::copy(clause.begin(), clause.end(), p);
  }
  *p++ = '\n';
  return p;
}

void AppendSentence(std::string& out, const AnswerTexts& t, const AnswerInput& in,
                    const ChillAnswer& a) {
  const std::size_t start = out.size();
  out.resize(start + SentenceRoom(in));
  char* end = WriteSentence(out.data() + start, t, in, a);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendJson(std::string& out, const AnswerTexts& t, const AnswerInput& in,
                const ChillAnswer& a) {
  out.append("{\"temperature\": ").append(in.temperature);
  out.append(", \"temperature_unit\": \"").append(ScaleOf(in.tempUnit).code);
  out.append("\", \"wind_speed\": ").append(in.wind);
  out.append(", \"wind_unit\": \"").append(ScaleOf(in.windUnit).code);
  out.append("\", \"wind_chill\": ");
  AppendInt(out, a.chill);
  if (t.index == ChillIndex::kSiplePassel) {
    out.append(", \"index\": \"siple-passel\"}\n");
    return;
  }
  out.append(", \"index\": \"2001\", \"risk\": ");
  const RiskBand& band = BandOf(a.risk.risk);
  if (a.risk.risk == Risk::kNone) {
    out.append("null");
  } else {
    out.append("\"").append(band.name).append("\"");
  }
  out.append(", \"frostbite_minutes\": ");
  if (band.fromMinutes < 0) {
    out.append("null");
  } else {
    out.push_back('[');
    AppendInt(out, band.fromMinutes);
    out.append(", ");
    AppendInt(out, band.toMinutes);
    out.push_back(']');
  }
  out.append("}\n");
}

std::string RangeErrorText(const AnswerTexts& t, const AnswerInput& in, ReadingResult result) {
  std::string text;
  if (result == ReadingResult::kTemperatureOutOfRange) {
    const std::string& unit = t.tempSymbol[static_cast<std::size_t>(in.tempUnit)];
    text.append("temperature ").append(in.temperature).append(" ").append(unit);
    text.append(" is out of range (").append(DecimalText(kTempMin)).append(" to ");
    text.append(DecimalText(ScaleOf(in.tempUnit).max)).append(" ").append(unit).append(")");
    return text;
  }
  const std::string_view unit = ScaleOf(in.windUnit).symbol;
  text.append("wind speed ").append(in.wind).append(" ").append(unit);
  text.append(" is out of range (0 to ").append(SpeedLimitText(in.windUnit)).append(" ");
  text.append(unit).append(")");
  return text;
}

Answer RunAnswer(const Options& o, const AnswerStyle& style) {
  switch (o.command) {
    case Command::kHelp: return Answer{Usage(style.windows), "", 0};
    case Command::kVersion: return Answer{VersionText(style), "", 0};
    case Command::kOneShot: {
      Answer a = OneShot(o, style);
      if (a.status == 2) a.err += std::string("Try '") + kProgramName + " --help'.\n";
      return a;
    }
    case Command::kChart: return ChartText(o, style);
    case Command::kUsageError:
      return Answer{
          "", std::string(kProgramName) + ": " + o.error + "\nTry '" + kProgramName + " --help'.\n",
          2};
    case Command::kFullScreen:
    case Command::kPlain:
    case Command::kBatch: break;
  }
  return Answer{"", "", 0};
}

}  // namespace glacialis
