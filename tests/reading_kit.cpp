#include "reading_kit.h"

#include "reading/chill.h"

namespace glacialis {

namespace {

void Nothing(void*, const Screen&) {}
void NoEnd(void*, const Screen&, int, std::string_view) {}
// A host that shows nothing and has no state.
constexpr HostFunctions kSilentHost = {.present = Nothing, .bell = Nothing, .end = NoEnd};

}  // namespace

ReadingResult ShowReading(Calculator& calc, const Reading& reading) {
  CalcState wanted;
  const ReadingResult result = ReadingState(reading, wanted);
  // The main screen in the reading's units, switched to as T and W switch
  // them (Calculator's start units).
  calc.startTempUnit = reading.tempUnit;
  calc.startWindUnit = reading.windUnit;
  StartCalculator(calc, Host{.functions = &kSilentHost});
  CalculatorKey(calc, CharKey(' '));  // the title's key
  if (result != ReadingResult::kShown) return result;
  calc.state.temperature = wanted.temperature;
  calc.state.windSpeed = wanted.windSpeed;
  ShowReadout(calc.con.screen, calc.state);
  return result;
}

int ShownChill(const CalcState& state) { return ShownNumber(ReadoutChill(state).value); }

}  // namespace glacialis
