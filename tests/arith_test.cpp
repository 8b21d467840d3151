// The arithmetic against its published sample values, bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "arith/chill_array.h"
#include "arith/wind_chill.h"

using namespace glacialis;

namespace {

struct ChillCase {
  float t, v, result;
};

TEST(WindChill, SampleValues) {
  const ChillCase cases[] = {
      {30, 10, 16},
      {50, 4, 50},
      {32, 4, 32},
      {33, 4, 33},
      {-40, 40, -116},
      {0, 20, -39},
      {10, 15, -18},
      {20, 25, -15},
      {50, 40, 26},
      {-40, 4, -40},
      // Nearest to halfway among the whole inputs: w = 2.4999937, -16.4999031.
      {27, 17, 2},
      {10, 14, -16},
  };
  for (const ChillCase& c : cases) {
    EXPECT_EQ(WindChillF(c.t, c.v), c.result) << "t=" << c.t << " v=" << c.v;
  }
}

TEST(WindChill, CalmWindIsTheAirTemperature) {
  for (int t = -40; t <= 50; ++t) {
    const auto tf = static_cast<float>(t);
    EXPECT_EQ(WindChillF(tf, 0), tf);
    EXPECT_EQ(WindChillF(tf, 3.7F), tf);
    EXPECT_EQ(WindChillF(tf, 4), tf);
  }
}

std::string Shown(float x) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(x));
  return buf;
}

TEST(Conversions, ExactWhereTheLimitsRelyOnIt) {
  EXPECT_EQ(FahrenheitToCelsius(-40), -40);
  EXPECT_EQ(FahrenheitToCelsius(50), 10);
  EXPECT_EQ(CelsiusToFahrenheit(10), 50);
  EXPECT_EQ(CelsiusToFahrenheit(-40), -40);
  EXPECT_EQ(CelsiusToFahrenheit(FahrenheitToCelsius(30)), 30);
  EXPECT_EQ(KphToMph(MphToKph(5)), 5);
  EXPECT_EQ(KphToMph(MphToKph(10)), 10);
}

TEST(Conversions, ValuesToSevenDigits) {
  struct Case {
    float (*f)(float);
    float in;
    const char* out;
  };
  const Case cases[] = {
      {FahrenheitToCelsius, 30, "-1.111111"},
      {FahrenheitToCelsius, 0, "-17.77778"},
      {FahrenheitToCelsius, 16, "-8.888889"},
      {FahrenheitToCelsius, -116, "-82.22222"},
      {MphToKph, 4, "6.4374"},
      {MphToKph, 5, "8.04675"},
      {MphToKph, 10, "16.0935"},
      {MphToKph, 40, "64.374"},
      {KphToMph, 6, "3.728213"},
      {KphToMph, 7, "4.349582"},
      {KphToMph, 8, "4.970951"},
  };
  for (const Case& c : cases) EXPECT_EQ(Shown(c.f(c.in)), c.out) << "input " << c.in;
  // Round trips that come back whole only up to single precision.
  EXPECT_EQ(Shown(CelsiusToFahrenheit(FahrenheitToCelsius(0))), "-1.525879e-06");
  EXPECT_LT(CelsiusToFahrenheit(FahrenheitToCelsius(0)), 0.0F);
  EXPECT_LT(CelsiusToFahrenheit(FahrenheitToCelsius(16)), 16.0F);
  EXPECT_GT(CelsiusToFahrenheit(FahrenheitToCelsius(16)), 15.999998F);
  EXPECT_EQ(RoundToInt(CelsiusToFahrenheit(FahrenheitToCelsius(16))), 16);
}

TEST(RoundToInt, HalvesGoToEven) {
  const std::pair<double, int> cases[] = {
      {2.5, 2},        {3.5, 4},       {-2.5, -2},     {-3.5, -4},
      {0.5, 0},        {1.5, 2},       {2.4999999, 2}, {-1.52587890625e-6, 0},
      {15.999999, 16}, {-200.5, -200},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(RoundToInt(in), out) << in;
}

// The National Weather Service's published Wind Chill Chart (2001), rows
// of air temperature in degrees Fahrenheit against winds of 5 to 40 mph.
TEST(WindChill2001, ThePublishedChart) {
  struct Row {
    float t;
    float chill[8];
  };
  const Row chart[] = {
      {40, {36, 34, 32, 30, 29, 28, 28, 27}},
      {30, {25, 21, 19, 17, 16, 15, 14, 13}},
      {20, {13, 9, 6, 4, 3, 1, 0, -1}},
      {0, {-11, -16, -19, -22, -24, -26, -27, -29}},
      {-10, {-22, -28, -32, -35, -37, -39, -41, -43}},
      {-40, {-57, -66, -71, -74, -78, -80, -82, -84}},
  };
  for (const Row& row : chart) {
    for (int i = 0; i < 8; ++i) {
      const auto v = static_cast<float>(5 * (i + 1));
      EXPECT_EQ(WindChill2001F(row.t, v), row.chill[i]) << row.t << " F at " << v << " mph";
    }
  }
  // Defined above 3 mph only: at and below, the air temperature.
  EXPECT_EQ(WindChill2001F(30, 3), 30);
  EXPECT_EQ(WindChill2001F(-12, 0), -12);
  EXPECT_EQ(WindChill2001F(30, 10), 21);  // and 16 by the program's own index
  EXPECT_EQ(WindChillF(30, 10), 16);
}

// Environment Canada's published Wind Chill Calculation Chart: columns of
// air temperature in degrees Celsius (+5 to -40), rows of winds of 5 to 60
// km/h, as the chart gives them.
TEST(WindChill2001, EnvironmentCanadasPublishedChart) {
  const float temperatures[] = {5, 0, -5, -10, -15, -20, -25, -30, -35, -40};
  // clang-format off
  const float chart[12][10] = {
    /*  5 */ {4, -2,  -7, -13, -19, -24, -30, -36, -41, -47},
    /* 10 */ {3, -3,  -9, -15, -21, -27, -33, -39, -45, -51},
    /* 15 */ {2, -4, -11, -17, -23, -29, -35, -41, -48, -54},
    /* 20 */ {1, -5, -12, -18, -24, -30, -37, -43, -49, -56},
    /* 25 */ {1, -6, -12, -19, -25, -32, -38, -44, -51, -57},
    /* 30 */ {0, -6, -13, -20, -26, -33, -39, -46, -52, -59},
    /* 35 */ {0, -7, -14, -20, -27, -33, -40, -47, -53, -60},
    /* 40 */ {-1, -7, -14, -21, -27, -34, -41, -48, -54, -61},
    /* 45 */ {-1, -8, -15, -21, -28, -35, -42, -48, -55, -62},
    /* 50 */ {-1, -8, -15, -22, -29, -35, -42, -49, -56, -63},
    /* 55 */ {-2, -8, -15, -22, -29, -36, -43, -50, -57, -63},
    /* 60 */ {-2, -9, -16, -23, -30, -36, -43, -50, -57, -64},
  };
  // clang-format on
  for (int w = 0; w < 12; ++w) {
    const auto v = static_cast<float>(5 * (w + 1));
    for (int c = 0; c < 10; ++c) {
      EXPECT_EQ(WindChill2001C(temperatures[c], v), chart[w][c])
          << temperatures[c] << " C at " << v << " km/h";
    }
  }
  // The case: -20 C at 20 km/h is -30.48, so -30 (not -31, as the
  // Fahrenheit answer converted back and rounded again would give).
  EXPECT_EQ(WindChill2001C(-20, 20), -30);
  // Below 5 km/h Environment Canada's light-wind formula,
  // W = T + ((-1.59 + 0.1345 T) / 5) V (the value its archive publishes);
  // in calm the air temperature.
  EXPECT_EQ(WindChill2001C(-10, 4.8F), -13);  // -12.82
  EXPECT_EQ(WindChill2001C(-10, 3), -12);     // -11.76
  EXPECT_EQ(WindChill2001C(-30, 1), -31);     // -31.13
  EXPECT_EQ(WindChill2001C(5, 2), 5);         // 4.63
  EXPECT_EQ(WindChill2001C(-10.4F, 0), -10);
}

}  // namespace

// The power of the blocks' fast path (single precision), against pow,
// over every wind the 2001 index takes (3 mph to 202 km/h): within 1e-6,
// which the fast path's margin of 5e-4 about a half relies on (the
// answer's error at most 165 times the power's).
TEST(ChillArrays, ThePowerIsPowsWithinItsMargin) {
  double worst = 0;
  for (double v = 3.0; v <= 256.0; v += 0.0009765625 * 3.1) {
    const double want = std::pow(static_cast<double>(static_cast<float>(v)), 0.16);
    worst = std::fmax(worst, std::fabs(Power016(v) - want) / want);
  }
  EXPECT_LT(worst, 1e-6);
}

// The blocks round halves away from zero and send whatever is within 5e-4
// of a half, on either side, to the scalar path.
TEST(ChillArrays, ValuesNearAHalfAreTheScalarPathsToRound) {
  struct Row {
    double value;
    double rounded;
    bool near;
  };
  const Row rows[] = {
      {2.3, 2, false},         {2.7, 3, false},        {-2.3, -2, false},
      {-2.7, -3, false},       {7.0, 7, false},        {0.0, 0, false},
      {2.5 + 1e-4, 3, true},   {2.5 - 1e-4, 2, true},  {-2.5 - 1e-4, -3, true},
      {-2.5 + 1e-4, -2, true}, {0.5 - 1e-12, 0, true}, {-0.5 + 1e-12, 0, true},
      {41.4999999, 41, true},  {2.5 + 1e-3, 3, false}, {2.5 - 1e-3, 2, false},
      {-45.5, -46, true},
  };
  for (const Row& r : rows) {
    bool near = false;
    EXPECT_EQ(RoundedOrNearHalf(r.value, near), r.rounded) << r.value;
    EXPECT_EQ(near, r.near) << r.value;
  }
}

// Every reading answered in blocks is the reading answered alone
// (AnswerOfValues): random values over and past every range, the grid's
// tenths and halves (ties for the calm and light winds), NaN, in float
// and double, in place, through strides.
TEST(ChillArrays, EachAnswerIsTheReadingsAlone) {
  std::mt19937_64 random(2001);
  std::uniform_real_distribution<double> temperature(-110, 160);
  std::uniform_real_distribution<double> wind(-5, 230);
  std::vector<double> t;
  std::vector<double> v;
  for (int k = 0; k < 200000; ++k) {
    t.push_back(temperature(random));
    v.push_back(wind(random));
  }
  for (int tenths = -700; tenths <= 200; tenths += 3) {
    for (int w = 0; w <= 1100; w += 7) {
      t.push_back(tenths / 10.0);
      v.push_back(w / 10.0);
    }
  }
  t.push_back(NAN);
  v.push_back(10);
  t.push_back(-10);
  v.push_back(NAN);
  for (const ChillIndex index : {ChillIndex::k2001, ChillIndex::kSiplePassel}) {
    for (const TempUnit tu : {TempUnit::kFahrenheit, TempUnit::kCelsius}) {
      for (const SpeedUnit su :
           {SpeedUnit::kMph, SpeedUnit::kKph, SpeedUnit::kMps, SpeedUnit::kKnots}) {
        std::vector<double> out(t.size());
        WindChills<double>(t.size(), reinterpret_cast<const char*>(t.data()), sizeof(double),
                           reinterpret_cast<const char*>(v.data()), sizeof(double),
                           reinterpret_cast<char*>(out.data()), sizeof(double), index, tu, su);
        std::vector<float> tf(t.begin(), t.end());
        std::vector<float> vf(v.begin(), v.end());
        WindChills<float>(tf.size(), reinterpret_cast<const char*>(tf.data()), sizeof(float),
                          reinterpret_cast<const char*>(vf.data()), sizeof(float),
                          reinterpret_cast<char*>(tf.data()), sizeof(float), index, tu, su);
        int differences = 0;
        int answered = 0;
        for (std::size_t k = 0; k < t.size(); ++k) {
          double want = NAN;
          if (!std::isnan(t[k]) && !std::isnan(v[k])) {
            const ChillAnswer a = AnswerOfValues(t[k], tu, v[k], su, index);
            if (a.result == ReadingResult::kShown && !a.warm) want = a.chill;
          }
          float wantF = NAN;
          if (!std::isnan(vf[k]) && !std::isnan(static_cast<float>(t[k]))) {
            const ChillAnswer a = AnswerOfValues(static_cast<float>(t[k]), tu, vf[k], su, index);
            if (a.result == ReadingResult::kShown && !a.warm) wantF = static_cast<float>(a.chill);
          }
          const bool same = std::isnan(want) ? std::isnan(out[k]) : out[k] == want;
          const bool sameF = std::isnan(wantF) ? std::isnan(tf[k]) : tf[k] == wantF;
          if ((!same || !sameF) && ++differences <= 3) {
            ADD_FAILURE() << t[k] << " " << v[k] << ": " << out[k] << " / " << want << ", " << tf[k]
                          << " / " << wantF;
          }
          answered += !std::isnan(want);
        }
        EXPECT_EQ(differences, 0);
        EXPECT_GT(answered, 5000);
      }
    }
  }
  // Every other element, through strides of two.
  std::vector<double> pairs = {-25, 20, -30, 40, 15, 10};
  std::vector<double> got(6, 0);
  WindChills<double>(3, reinterpret_cast<const char*>(pairs.data()), 2 * sizeof(double),
                     reinterpret_cast<const char*>(pairs.data() + 1), 2 * sizeof(double),
                     reinterpret_cast<char*>(got.data()), 2 * sizeof(double), ChillIndex::k2001,
                     TempUnit::kCelsius, SpeedUnit::kKph);
  EXPECT_EQ(got[0], -37);
  EXPECT_EQ(got[2], -48);
  EXPECT_TRUE(std::isnan(got[4]));
  EXPECT_EQ(got[1], 0);  // untouched between
}
