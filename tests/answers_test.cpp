// The command line's answers in process: the 2001 index over every whole
// reading, against the agencies' formulas worked out here in long double
// and rounded once (halves away from zero), as their charts round.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cli/answers.h"

using namespace glacialis;

namespace {

int ChillOf(const Answer& a) {
  const std::size_t at = a.out.find("\"wind_chill\": ");
  return at == std::string::npos ? 9999 : std::stoi(a.out.substr(at + 14));
}

Answer Json2001(float t, TempUnit tu, float v, WindUnit wu) {
  Options o;
  o.command = Command::kOneShot;
  o.format = AnswerFormat::kJson;
  o.index = ChillIndex::k2001;
  o.reading = Reading{t, tu, v, wu};
  return RunAnswer(o, AnswerStyle{});
}

TEST(Answers, The2001IndexIsEachAgencysFormulaRoundedOnce) {
  int cases = 0;
  // NWS: T in F, V in mph; the index is defined above 3 mph.
  for (int t = -40; t <= 50; ++t) {
    for (int v = 0; v <= 40; ++v) {
      const long double p = std::pow(static_cast<long double>(v), 0.16L);
      const long double w = 35.74L + 0.6215L * t - 35.75L * p + 0.4275L * t * p;
      const long want = v <= 3 ? t : std::lround(w);
      EXPECT_EQ(ChillOf(Json2001(static_cast<float>(t), TempUnit::kFahrenheit,
                                 static_cast<float>(v), WindUnit::kMph)),
                want)
          << t << " F at " << v << " mph";
      ++cases;
    }
  }
  // Environment Canada: T in C, V in km/h; defined above 4.8 km/h.
  for (int t = -40; t <= 10; ++t) {
    for (int v = 0; v <= 64; ++v) {
      const long double p = std::pow(static_cast<long double>(v), 0.16L);
      const long double w = 13.12L + 0.6215L * t - 11.37L * p + 0.3965L * t * p;
      const long want = v <= 4 ? t : std::lround(w);
      EXPECT_EQ(ChillOf(Json2001(static_cast<float>(t), TempUnit::kCelsius, static_cast<float>(v),
                                 WindUnit::kKph)),
                want)
          << t << " C at " << v << " km/h";
      ++cases;
    }
  }
  EXPECT_EQ(cases, 91 * 41 + 51 * 65);
}

// A reading given as numbers alone (no text) is echoed as the shortest
// decimal that is that number, in the sentence and in JSON alike.
TEST(Answers, NumbersWithoutTextAreShownAsTheirShortestDecimals) {
  Options o;
  o.command = Command::kOneShot;
  o.reading = Reading{-2.5F, TempUnit::kCelsius, 0.1F, WindUnit::kKph};
  EXPECT_EQ(RunAnswer(o, AnswerStyle{}).out,
            "-2.5 \xC2\xB0"
            "C, wind 0.1 KPH: feels like -2 \xC2\xB0"
            "C\n");
  o.format = AnswerFormat::kJson;
  EXPECT_NE(RunAnswer(o, AnswerStyle{}).out.find("\"temperature\": -2.5,"), std::string::npos);
}

}  // namespace
