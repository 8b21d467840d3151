// The library's C face (libglacialis, linked as the shared object users
// link) against the program's own doors: every reading of a grid in every
// unit, typed as a file's line, answers through the batch filter what the
// library answers for the same numbers; the wind chills the services
// publish in the fixtures; each status, the arrays and the risk's words.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch.h"
#include "cli/command_line.h"
#include "glacialis.h"

using namespace glacialis;

namespace {

struct Unit {
  int code;
  const char* typed;
};
constexpr Unit kTemperatureUnits[] = {{GLACIALIS_FAHRENHEIT, "F"}, {GLACIALIS_CELSIUS, "C"}};
constexpr Unit kWindUnits[] = {{GLACIALIS_MPH, "mph"},
                               {GLACIALIS_KPH, "kph"},
                               {GLACIALIS_MPS, "m/s"},
                               {GLACIALIS_KNOTS, "kt"}};

// The batch filter's JSON Lines for `lines`, by `index`.
std::string BatchJson(const std::string& lines, const char* index) {
  std::vector<const char*> argv = {"glacialis", "--batch", "--json", index};
  const Options o = ParseOptions(static_cast<int>(argv.size()), argv.data(), GlyphMode::kUtf8);
  BatchRun run;
  StartBatch(run, BatchOptionsOf(o), AnswerStyle{.glyphs = GlyphMode::kUtf8, .color = false});
  StartBatchFile(run, "grid");
  BatchFeed(run, lines);
  EndBatchFile(run);
  return std::string(BatchOutput(run));
}

// A record's wind chill as the library gives it: the number, NaN for null
// or an error.
double RecordChill(const std::string& record) {
  const std::size_t at = record.find("\"wind_chill\": ");
  if (at == std::string::npos) return NAN;  // an error record
  const std::string value = record.substr(at + 14);
  return value.rfind("null", 0) == 0 ? NAN : std::stod(value);
}

std::string Text(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

}  // namespace

// Temperatures from -100 to 150 by halves, winds from 0 to 130 (past every
// range), in every pair of units, by both indexes: the library's answer,
// status and all, is the batch filter's for the reading typed.
TEST(Library, EveryReadingOfTheGridIsTheFiltersAnswer) {
  for (const int index : {GLACIALIS_SIPLE_PASSEL, GLACIALIS_INDEX_2001}) {
    const char* option = index == GLACIALIS_INDEX_2001 ? "--index=2001" : "--index=siple-passel";
    for (const Unit& tu : kTemperatureUnits) {
      for (const Unit& wu : kWindUnits) {
        std::vector<std::pair<double, double>> readings;
        std::string lines;
        for (int halves = -200; halves <= 300; halves += 3) {
          for (int wind = 0; wind <= 130; wind += wind < 70 ? 1 : 7) {
            readings.emplace_back(halves / 2.0, wind + (halves % 5) / 10.0);
            lines += Text(readings.back().first) + tu.typed + " " + Text(readings.back().second) +
                     wu.typed + "\n";
          }
        }
        std::istringstream records(BatchJson(lines, option));
        std::string record;
        std::size_t k = 0;
        int differences = 0;
        int answered = 0;
        for (; std::getline(records, record) && k < readings.size(); ++k) {
          const auto [t, v] = readings[k];
          glacialis_answer a;
          const int status = glacialis_answer_of(t, v, index, tu.code, wu.code, &a);
          const double want = RecordChill(record);
          const bool same = std::isnan(want) ? std::isnan(a.wind_chill) : a.wind_chill == want;
          // The status says what the record says.
          const bool error = record.find("\"error\"") != std::string::npos;
          const bool statusSame = error ? (status == GLACIALIS_TEMPERATURE_OUT_OF_RANGE ||
                                           status == GLACIALIS_WIND_OUT_OF_RANGE)
                                        : (std::isnan(want) ? status == GLACIALIS_NO_WIND_CHILL
                                                            : status == GLACIALIS_OK);
          if (!same || !statusSame) {
            if (++differences <= 3)
              ADD_FAILURE() << option << " " << t << tu.typed << " " << v << wu.typed << ": "
                            << record << " / status " << status << ", " << a.wind_chill;
          }
          answered += status == GLACIALIS_OK;
        }
        EXPECT_EQ(k, readings.size());
        EXPECT_EQ(differences, 0) << option << " " << tu.typed << " " << wu.typed;
        EXPECT_GT(answered, 500) << option << " " << tu.typed << " " << wu.typed;
      }
    }
  }
}

// The wind chill Environment Canada publishes beside each hour of its
// archive (the fixture's rows: its light-wind formula below 5 km/h) is the
// library's, from the hour's temperature and wind.
TEST(Library, TheWindChillEnvironmentCanadaPublishes) {
  std::ifstream in(std::string(GLACIALIS_SOURCE_DIR) + "/tests/data/ec_wind_chill.csv");
  std::string line;
  std::getline(in, line);  // the header
  int compared = 0;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::string cell;
    bool quoted = false;
    for (const char c : line) {
      if (c == '"') {
        quoted = !quoted;
      } else if (c == ',' && !quoted) {
        cells.push_back(cell);
        cell.clear();
      } else if (c != '\r') {
        cell.push_back(c);
      }
    }
    cells.push_back(cell);
    if (cells.size() < 29 || cells[28].empty()) continue;
    const double chill =
        glacialis_wind_chill(std::stod(cells[10]), std::stod(cells[20]), GLACIALIS_INDEX_2001,
                             GLACIALIS_CELSIUS, GLACIALIS_KPH);
    EXPECT_EQ(chill, std::stod(cells[28])) << line;
    ++compared;
  }
  EXPECT_EQ(compared, 13);
}

TEST(Library, StatusesRisksAndWords) {
  glacialis_answer a;
  EXPECT_EQ(
      glacialis_answer_of(-25, 20, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, &a),
      GLACIALIS_OK);
  EXPECT_EQ(a.wind_chill, -37);
  EXPECT_EQ(a.freezing, 1);
  EXPECT_EQ(a.risk, GLACIALIS_RISK_HIGH);
  EXPECT_EQ(a.frostbite_min, 10);
  EXPECT_EQ(a.frostbite_max, 30);
  EXPECT_EQ(a.sooner, 0);
  // Very high in a wind over 50 km/h: sooner.
  ASSERT_EQ(
      glacialis_answer_of(-25, 60, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, &a),
      GLACIALIS_OK);
  EXPECT_EQ(a.risk, GLACIALIS_RISK_VERY_HIGH);
  EXPECT_EQ(a.sooner, 1);
  // The screen's index has no risk.
  ASSERT_EQ(
      glacialis_answer_of(30, 10, GLACIALIS_SIPLE_PASSEL, GLACIALIS_FAHRENHEIT, GLACIALIS_MPH, &a),
      GLACIALIS_OK);
  EXPECT_EQ(a.wind_chill, 16);
  EXPECT_EQ(a.risk, GLACIALIS_RISK_NONE);
  EXPECT_EQ(a.frostbite_min, -1);
  struct Row {
    double t, v;
    int index, tu, wu, status;
  };
  const Row rows[] = {
      {60, 10, GLACIALIS_SIPLE_PASSEL, GLACIALIS_FAHRENHEIT, GLACIALIS_MPH,
       GLACIALIS_NO_WIND_CHILL},
      {15, 10, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, GLACIALIS_NO_WIND_CHILL},
      {NAN, 10, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, GLACIALIS_MISSING},
      {-5, NAN, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, GLACIALIS_MISSING},
      {-41, 10, GLACIALIS_SIPLE_PASSEL, GLACIALIS_FAHRENHEIT, GLACIALIS_MPH,
       GLACIALIS_TEMPERATURE_OUT_OF_RANGE},
      {141, 10, GLACIALIS_SIPLE_PASSEL, GLACIALIS_FAHRENHEIT, GLACIALIS_MPH,
       GLACIALIS_TEMPERATURE_OUT_OF_RANGE},
      {-71, 10, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH,
       GLACIALIS_TEMPERATURE_OUT_OF_RANGE},
      {-5, -1, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, GLACIALIS_WIND_OUT_OF_RANGE},
      {-5, 201, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH,
       GLACIALIS_WIND_OUT_OF_RANGE},
      {-5, 40.01, GLACIALIS_SIPLE_PASSEL, GLACIALIS_CELSIUS, GLACIALIS_MPH,
       GLACIALIS_WIND_OUT_OF_RANGE},
      {-5, -0.0, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, GLACIALIS_OK},  // calm
      {-5, 10, 2, GLACIALIS_CELSIUS, GLACIALIS_KPH, GLACIALIS_INVALID_ARGUMENT},
      {-5, 10, GLACIALIS_INDEX_2001, 2, GLACIALIS_KPH, GLACIALIS_INVALID_ARGUMENT},
      {-5, 10, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, 4, GLACIALIS_INVALID_ARGUMENT},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(glacialis_answer_of(r.t, r.v, r.index, r.tu, r.wu, &a), r.status)
        << r.t << " " << r.v;
    EXPECT_EQ(std::isnan(a.wind_chill), r.status != GLACIALIS_OK) << r.t << " " << r.v;
    EXPECT_EQ(std::isnan(glacialis_wind_chill(r.t, r.v, r.index, r.tu, r.wu)),
              r.status != GLACIALIS_OK);
  }
  EXPECT_EQ(
      glacialis_answer_of(-5, 10, GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH, nullptr),
      GLACIALIS_INVALID_ARGUMENT);
  // The limits, as the ranges above.
  double lowest = 0, highest = 0, wind = 0;
  ASSERT_EQ(glacialis_limits(GLACIALIS_INDEX_2001, GLACIALIS_FAHRENHEIT, GLACIALIS_KNOTS, &lowest,
                             &highest, &wind),
            GLACIALIS_OK);
  EXPECT_EQ(lowest, -94);
  EXPECT_EQ(highest, 140);
  EXPECT_EQ(wind, 108);
  ASSERT_EQ(glacialis_limits(GLACIALIS_SIPLE_PASSEL, GLACIALIS_CELSIUS, GLACIALIS_MPS, &lowest,
                             &highest, &wind),
            GLACIALIS_OK);
  EXPECT_EQ(lowest, -40);
  EXPECT_EQ(highest, 60);
  EXPECT_NEAR(wind, 64 / 3.6, 1e-12);
  EXPECT_EQ(glacialis_limits(3, 0, 0, &lowest, &highest, &wind), GLACIALIS_INVALID_ARGUMENT);
  // The bands' words, in English and French.
  EXPECT_STREQ(glacialis_risk_name(GLACIALIS_RISK_VERY_HIGH, "en"), "very high");
  EXPECT_STREQ(glacialis_risk_name(GLACIALIS_RISK_VERY_HIGH, "fr"),
               "tr\xC3\xA8s \xC3\xA9lev\xC3\xA9");
  EXPECT_STREQ(glacialis_risk_name(GLACIALIS_RISK_HIGH, nullptr), "high");
  EXPECT_STREQ(glacialis_risk_name(GLACIALIS_RISK_HIGH, "de"), "high");
  EXPECT_STREQ(glacialis_risk_meaning(GLACIALIS_RISK_HIGH, "fr_CA.UTF-8"),
               "la peau peut geler en 10 \xC3\xA0 30 minutes");
  EXPECT_STREQ(glacialis_risk_meaning(GLACIALIS_RISK_LOW, "en"), "");
  EXPECT_EQ(glacialis_risk_name(GLACIALIS_RISK_NONE, "en"), nullptr);
  EXPECT_EQ(glacialis_risk_name(7, "en"), nullptr);
  EXPECT_STREQ(glacialis_version(), "1.1.0");
}

// The arrays answer each reading as one at a time does, in place too, in
// double and in float.
TEST(Library, ArraysAnswerEachReading) {
  std::vector<double> t = {-25, 60, NAN, -5, -40, -10};
  std::vector<double> v = {20, 10, 10, 300, 0, 4};
  std::vector<double> out(t.size());
  ASSERT_EQ(glacialis_wind_chill_array(t.size(), t.data(), v.data(), out.data(),
                                       GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH),
            GLACIALIS_OK);
  std::vector<float> tf(t.begin(), t.end());
  std::vector<float> vf(v.begin(), v.end());
  ASSERT_EQ(glacialis_wind_chill_arrayf(tf.size(), tf.data(), vf.data(), tf.data(),
                                        GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH),
            GLACIALIS_OK);
  for (std::size_t k = 0; k < t.size(); ++k) {
    const double one =
        glacialis_wind_chill(t[k], v[k], GLACIALIS_INDEX_2001, GLACIALIS_CELSIUS, GLACIALIS_KPH);
    EXPECT_TRUE(std::isnan(one) ? std::isnan(out[k]) : out[k] == one) << k;
    EXPECT_TRUE(std::isnan(one) ? std::isnan(tf[k]) : tf[k] == static_cast<float>(one)) << k;
  }
  EXPECT_EQ(out[0], -37);
  EXPECT_EQ(out[5], -12);  // the light-wind formula
  ASSERT_EQ(glacialis_wind_chill_array(v.size(), v.data(), v.data(), v.data(), GLACIALIS_INDEX_2001,
                                       GLACIALIS_CELSIUS, GLACIALIS_KPH),
            GLACIALIS_OK);  // in place, the same array for both
  EXPECT_EQ(glacialis_wind_chill_array(1, nullptr, v.data(), out.data(), GLACIALIS_INDEX_2001,
                                       GLACIALIS_CELSIUS, GLACIALIS_KPH),
            GLACIALIS_INVALID_ARGUMENT);
  EXPECT_EQ(glacialis_wind_chill_array(0, nullptr, nullptr, nullptr, GLACIALIS_INDEX_2001,
                                       GLACIALIS_CELSIUS, GLACIALIS_KPH),
            GLACIALIS_OK);
  out.assign(1, 7);
  EXPECT_EQ(glacialis_wind_chill_array(1, t.data(), v.data(), out.data(), 9, GLACIALIS_CELSIUS,
                                       GLACIALIS_KPH),
            GLACIALIS_INVALID_ARGUMENT);
  EXPECT_EQ(out[0], 7);  // nothing written
}
