/*
 * Turns one reading into a whole-degree wind chill, or into a result or flag that says why there
 * is none. Numbers in any unit enter through AnswerOfValues, which checks them against LimitsOf,
 * brings the wind to mph or km/h and hands a Reading to AnswerOf. AnswerOf sends the 2001 index to
 * Answer2001, and the screen's index through ScreenValues and then ReadoutChillOf. No state is
 * kept between calls.
 */
#include "arith/answer.h"

#include <cmath>

namespace glacialis {

ReadoutValue ReadoutChillOf(float temperature, TempUnit tempUnit, float windSpeed,
                            WindUnit windUnit, ChillFormula formula) {
  const bool celsius = tempUnit == TempUnit::kCelsius;
  const float t = celsius ? CelsiusToFahrenheit(temperature) : temperature;
  const float v = windUnit == WindUnit::kKph ? KphToMph(windSpeed) : windSpeed;
  const float chill = formula(t, v);
  return ReadoutValue{celsius ? FahrenheitToCelsius(chill) : chill,
                      AtOrBelowFreezing(chill, TempUnit::kFahrenheit)};
}

ReadingResult ScreenValues(const Reading& reading, float& temperature, float& windSpeed) {
  const TempScale& temp = ScaleOf(reading.tempUnit);
  const WindScale& wind = ScaleOf(reading.windUnit);
  // Written as a negated range test so that a NaN, which fails both comparisons, is reported as
  // out of range.
  if (!(reading.temperature >= kTempMin && reading.temperature <= temp.max)) {
    return ReadingResult::kTemperatureOutOfRange;
  }
  if (!(reading.windSpeed >= 0 && reading.windSpeed <= wind.max)) {
    return ReadingResult::kWindOutOfRange;
  }
  temperature = reading.temperature;
  windSpeed = reading.windSpeed <= wind.calm ? wind.calm : reading.windSpeed;
  return ReadingResult::kShown;
}

namespace {

ChillAnswer Answer2001(const Reading& r) {
  ChillAnswer a;
  const bool celsius = r.tempUnit == TempUnit::kCelsius;
  // A NaN temperature also ends here. The result stays kShown and chill stays 0, so a caller must
  // look at warm before it uses chill.
  if (!(r.temperature <= ScaleOf(r.tempUnit).max)) {  // 10 C, 50 F
    a.warm = true;
    return a;
  }
  const double wind = r.windSpeed;
  // Both speeds are needed: the formula takes km/h or mph by temperature unit, while the risk
  // takes km/h in either case.
  const double kph = r.windUnit == WindUnit::kKph ? wind : KphOfMph(wind);
  const double mph = r.windUnit == WindUnit::kMph ? wind : MphOfKph(wind);
  const float c = celsius ? WindChill2001C(r.temperature, static_cast<float>(kph))
                          : WindChill2001F(r.temperature, static_cast<float>(mph));
  // The cast truncates, so it relies on the formulas returning a whole degree already.
  a.chill = static_cast<int>(c);
  a.freezing = AtOrBelowFreezing(c, r.tempUnit);
  // The risk bands are in Celsius, so a Fahrenheit chill is converted after its rounding: -18 F is
  // about -27.8 C and counts as -28.
  const int chillCelsius =
      celsius ? a.chill : static_cast<int>(std::lround(CelsiusOfFahrenheit(a.chill)));
  a.risk = RiskOfChill(chillCelsius, kph);
  return a;
}

}  // namespace

namespace {

// The 2001 index's highest wind in each unit, by SpeedUnit.
constexpr int kWindLimits2001[] = {125, 200, 56, 108};

// m/s and knots in km/h by their exact factors, in double (rounded once by
// the caller).
double InScreenUnit(float v, const SpeedScale& speed) {
  return static_cast<double>(v) * speed.toScreen / speed.perScreen;
}

}  // namespace

TemperatureRange TemperatureRangeOf(ChillIndex index, TempUnit unit) {
  if (index == ChillIndex::k2001) {
    return unit == TempUnit::kCelsius ? TemperatureRange{-70, 60} : TemperatureRange{-94, 140};
  }
  return {static_cast<int>(kTempMin), static_cast<int>(ScaleOf(unit).max)};
}

TemperatureRange FileTemperatureRange(TempUnit unit) {
  return TemperatureRangeOf(ChillIndex::k2001, unit);
}

int WindLimit2001(SpeedUnit unit) { return kWindLimits2001[static_cast<int>(unit)]; }

float ScreenSpeed(float v, SpeedUnit unit) {
  const SpeedScale& speed = ScaleOf(unit);
  // Equal factors mean a ratio of one, so the speed passes through without conversion or clamping.
  if (speed.toScreen != speed.perScreen) {
    // A speed within the range as typed stays within it once rounded.
    const float windMax = ScaleOf(speed.screen).max;
    const double screen = InScreenUnit(v, speed);
    v = screen > static_cast<double>(windMax) ? windMax : static_cast<float>(screen);
  }
  return v == 0 ? 0.0F : v;  // "-0" is calm, not a negative zero
}

// Unlike ScreenSpeed this does not clamp: 56 m/s, the highest taken, becomes 201.6 km/h. The range
// therefore has to be checked in the unit given, before the conversion.
float IndexSpeed(float v, SpeedUnit unit) {
  const double screen = InScreenUnit(v, ScaleOf(unit));
  return screen == 0 ? 0.0F : static_cast<float>(screen);  // "-0" is calm
}

ReadingLimits LimitsOf(ChillIndex index, TempUnit tempUnit, SpeedUnit windUnit) {
  const SpeedScale& speed = ScaleOf(windUnit);
  const TemperatureRange file = FileTemperatureRange(tempUnit);
  if (index == ChillIndex::k2001) {
    return {static_cast<double>(file.lowest), static_cast<double>(file.highest),
            static_cast<double>(WindLimit2001(windUnit))};
  }
  // The highest temperature is the file's, not the scale's max, so that warmer readings reach the
  // warm case in AnswerOfValues. The wind limit is the screen's max converted back, unrounded.
  return {static_cast<double>(kTempMin), static_cast<double>(file.highest),
          static_cast<double>(ScaleOf(speed.screen).max) * speed.perScreen / speed.toScreen};
}

ChillAnswer AnswerOfValues(double t, TempUnit tempUnit, double v, SpeedUnit windUnit,
                           ChillIndex index) {
  const ReadingLimits limits = LimitsOf(index, tempUnit, windUnit);
  ChillAnswer a;
  if (!(t >= limits.lowest && t <= limits.highest)) {
    a.result = ReadingResult::kTemperatureOutOfRange;
    return a;
  }
  // Tested before the warm case, so 70 F with a negative wind reports the wind.
  if (!(v >= 0 && v <= limits.windHighest)) {  // -0 is calm
    a.result = ReadingResult::kWindOutOfRange;
    return a;
  }
  Reading r;
  r.tempUnit = tempUnit;
  r.windUnit = ScaleOf(windUnit).screen;
  const auto wind = static_cast<float>(v);
  r.windSpeed =
      index == ChillIndex::k2001 ? IndexSpeed(wind, windUnit) : ScreenSpeed(wind, windUnit);
  // Too warm for the screen's index: no wind chill (the 2001 index says so
  // of its own).
  if (index != ChillIndex::k2001 && t > ScaleOf(tempUnit).max) {
    a.warm = true;
    return a;
  }
  r.temperature = static_cast<float>(t);
  return AnswerOf(r, index);
}

ChillAnswer AnswerOf(const Reading& r, ChillIndex index) {
  if (index == ChillIndex::k2001) return Answer2001(r);
  ChillAnswer a;
  float temperature = 0;
  float windSpeed = 0;
  a.result = ScreenValues(r, temperature, windSpeed);
  if (a.result != ReadingResult::kShown) return a;
  const ReadoutValue chill = ReadoutChillOf(temperature, r.tempUnit, windSpeed, r.windUnit);
  // A chill of -5 F, about -20.6 C, becomes -21; freezing was settled before this rounding.
  a.chill = static_cast<int>(RoundHalfAway(chill.value));
  a.freezing = chill.freezing;
  return a;
}

}  // namespace glacialis
