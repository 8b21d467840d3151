#include "calc/reading.h"

#include "calc/layout.h"
#include "console/console.h"

namespace glacialis {

namespace {

void Nothing(void*, const Screen&) {}
void NoEnd(void*, const Screen&, int, std::string_view) {}

}  // namespace

ReadingResult ShowReading(Calculator& calc, const Reading& reading) {
  // The main screen in the reading's units, switched to as T and W switch
  // them (Calculator's start units).
  calc.startTempUnit = reading.tempUnit;
  calc.startWindUnit = reading.windUnit;
  StartCalculator(calc, Host{.present = Nothing, .bell = Nothing, .end = NoEnd});
  CalculatorKey(calc, CharKey(' '));  // the title's key
  CalcState& state = calc.state;
  if (!(reading.temperature >= kTempMin && reading.temperature <= state.tempMax)) {
    return ReadingResult::kTemperatureOutOfRange;
  }
  if (!(reading.windSpeed >= 0 && reading.windSpeed <= state.windMax)) {
    return ReadingResult::kWindOutOfRange;
  }
  state.temperature = reading.temperature;
  state.windSpeed = reading.windSpeed <= state.windMin ? state.windMin : reading.windSpeed;
  ShowReadout(calc.con.screen, state);
  return ReadingResult::kShown;
}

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

int ShownChill(const CalcState& state) { return ShownNumber(ReadoutChill(state).value); }

int ShownNumber(float value) { return static_cast<int>(FieldWhole(value)); }

}  // namespace glacialis
