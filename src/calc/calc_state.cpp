#include "calc/calc_state.h"

#include "calc/layout.h"

namespace glacialis {

namespace {

void WriteField(Screen& screen, ReadoutLine line, float value) {
  const ReadoutPlace& place = kReadout[line];
  MoveCursor(screen, place.row, place.fieldCol);
  PutLine(screen, FormatField(place.pattern, value));
}

}  // namespace

// The start values are those of the start units, Fahrenheit and miles per
// hour: the limits come from their rows.
void InitCalcState(CalcState& state) {
  state.temperature = 30;
  state.tempMax = ScaleOf(TempUnit::kFahrenheit).max;
  state.windSpeed = 10;
  state.windMax = ScaleOf(WindUnit::kMph).max;
  state.windMin = ScaleOf(WindUnit::kMph).calm;
}

ReadoutValue ReadoutChill(const CalcState& state, ChillFormula formula) {
  return ReadoutChillOf(state.temperature, state.tempUnit, state.windSpeed, state.windUnit,
                        formula);
}

void ShowReadout(Screen& screen, const CalcState& state) {
  SetColors(screen, kYellow, kBlack);
  WriteField(screen, kTemperatureLine, state.temperature);
  // The calm setting shows as 0 in either unit.
  WriteField(screen, kWindLine, state.windSpeed == state.windMin ? 0.0F : state.windSpeed);
  const ReadoutValue chill = ReadoutChill(state);
  SetColors(screen, kYellow, chill.freezing ? kRed : kBlack);
  WriteField(screen, kChillLine, chill.value);
}

}  // namespace glacialis
