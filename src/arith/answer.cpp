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
  if (!(r.temperature <= ScaleOf(r.tempUnit).max)) {  // 10 C, 50 F
    a.warm = true;
    return a;
  }
  const double wind = r.windSpeed;
  const double kph = r.windUnit == WindUnit::kKph ? wind : KphOfMph(wind);
  const double mph = r.windUnit == WindUnit::kMph ? wind : MphOfKph(wind);
  const float c = celsius ? WindChill2001C(r.temperature, static_cast<float>(kph))
                          : WindChill2001F(r.temperature, static_cast<float>(mph));
  a.chill = static_cast<int>(c);
  a.freezing = AtOrBelowFreezing(c, r.tempUnit);
  const int chillCelsius =
      celsius ? a.chill : static_cast<int>(std::lround(CelsiusOfFahrenheit(a.chill)));
  a.risk = RiskOfChill(chillCelsius, kph);
  return a;
}

}  // namespace

ChillAnswer AnswerOf(const Reading& r, ChillIndex index) {
  if (index == ChillIndex::k2001) return Answer2001(r);
  ChillAnswer a;
  float temperature = 0;
  float windSpeed = 0;
  a.result = ScreenValues(r, temperature, windSpeed);
  if (a.result != ReadingResult::kShown) return a;
  const ReadoutValue chill = ReadoutChillOf(temperature, r.tempUnit, windSpeed, r.windUnit);
  a.chill = static_cast<int>(RoundHalfAway(chill.value));
  a.freezing = chill.freezing;
  return a;
}

}  // namespace glacialis
