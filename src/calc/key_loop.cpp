#include "calc/key_loop.h"

#include "arith/wind_chill.h"
#include "calc/layout.h"

namespace glacialis {

namespace {

// One step of a value from its nearest whole number; at a limit the value is
// set to the limit and the bell rings without a redraw.
void Step(Console& con, const CalcState& state, float& value, int delta, float limit) {
  value = static_cast<float>(RoundToInt(value) + delta);
  if (delta < 0 ? value < limit : value > limit) {
    value = limit;
    Beep(con);
  } else {
    ShowReadout(con.screen, state);
  }
}

void WriteLabel(Screen& screen, ReadoutLine line, Text label) {
  MoveCursor(screen, kReadout[line].row, kReadout[line].labelCol);
  PutLine(screen, label);
}

void SwitchTemperatureScale(Screen& screen, CalcState& state) {
  const bool toCelsius = state.tempUnit == TempUnit::kFahrenheit;
  state.tempUnit = toCelsius ? TempUnit::kCelsius : TempUnit::kFahrenheit;
  const TempScale& scale = ScaleOf(state.tempUnit);
  state.tempMax = scale.max;
  SetColors(screen, kBlack, kLightGrey);
  WriteLabel(screen, kTemperatureLine, LabelOf(state.tempUnit));
  WriteLabel(screen, kChillLine, LabelOf(state.tempUnit));
  state.temperature =
      toCelsius ? FahrenheitToCelsius(state.temperature) : CelsiusToFahrenheit(state.temperature);
  ShowReadout(screen, state);
}

void SwitchWindUnit(Screen& screen, CalcState& state) {
  const bool toKph = state.windUnit == WindUnit::kMph;
  state.windUnit = toKph ? WindUnit::kKph : WindUnit::kMph;
  const WindScale& scale = ScaleOf(state.windUnit);
  state.windMax = scale.max;
  state.windMin = scale.calm;
  SetColors(screen, kBlack, kLightGrey);
  WriteLabel(screen, kWindLine, LabelOf(state.windUnit));
  state.windSpeed = toKph ? MphToKph(state.windSpeed) : KphToMph(state.windSpeed);
  if (state.windSpeed < scale.calmBelow) state.windSpeed = state.windMin;
  ShowReadout(screen, state);
}

bool IsKey(KeyPress key, std::uint8_t upper) {
  return key.length == 1 && (key.codes[0] == upper || key.codes[0] == upper + ('a' - 'A'));
}

}  // namespace

KeyPress ReadKeyPress(Console& con) {
  KeyPress key;
  while (key.length == 0 && !con.ended) key = PollKey(con);
  return key;
}

void HandleKey(Console& con, CalcState& state, KeyPress key) {
  const int code1 = key.codes[0];
  const int code2 = key.length > 1 ? key.codes[1] : 0;
  if (code2 == kKeyDown) {
    Step(con, state, state.temperature, -1, kTempMin);
  } else if (code2 == kKeyUp) {
    Step(con, state, state.temperature, +1, state.tempMax);
  } else if (code2 == kKeyRight) {
    Step(con, state, state.windSpeed, +1, state.windMax);
  } else if (code2 == kKeyLeft) {
    Step(con, state, state.windSpeed, -1, state.windMin);
  } else if (code1 == kKeyEsc) {
    ExitToShell(con);
  } else if (IsKey(key, 'T')) {
    SwitchTemperatureScale(con.screen, state);
  } else if (IsKey(key, 'W')) {
    SwitchWindUnit(con.screen, state);
  } else {
    Beep(con);
  }
}

void ExitToShell(Console& con) {
  ResetTextWindow(con.screen);
  SetColors(con.screen, kLightGrey, kBlack, kBlack);
  ClearScreen(con.screen);
  EndProgram(con);
}

}  // namespace glacialis
