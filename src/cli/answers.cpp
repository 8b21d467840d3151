#include "cli/answers.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "arith/wind_chill.h"
#include "calc/readout_text.h"

namespace glacialis {

namespace {

constexpr const char* kVersion = GLACIALIS_VERSION;
// Yellow on red, as the readout shows a result at or below freezing (SGR
// 93 bright yellow, 41 red).
constexpr const char* kFreezingColor = "\x1b[93;41m";
constexpr const char* kResetColor = "\x1b[0m";

std::string Usage() {
  std::string u;
  u += "Usage: glacialis [OPTION]...\n";
  u += "  or:  glacialis [OPTION]... TEMPERATURE WIND\n";
  u += "A wind chill calculator. With no argument, the full-screen calculator (an\n";
  u += "80x24 or larger terminal); with a temperature and a wind speed, the wind chill.\n\n";
  u += "  TEMPERATURE  -40 to 50 F or -40 to 10 C, with a unit F or C (F, or C with\n";
  u += "               --celsius, when none is given); decimals allowed: -5C, 10.5F\n";
  u += "  WIND         0 (calm) to 40 mph or 64 km/h, with a unit mph, kph or km/h\n";
  u += "               (mph, or km/h with --kph, when none is given): 20kph\n\n";
  u += "Options:\n";
  u += "      --json          the answer as one JSON object\n";
  u += "      --chart         the wind chill chart, temperatures against wind speeds\n";
  u += "      --celsius       degrees Celsius for bare temperatures and the chart; with\n";
  u += "                      no numbers, the screen starts in degrees Celsius\n";
  u += "      --kph           kilometres per hour for bare speeds and the chart; with\n";
  u += "                      no numbers, the screen starts in kilometres per hour\n";
  u += "      --index=INDEX   siple-passel (the default, the screen's own) or 2001, the\n";
  u += "                      index of the US National Weather Service and Environment\n";
  u += "                      Canada since 2001, as in today's forecasts\n";
  u += "      --plain         the calculator as lines of text, for screen readers,\n";
  u += "                      braille displays and dumb terminals\n";
  u += "      --color[=WHEN]  colour: auto (the default), always or never\n";
  u += "  -h, --help          this help, then exit\n";
  u += "  -V, --version       the version, then exit\n";
  u += "Options may be abbreviated (--jso), and given before or after the numbers.\n\n";
  u += "Keys: Up/Down the temperature, Right/Left the wind speed, T degrees F or C,\n";
  u += "W miles or kilometres per hour, Esc ends; any other key rings the bell.\n\n";
  u += "Environment:\n";
  u += "  TERM                dumb: --plain is the default; a terminfo entry of fewer\n";
  u += "                      than 8 colours (vt100): the screen in monochrome\n";
  u += "  ESCDELAY            milliseconds a lone Esc waits for the rest of a key\n";
  u += "  NO_COLOR            set and not empty: no colour (the screen in monochrome)\n";
  u += "  CLICOLOR_FORCE      set, not empty, not 0: colour answers even into a pipe\n";
  u += "  COLORTERM           truecolor or 24bit: the screen in the exact CGA palette\n";
  u += "  LANG, LC_ALL, LC_CTYPE  the character set: UTF-8, ISO 8859-1 or ASCII\n\n";
  u += "Exit status: 0 done; 1 the terminal or a write failed; 2 a usage error; 255\n";
  u += "the input ended at the title screen.\n";
  return u;
}

std::string VersionText() {
  return std::string(kProgramName) + " " + kVersion +
         "\nCopyright (c) 2026 the Glacialis developers.\n"
         "MIT License: the full text is in " GLACIALIS_LICENSE_FILE
         ".\n"
         "This is free software: you are free to change and redistribute it.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

// The shortest decimal that reads back as `value`, without an exponent:
// the limits, and a reading given as numbers rather than as text.
std::string DecimalText(float value) {
  char buf[64] = "0";
  for (int decimals = 0; decimals <= 45; ++decimals) {
    (void)std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

std::string TempUnitText(TempUnit u) { return std::string(ScaleOf(u).symbol); }
std::string WindUnitText(WindUnit u) { return std::string(ScaleOf(u).symbol); }

struct ChillAnswer {
  int shown = 0;  // in the reading's temperature unit
  bool freezing = false;
};

// The reading on the calculator, and its wind chill by `index`. The
// screen's own index is the readout itself. The 2001 index takes the
// reading as given (no calm setting, no steps): in degrees Fahrenheit by
// the NWS formula, in degrees Celsius by Environment Canada's, each rounded
// once; a wind in the other unit is converted to the formula's, the result
// never is.
ReadingResult Compute(Calculator& calc, const Reading& r, ChillIndex index, ChillAnswer& chill) {
  const ReadingResult result = ShowReading(calc, r);
  if (result != ReadingResult::kShown) return result;
  if (index == ChillIndex::kSiplePassel) {
    chill.shown = ShownChill(calc.state);
    chill.freezing = ReadoutChill(calc.state).freezing;
    return result;
  }
  const bool kph = r.windUnit == WindUnit::kKph;
  float c = 0;
  if (r.tempUnit == TempUnit::kCelsius) {
    c = WindChill2001C(r.temperature, kph ? r.windSpeed : MphToKph(r.windSpeed));
    chill.freezing = c <= 0;
  } else {
    c = WindChill2001F(r.temperature, kph ? KphToMph(r.windSpeed) : r.windSpeed);
    chill.freezing = c <= 32;
  }
  chill.shown = static_cast<int>(c);
  return result;
}

std::string RangeError(const Calculator& calc, const Reading& r, const std::string& temperature,
                       const std::string& wind, ReadingResult result) {
  if (result == ReadingResult::kTemperatureOutOfRange) {
    const std::string unit = TempUnitText(r.tempUnit);
    return "temperature " + temperature + " " + unit + " is out of range (" +
           DecimalText(kTempMin) + " to " + DecimalText(calc.state.tempMax) + " " + unit + ")";
  }
  const std::string unit = WindUnitText(r.windUnit);
  return "wind speed " + wind + " " + unit + " is out of range (0 to " +
         DecimalText(calc.state.windMax) + " " + unit + ")";
}

std::string Colored(const std::string& text, bool freezing, const AnswerStyle& style) {
  return freezing && style.color ? kFreezingColor + text + kResetColor : text;
}

Answer OneShot(const Options& o, const AnswerStyle& style) {
  Answer a;
  const Reading& r = o.reading;
  // The numbers as given; a reading made of numbers alone shows them as
  // the shortest decimals that are those numbers.
  const std::string temperature =
      o.temperatureText.empty() ? DecimalText(r.temperature) : o.temperatureText;
  const std::string wind = o.windText.empty() ? DecimalText(r.windSpeed) : o.windText;
  auto calc = std::make_unique<Calculator>();
  ChillAnswer chill;
  const ReadingResult result = Compute(*calc, r, o.index, chill);
  if (result != ReadingResult::kShown) {
    a.err = std::string(kProgramName) + ": " +
            EncodePlainText(RangeError(*calc, r, temperature, wind, result), style.glyphs);
    a.status = 2;
    return a;
  }
  if (o.json) {
    a.out = "{\"temperature\": " + temperature + ", \"temperature_unit\": \"" +
            std::string(ScaleOf(r.tempUnit).code) + "\", \"wind_speed\": " + wind +
            ", \"wind_unit\": \"" + std::string(ScaleOf(r.windUnit).code) +
            "\", \"wind_chill\": " + std::to_string(chill.shown) + ", \"index\": \"" +
            (o.index == ChillIndex::k2001 ? "2001" : "siple-passel") + "\"}\n";
    return a;
  }
  // The screen's words and units, with the reading as given and the
  // answer; the wind chill and its unit coloured as the readout colours it.
  ReadoutParts parts;
  ReadReadout(calc->con.screen, parts);
  parts.temperature = temperature;
  parts.wind = wind;
  parts.chill = std::to_string(chill.shown);
  const std::string sentence = ReadoutSentence(parts);
  const std::string answer = parts.chill + " " + parts.temperatureUnit;
  const std::string head = sentence.substr(0, sentence.size() - answer.size());
  a.out = EncodePlainText(head, style.glyphs) +
          Colored(EncodePlainText(answer, style.glyphs), chill.freezing, style) + "\n";
  return a;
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

Answer ChartText(const Options& o, const AnswerStyle& style) {
  Answer a;
  const TempUnit tu = o.celsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  const WindUnit wu = o.kph ? WindUnit::kKph : WindUnit::kMph;
  const GlyphMode mode = style.glyphs;
  // Every fifth degree from the warmest down; winds every 5 mph or 10 km/h
  // up to the last step within the unit's limit.
  const int hottest = static_cast<int>(ScaleOf(tu).max);
  const int windStep = o.kph ? 10 : 5;
  const int windMax = static_cast<int>(ScaleOf(wu).max);
  const int windiest = windMax - windMax % windStep;
  const std::string title =
      "Wind chill in " + TempUnitText(tu) + ", wind speed in " + WindUnitText(wu) +
      (o.index == ChillIndex::k2001 ? " (2001 index, NWS and Environment Canada)\n"
                                    : " (Siple-Passel index)\n");
  std::string out = EncodePlainText(title, mode);
  // Every row alike, in every character set: the row's label in five
  // columns, then six for each wind, five for the number and one for the
  // mark (or a blank).
  out += Field(EncodePlainText(TempUnitText(tu), mode), mode) + Field("calm", mode) + " ";
  for (int v = windStep; v <= windiest; v += windStep) {
    out += Field(std::to_string(v), mode) + " ";
  }
  out += "\n";
  auto calc = std::make_unique<Calculator>();
  for (int t = hottest; t >= static_cast<int>(kTempMin); t -= 5) {
    out += Field(std::to_string(t), mode);
    for (int v = 0; v <= windiest; v += windStep) {
      ChillAnswer chill;
      const Reading r{static_cast<float>(t), tu, static_cast<float>(v), wu};
      if (Compute(*calc, r, o.index, chill) != ReadingResult::kShown) continue;
      out += Colored(Field(std::to_string(chill.shown), mode) + (chill.freezing ? "*" : " "),
                     chill.freezing, style);
    }
    out += "\n";
  }
  out += EncodePlainText(
      "* at or below freezing (32 \xF8"
      "F, 0 \xF8"
      "C)\n",
      mode);
  a.out = out;
  return a;
}

}  // namespace

Answer RunAnswer(const Options& o, const AnswerStyle& style) {
  switch (o.command) {
    case Command::kHelp: return Answer{Usage(), "", 0};
    case Command::kVersion: return Answer{VersionText(), "", 0};
    case Command::kOneShot: {
      Answer a = OneShot(o, style);
      if (a.status == 2) a.err += std::string("\nTry '") + kProgramName + " --help'.\n";
      return a;
    }
    case Command::kChart: return ChartText(o, style);
    case Command::kUsageError:
      return Answer{
          "", std::string(kProgramName) + ": " + o.error + "\nTry '" + kProgramName + " --help'.\n",
          2};
    case Command::kFullScreen:
    case Command::kPlain: break;
  }
  return Answer{"", "", 0};
}

}  // namespace glacialis
