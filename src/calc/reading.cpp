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

int ShownChill(const CalcState& state) { return ShownNumber(ReadoutChill(state).value); }

int ShownNumber(float value) {
  const FieldText field = FormatField(kReadout[kChillLine].pattern, value);
  int whole = 0;
  bool negative = false;
  for (char c : Text(field)) {
    if (c == '-') negative = true;
    if (c >= '0' && c <= '9') whole = whole * 10 + (c - '0');
  }
  return negative ? -whole : whole;
}

}  // namespace glacialis
