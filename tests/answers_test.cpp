// The command line's answers in process: the 2001 index over every whole
// reading, against the agencies' formulas worked out here in long double
// and rounded once (halves away from zero), as their charts round.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "calc/readout_text.h"
#include "cli/chart.h"
#include "cli/command_line.h"
#include "reading/json.h"
#include "reading/reading_text.h"
#include "reading/risk_words.h"
#include "reading/sentence.h"
#include "reading/unit_words.h"
#include "reading_kit.h"
#include "words/quote.h"

using namespace glacialis;

namespace {

int ChillOf(const Answer& a) {
  const std::size_t at = a.out.find("\"wind_chill\": ");
  return at == std::string::npos ? 9999 : std::stoi(a.out.substr(at + 14));
}

Answer Json2001(float t, TempUnit tu, float v, WindUnit wu) {
  return NumbersAnswer(Reading{t, tu, v, wu}, ChillIndex::k2001, AnswerFormat::kJson,
                       AnswerStyle{});
}

// Each agency's rule worked out here apart, in long double: the NWS's in F
// and mph (the air temperature at 3 mph and below), Environment Canada's in
// C and km/h (its light-wind formula below 5 km/h, the air temperature in
// calm), each rounded once.
long NwsChill(long double t, long double mph) {
  if (mph <= 3) return std::lround(t);
  const long double p = std::pow(mph, 0.16L);
  return std::lround(35.74L + 0.6215L * t - 35.75L * p + 0.4275L * t * p);
}
long CanadaChill(long double t, long double kph) {
  if (kph == 0) return std::lround(t);
  if (kph < 5) return std::lround(t + ((-1.59L + 0.1345L * t) / 5) * kph);
  const long double p = std::pow(kph, 0.16L);
  return std::lround(13.12L + 0.6215L * t - 11.37L * p + 0.3965L * t * p);
}

TEST(Answers, The2001IndexIsEachAgencysFormulaRoundedOnce) {
  int cases = 0;
  // Every whole reading of the screen's ranges, then every seventh up to
  // the 2001 index's own (-94 F and 125 mph, -70 C and 200 km/h).
  for (const int step : {1, 7}) {
    const bool wide = step != 1;
    for (int t = wide ? -94 : -40; t <= 50; t += step) {
      for (int v = 0; v <= (wide ? 125 : 40); v += step) {
        EXPECT_EQ(ChillOf(Json2001(static_cast<float>(t), TempUnit::kFahrenheit,
                                   static_cast<float>(v), WindUnit::kMph)),
                  NwsChill(t, v))
            << t << " F at " << v << " mph";
        ++cases;
      }
    }
    for (int t = wide ? -70 : -40; t <= 10; t += step) {
      for (int v = 0; v <= (wide ? 200 : 64); v += step) {
        EXPECT_EQ(ChillOf(Json2001(static_cast<float>(t), TempUnit::kCelsius, static_cast<float>(v),
                                   WindUnit::kKph)),
                  CanadaChill(t, v))
            << t << " C at " << v << " km/h";
        ++cases;
      }
    }
  }
  EXPECT_EQ(cases, 91 * 41 + 51 * 65 + 21 * 18 + 12 * 29);
  // A wind in the other unit by the international mile, exactly: 13.5 mph
  // is 21.726 km/h, where 5.5 C gives 1.5000003 before its rounding.
  EXPECT_EQ(ChillOf(Json2001(5.5F, TempUnit::kCelsius, 13.5F, WindUnit::kMph)), 2);
}

// A reading given as numbers alone (no text) is echoed as the shortest
// decimal that is that number, in the sentence and in JSON alike.
TEST(Answers, NumbersWithoutTextAreShownAsTheirShortestDecimals) {
  const Reading r{-2.5F, TempUnit::kCelsius, 0.1F, WindUnit::kKph};
  EXPECT_EQ(NumbersAnswer(r, ChillIndex::kSiplePassel, AnswerFormat::kSentence, AnswerStyle{}).out,
            "-2.5 \xC2\xB0"
            "C, wind 0.1 KPH: feels like -2 \xC2\xB0"
            "C\n");
  EXPECT_NE(NumbersAnswer(r, ChillIndex::kSiplePassel, AnswerFormat::kJson, AnswerStyle{})
                .out.find("\"temperature\": -2.5,"),
            std::string::npos);
}

}  // namespace

namespace {

// The answers' own arithmetic (AnswerOf, with no screen) is the screen's:
// for every reading of a grid in every pair of the screen's units, the
// same number and the same freezing colour as the readout the keys leave,
// and the same unit words as the screen shows.
// A number as typed is the float nearest to it, however many digits it
// has: strtof's correctly rounded value (the short ones by one division,
// the longer ones, where one division would round twice, otherwise).
TEST(Answers, ANumberIsTheFloatNearestToItAsTyped) {
  for (const char* text : {"30", "-5.5", "30.25", "0.1", "-39.9999999999", "49.000001",
                           // 8 or more digits, where float(digits) / 10^k is off by one
                           // unit in the last place
                           "31.505383", "18.2304068", "4.9693274", "6.187620014"}) {
    Decimal d;
    ASSERT_EQ(ReadDecimal(text, d), std::string_view(text).size()) << text;
    EXPECT_EQ(DecimalValue(d), std::strtof(text, nullptr)) << text;
  }
}

TEST(Answers, TheAnswerIsWhatTheScreenShows) {
  auto calc = std::make_unique<Calculator>();
  for (const TempUnit tu : {TempUnit::kFahrenheit, TempUnit::kCelsius}) {
    for (const WindUnit wu : {WindUnit::kMph, WindUnit::kKph}) {
      for (int halves = -90; halves <= 110; ++halves) {
        for (int tenths = 0; tenths <= 700; tenths += 5) {
          const Reading r{static_cast<float>(halves) / 2, tu, static_cast<float>(tenths) / 10, wu};
          const ChillAnswer a = AnswerOf(r, ChillIndex::kSiplePassel);
          const ReadingResult shown = ShowReading(*calc, r);
          ASSERT_EQ(a.result, shown) << r.temperature << " " << r.windSpeed;
          if (shown != ReadingResult::kShown) continue;
          ASSERT_EQ(a.chill, ShownChill(calc->state)) << r.temperature << " " << r.windSpeed;
          ASSERT_EQ(a.freezing, ReadoutChill(calc->state).freezing) << r.temperature;
        }
      }
      ReadoutParts parts;
      ASSERT_TRUE(ReadReadout(calc->con.screen, parts));
      EXPECT_EQ(parts.temperatureUnit, TempSymbol(tu));
      EXPECT_EQ(parts.windUnit, WordsOf(SpeedUnitOf(wu)).sentence);
    }
  }
}

// Environment Canada's table of bands, worked out here apart from the
// program.
std::string_view BandByTable(long index) {
  if (index > 0) return "";
  if (index >= -9) return "low";
  if (index >= -27) return "moderate";
  if (index >= -39) return "high";
  if (index >= -47) return "very high";
  if (index >= -54) return "severe";
  return "extreme";
}

std::string_view BandOfAnswer(const Reading& r) {
  return WordsOf(AnswerOf(r, ChillIndex::k2001).risk.risk).name;
}

TEST(Risk, TheBandIsEnvironmentCanadasForTheIndexInCelsius) {
  // Each edge on both sides.
  const std::pair<int, std::string_view> edges[] = {
      {1, ""},         {0, "low"},       {-9, "low"},        {-10, "moderate"},  {-27, "moderate"},
      {-28, "high"},   {-39, "high"},    {-40, "very high"}, {-47, "very high"}, {-48, "severe"},
      {-54, "severe"}, {-55, "extreme"}, {-90, "extreme"},
  };
  for (const auto& [index, band] : edges) {
    EXPECT_EQ(WordsOf(RiskOfIndex(index)).name, band) << index;
  }
  // Readings in degrees Celsius: the band of the very number the answer
  // shows, worked out apart; none in calm.
  int edgesMet = 0;
  for (int quarters = -160; quarters <= 40; ++quarters) {
    for (int kph = 0; kph <= 64; ++kph) {
      const float t = static_cast<float>(quarters) / 4;
      const Reading r{t, TempUnit::kCelsius, static_cast<float>(kph), WindUnit::kKph};
      const ChillAnswer a = AnswerOf(r, ChillIndex::k2001);
      const std::string_view want = kph == 0 ? "" : BandByTable(CanadaChill(t, kph));
      ASSERT_EQ(WordsOf(a.risk.risk).name, want) << t << " C at " << kph << " km/h";
      for (const auto& [index, band] : edges) edgesMet += a.chill == index && kph > 0 ? 1 : 0;
    }
  }
  EXPECT_GT(edgesMet, 12 * 10);  // every edge, on both sides, many times over
  // Readings in degrees Fahrenheit: the band of the answer shown, in
  // degrees Celsius (5/9 exactly, rounded), so that one sentence never says
  // two things: at 3 mph -39 F is the air temperature, and its band high.
  for (int t = -40; t <= 50; ++t) {
    for (int mph = 0; mph <= 40; ++mph) {
      const Reading r{static_cast<float>(t), TempUnit::kFahrenheit, static_cast<float>(mph),
                      WindUnit::kMph};
      const long shown = NwsChill(t, mph);
      const std::string_view want =
          mph == 0 ? "" : BandByTable(std::lround((shown - 32.0L) * 5 / 9));
      ASSERT_EQ(BandOfAnswer(r), want) << t << " F at " << mph << " mph";
    }
  }
  EXPECT_EQ(BandOfAnswer(Reading{-39, TempUnit::kFahrenheit, 3, WindUnit::kMph}), "high");
  EXPECT_EQ(BandOfAnswer(Reading{-40, TempUnit::kFahrenheit, 2.98F, WindUnit::kMph}), "very high");
  EXPECT_EQ(BandOfAnswer(Reading{-40, TempUnit::kCelsius, 4.8F, WindUnit::kKph}), "very high");
  EXPECT_EQ(BandOfAnswer(Reading{-40, TempUnit::kCelsius, 0, WindUnit::kKph}), "");
  // A very high risk comes sooner in a wind over 50 km/h, in either unit.
  EXPECT_TRUE(AnswerOf(Reading{-25, TempUnit::kCelsius, 55, WindUnit::kKph}, ChillIndex::k2001)
                  .risk.sooner);
  EXPECT_FALSE(AnswerOf(Reading{-27, TempUnit::kCelsius, 50, WindUnit::kKph}, ChillIndex::k2001)
                   .risk.sooner);
  EXPECT_EQ(AnswerOf(Reading{-40, TempUnit::kCelsius, 60, WindUnit::kKph}, ChillIndex::kSiplePassel)
                .risk.risk,
            Risk::kNone);
}

// The published cross-checks: Environment Canada's chart has -37 for -25 C
// at 20 km/h, the NWS chart -19 F for 0 F at 15 mph; a very high risk in a
// wind over 50 km/h comes sooner.
TEST(Risk, PublishedCellsAndTheirSentences) {
  const auto sentence = [](std::vector<std::string> args) {
    args.insert(args.begin(), {"glacialis", "--index=2001"});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    const Options o = ParseOptions(static_cast<int>(argv.size()), argv.data(), GlyphMode::kAscii);
    return RunAnswer(o, AnswerStyle{.glyphs = GlyphMode::kAscii, .color = false}).out;
  };
  EXPECT_EQ(
      sentence({"-25C", "20kph"}),
      "-25 C, wind 20 KPH: feels like -37 C; high risk, skin can freeze in 10 to 30 minutes\n");
  EXPECT_EQ(sentence({"0", "15"}),
            "0 F, wind 15 MPH: feels like -19 F; high risk, skin can freeze in 10 to 30 minutes\n");
  EXPECT_EQ(
      sentence({"-30C", "60kph"}),
      "-30 C, wind 60 KPH: feels like -50 C; severe risk, skin can freeze in 2 to 5 minutes\n");
  EXPECT_EQ(sentence({"-25C", "55kph"}),
            "-25 C, wind 55 KPH: feels like -43 C; very high risk, skin can freeze in 5 to 10 "
            "minutes, sooner in a wind over 50 km/h\n");
  EXPECT_EQ(sentence({"-25C", "40kph"}),
            "-25 C, wind 40 KPH: feels like -41 C; very high risk, skin can freeze in 5 to 10 "
            "minutes\n");
  EXPECT_EQ(sentence({"5C", "20kph"}), "5 C, wind 20 KPH: feels like 1 C\n");
}

// Metres per second and knots answer as the same wind typed in km/h
// (exactly 3.6 and 1.852 km/h), by both indexes, in both scales; the
// sentence echoes the unit typed.
TEST(Speeds, MetresPerSecondAndKnotsAreTheSameWindInKilometresPerHour) {
  const auto answer = [](const std::vector<std::string>& words, ChillIndex index) {
    Options o;
    o.index = index;
    o.readingWords = words;
    o.command = Command::kOneShot;
    const Answer a = RunAnswer(o, AnswerStyle{.glyphs = GlyphMode::kAscii, .color = false});
    EXPECT_EQ(a.status, 0) << a.err;
    const std::string out = a.out;
    return out.substr(out.find(':'));  // the answer, after the reading's echo
  };
  const std::pair<std::string, std::string> same[] = {
      {"5m/s", "18kph"},    {"10 mps", "36kph"}, {"2.5m/s", "9kph"},     {"17.5m/s", "63kph"},
      {"10kt", "18.52kph"}, {"25kn", "46.3kph"}, {"5 knots", "9.26kph"}, {"30kts", "55.56kph"},
      {"0kt", "0kph"},      {"3m/s", "10.8kph"},
  };
  for (const ChillIndex index : {ChillIndex::kSiplePassel, ChillIndex::k2001}) {
    for (const char* t : {"-40", "-20C", "0", "10C", "32", "50"}) {
      for (const auto& [other, kph] : same) {
        EXPECT_EQ(answer({t, other}, index), answer({t, kph}, index)) << t << " " << other;
      }
    }
  }
  Options o;
  o.readingWords = {"30", "10", "kt"};
  o.command = Command::kOneShot;
  EXPECT_EQ(RunAnswer(o, AnswerStyle{.glyphs = GlyphMode::kAscii, .color = false}).out,
            "30 F, wind 10 kt: feels like 13 F\n");
}

// The chart in m/s and in knots: each cell is the one-shot answer of its
// reading in that unit.
TEST(Speeds, TheChartInEachUnitIsItsOneShotAnswers) {
  for (const SpeedUnit su : {SpeedUnit::kMps, SpeedUnit::kKnots}) {
    for (const ChillIndex index : {ChillIndex::kSiplePassel, ChillIndex::k2001}) {
      Options chart;
      chart.command = Command::kChart;
      chart.tempUnit = TempUnit::kCelsius;
      chart.speed = su;
      chart.index = index;
      const std::string out =
          RunAnswer(chart, AnswerStyle{.glyphs = GlyphMode::kAscii, .color = false}).out;
      const std::size_t row = out.find("\n  -25 ");
      ASSERT_NE(row, std::string::npos) << out;
      const std::string line = out.substr(row + 1, out.find('\n', row + 1) - row - 1);
      const int step = ChartStep(su);
      for (int k = 1; 5 + 6 * k + 5 <= static_cast<int>(line.size()); ++k) {
        Options o;
        o.index = index;
        const std::string wind = std::to_string(k * step) + std::string(WordsOf(su).symbol);
        o.readingWords = {"-25C", wind};
        o.command = Command::kOneShot;
        const std::string one =
            RunAnswer(o, AnswerStyle{.glyphs = GlyphMode::kAscii, .color = false}).out;
        const std::string cell = line.substr(static_cast<std::size_t>(5 + 6 * k), 5);
        const std::string chill = one.substr(one.find("like ") + 5);
        EXPECT_EQ(std::stoi(cell), std::stoi(chill)) << wind;
      }
    }
  }
}

// Text in messages: printable UTF-8 stands as it is in a UTF-8 locale; any
// byte that is not a printable character is escaped: C1 controls,
// surrogates, overlong forms, code points past U+10FFFF, and in the other
// character sets every byte above 127.
TEST(Quote, OnlyPrintableCharactersStandAsTheyAre) {
  const std::tuple<std::string, GlyphMode, std::string> rows[] = {
      {"30\xc2\xb0", GlyphMode::kUtf8, "'30\xc2\xb0'"},
      {"\xed\x9f\xbf", GlyphMode::kUtf8, "'\xed\x9f\xbf'"},  // U+D7FF, just below the surrogates
      {"\xee\x80\x80", GlyphMode::kUtf8, "'\xee\x80\x80'"},  // U+E000, just above them
      {"\xc2\x85", GlyphMode::kUtf8, "$'\\302\\205'"},       // U+0085, a C1 control
      {"\xc2\x9f", GlyphMode::kUtf8, "$'\\302\\237'"},       // U+009F, the last of them
      {"\xc2\xa0", GlyphMode::kUtf8, "'\xc2\xa0'"},          // U+00A0, no-break space: printable
      {"\xed\xa0\x80", GlyphMode::kUtf8, "$'\\355\\240\\200'"},           // U+D800
      {"\xed\xbf\xbf", GlyphMode::kUtf8, "$'\\355\\277\\277'"},           // U+DFFF
      {"\xe0\x9f\xbf", GlyphMode::kUtf8, "$'\\340\\237\\277'"},           // U+07FF in three bytes
      {"\xf4\x90\x80\x80", GlyphMode::kUtf8, "$'\\364\\220\\200\\200'"},  // past U+10FFFF
      {"30\xc2\xb0", GlyphMode::kLatin1, "'30'$'\\302\\260'"},
      {"a b", GlyphMode::kAscii, "'a b'"},
  };
  for (const auto& [text, glyphs, want] : rows) EXPECT_EQ(Quote(text, glyphs), want) << want;
  EXPECT_EQ(Quote("readings.txt", GlyphMode::kUtf8, QuoteWhen::kNeeded), "readings.txt");
  EXPECT_EQ(Quote("my readings.txt", GlyphMode::kUtf8, QuoteWhen::kNeeded), "'my readings.txt'");
  // On Windows, as cmd and PowerShell take a path back.
  for (const auto& [name, want] : std::vector<std::pair<std::string, std::string>>{
           {"C:\\nosuch.csv", "C:\\nosuch.csv"},
           {"C:\\My readings\\a&b.csv", "\"C:\\My readings\\a&b.csv\""},
           {"D:\\donn\xC3\xA9"
            "es\\hiver.csv",
            "D:\\donn\xC3\xA9"
            "es\\hiver.csv"},
           {"", "\"\""},
           {"a\x1b[31mb", "\"a<1B>[31mb\""}}) {
    EXPECT_EQ(Quote(name, GlyphMode::kUtf8, QuoteWhen::kWindowsName), want) << name;
  }
  // A word for cmd's and PowerShell's readers: no bash escapes, a quote
  // doubled as PowerShell doubles it, a byte no character as <XX>.
  for (const auto& [word, glyphs, want] :
       std::vector<std::tuple<std::string, GlyphMode, std::string>>{
           {"thirty", GlyphMode::kUtf8, "'thirty'"},
           {"it's", GlyphMode::kUtf8, "'it''s'"},
           {"a\xff"
            "b",
            GlyphMode::kUtf8, "'a<FF>b'"},
           {"30\xc2\xb0", GlyphMode::kUtf8, "'30\xc2\xb0'"},
           {"30\xc2\xb0", GlyphMode::kAscii, "'30<C2><B0>'"},
           {"\x1b[2J", GlyphMode::kUtf8, "'<1B>[2J'"}}) {
    EXPECT_EQ(Quote(word, glyphs, QuoteWhen::kWindowsWord), want) << word;
  }
}

// JSON's strings: the quote, the backslash and the control bytes (C0 and
// DEL) escaped, everything else as it is, '~' and UTF-8 among them.
TEST(Json, StringsEscapeOnlyQuotesBackslashesAndControls) {
  const std::pair<std::string, std::string> rows[] = {
      {"a~b", "\"a~b\""},       {" !", "\" !\""},
      {"\"\\", "\"\\\"\\\\\""}, {std::string("\0\x1f", 2), "\"\\u0000\\u001f\""},
      {"\x7f", "\"\\u007f\""},  {"30\xc2\xb0", "\"30\xc2\xb0\""},
  };
  for (const auto& [text, want] : rows) {
    std::string out;
    AppendJsonString(out, text);
    EXPECT_EQ(out, want) << want;
  }
}

}  // namespace
