#include "reading_kit.h"

#include "arith/answer.h"

namespace glacialis {

namespace {

void Nothing(void*, const Screen&) {}
void NoEnd(void*, const Screen&, int, std::string_view) {}
// A host that shows nothing and has no state.
constexpr HostFunctions kSilentHost = {.present = Nothing, .bell = Nothing, .end = NoEnd};

}  // namespace

ReadingResult ShowReading(Calculator& calc, const Reading& reading) {
  float temperature = 0;
  float windSpeed = 0;
  const ReadingResult result = ScreenValues(reading, temperature, windSpeed);
  // The main screen in the reading's units, switched to as T and W switch
  // them (Calculator's start units).
  calc.startTempUnit = reading.tempUnit;
  calc.startWindUnit = reading.windUnit;
  StartCalculator(calc, Host{.functions = &kSilentHost});
  CalculatorKey(calc, CharKey(' '));  // the title's key
  if (result != ReadingResult::kShown) return result;
  calc.state.temperature = temperature;
  calc.state.windSpeed = windSpeed;
  ShowReadout(calc.con.screen, calc.state);
  return result;
}

int ShownChill(const CalcState& state) {
  return static_cast<int>(RoundHalfAway(ReadoutChill(state).value));
}

}  // namespace glacialis
