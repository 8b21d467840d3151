// Every constant is the single-precision number nearest its decimal literal,
// widened to double; each function computes in double and rounds to single
// precision once, when it returns (and q once, where it is stored).
#include "arith/wind_chill.h"

#include <cmath>

namespace glacialis {

namespace {

constexpr double kNine = 9.0F;
constexpr double kFive = 5.0F;
constexpr double kFahrenheitOffset = 32.0F;
constexpr double kKmPerMile = 1.60935F;
constexpr double kCalmMph = 4.0F;
// Miles per hour to metres per second: two different factors, one under the
// square root and one in the linear term of the index.
constexpr double kMphToMpsRoot = 0.446944F;
constexpr double kMphToMpsLinear = 0.4469444F;
constexpr double kRootCoefficient = 10.0F;
constexpr double kIndexConstant = 10.45F;
constexpr double kStillAirIndex = 22.034F;
constexpr double kSkinTemperatureF = 91.4F;

}  // namespace

float CelsiusToFahrenheit(float x) {
  return static_cast<float>(static_cast<double>(x) * kNine / kFive + kFahrenheitOffset);
}

float FahrenheitToCelsius(float x) {
  return static_cast<float>((static_cast<double>(x) - kFahrenheitOffset) * kFive / kNine);
}

float MphToKph(float x) { return static_cast<float>(static_cast<double>(x) * kKmPerMile); }

float KphToMph(float x) { return static_cast<float>(static_cast<double>(x) / kKmPerMile); }

std::int16_t RoundToInt(double x) {
  // nearbyint rounds in the current mode, which is round-to-nearest-even.
  return static_cast<std::int16_t>(std::nearbyint(x));
}

long RoundHalfAway(float value) {
  // Decided on the exact value: the fraction left after truncation is exact
  // in single precision.
  const float clamped = value > 1e9F ? 1e9F : value < -1e9F ? -1e9F : value;
  auto whole = static_cast<long>(clamped);
  const float fraction = clamped - static_cast<float>(whole);
  if (fraction >= 0.5F) ++whole;
  if (fraction <= -0.5F) --whole;
  return whole;
}

float WindChillF(float t, float v) {
  const double speed = v < kCalmMph ? kCalmMph : static_cast<double>(v);
  const double root = kRootCoefficient * std::sqrt(kMphToMpsRoot * speed);
  const double linear = kMphToMpsLinear * speed;
  const float q = static_cast<float>(((root - linear) + kIndexConstant) / kStillAirIndex);
  const double w =
      (static_cast<double>(t) - kSkinTemperatureF) * static_cast<double>(q) + kSkinTemperatureF;
  return static_cast<float>(RoundToInt(w));
}

// NWS, "Wind Chill Temperature Index" (Office of Climate, Water, and Weather
// Services, 2001): WCT = 35.74 + 0.6215 T - 35.75 V^0.16 + 0.4275 T V^0.16.
// Environment Canada's form of the same index, in its own units:
// Twc = 13.12 + 0.6215 T - 11.37 V^0.16 + 0.3965 T V^0.16. Each is computed
// in double precision and rounded once (std::round: halves away from zero).
namespace {

// One agency's form of the 2001 index: a + b T - c V^0.16 + d T V^0.16 above
// `calm`, the air temperature at and below it.
struct Index2001 {
  float calm;
  double a, b, c, d;
};

float Chill2001(const Index2001& f, float t, float v) {
  const double temperature = t;
  if (v <= f.calm) return static_cast<float>(std::round(temperature));
  const double power = std::pow(static_cast<double>(v), 0.16);
  const double wct = f.a + f.b * temperature - f.c * power + f.d * temperature * power;
  return static_cast<float>(std::round(wct));
}

constexpr Index2001 kNws{kCalm2001Mph, 35.74, 0.6215, 35.75, 0.4275};        // F, mph
constexpr Index2001 kEnvironmentCanada{0.0F, 13.12, 0.6215, 11.37, 0.3965};  // C, km/h

}  // namespace

float WindChill2001F(float t, float v) { return Chill2001(kNws, t, v); }

// Environment Canada, "Wind chill index" (its technical notes): for winds
// below 5 km/h, W = T + ((-1.59 + 0.1345 T) / 5) V, the value its archive
// publishes for such hours; in calm the air temperature.
float WindChill2001C(float t, float v) {
  if (v > 0.0F && v < kLightWind2001Kph) {
    const double temperature = t;
    const double w = temperature + ((-1.59 + 0.1345 * temperature) / 5.0) * static_cast<double>(v);
    return static_cast<float>(std::round(w));
  }
  return Chill2001(kEnvironmentCanada, t, v);
}

}  // namespace glacialis
