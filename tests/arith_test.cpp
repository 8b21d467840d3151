// The arithmetic against its published sample values, bit for bit.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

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
