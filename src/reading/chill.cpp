/*
 * Turns a reading into the answer shown for one of two indexes. The screen's index goes through
 * ReadingState, which checks the ranges and fills a CalcState for ReadoutChill. The 2001 index
 * skips that state and works from the reading itself, so its wind is never raised to the calm
 * setting.
 */
#include "reading/chill.h"

#include <cmath>

#include "arith/wind_chill.h"

namespace glacialis {

ReadingResult ReadingState(const Reading& reading, CalcState& state) {
  const TempScale& temp = ScaleOf(reading.tempUnit);
  const WindScale& wind = ScaleOf(reading.windUnit);
  // Negated so that a NaN, which fails both comparisons, is refused too.
  if (!(reading.temperature >= kTempMin && reading.temperature <= temp.max)) {
    return ReadingResult::kTemperatureOutOfRange;
  }
  if (!(reading.windSpeed >= 0 && reading.windSpeed <= wind.max)) {
    return ReadingResult::kWindOutOfRange;
  }
  // Nothing is written until both checks have passed, so a refused reading leaves `state` as it
  // was.
  state.tempUnit = reading.tempUnit;
  state.windUnit = reading.windUnit;
  state.tempMax = temp.max;
  state.windMax = wind.max;
  state.windMin = wind.calm;
  state.temperature = reading.temperature;
  state.windSpeed = reading.windSpeed <= wind.calm ? wind.calm : reading.windSpeed;
  return ReadingResult::kShown;
}

int ShownNumber(float value) { return static_cast<int>(FieldWhole(value)); }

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
  // The risk takes Celsius, from the whole number shown and not from `c`: -18 F is -27.8 C, passed
  // as -28.
  const int chillCelsius =
      celsius ? a.chill : static_cast<int>(std::lround(CelsiusOfFahrenheit(a.chill)));
  a.risk = RiskOfChill(chillCelsius, kph);
  return a;
}

}  // namespace

ChillAnswer AnswerOf(const Reading& r, ChillIndex index) {
  if (index == ChillIndex::k2001) return Answer2001(r);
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
  return Answer2001(r);
}

}  // namespace glacialis
