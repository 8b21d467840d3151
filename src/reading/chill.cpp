#include "reading/chill.h"

#include "arith/wind_chill.h"

namespace glacialis {

ReadingResult ReadingState(const Reading& reading, CalcState& state) {
  const TempScale& temp = ScaleOf(reading.tempUnit);
  const WindScale& wind = ScaleOf(reading.windUnit);
  if (!(reading.temperature >= kTempMin && reading.temperature <= temp.max)) {
    return ReadingResult::kTemperatureOutOfRange;
  }
  if (!(reading.windSpeed >= 0 && reading.windSpeed <= wind.max)) {
    return ReadingResult::kWindOutOfRange;
  }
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

ChillAnswer AnswerOf(const Reading& r, ChillIndex index) {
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
  const bool kph = r.windUnit == WindUnit::kKph;
  const float c = r.tempUnit == TempUnit::kCelsius
                      ? WindChill2001C(r.temperature, kph ? r.windSpeed : MphToKph(r.windSpeed))
                      : WindChill2001F(r.temperature, kph ? KphToMph(r.windSpeed) : r.windSpeed);
  a.chill = static_cast<int>(c);
  a.freezing = AtOrBelowFreezing(c, r.tempUnit);
  a.risk = RiskOf(r);
  return a;
}

}  // namespace glacialis
