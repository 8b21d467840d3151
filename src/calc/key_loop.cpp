#include "calc/key_loop.h"

#include "arith/wind_chill.h"
#include "calc/calc_state.h"
#include "console/console.h"

namespace {

constexpr int kBlack = 0;
constexpr int kLightGrey = 7;
// Below these a converted wind speed snaps to the calm setting.
constexpr float kCalmBelowKph = 7;
constexpr float kCalmBelowMph = 5;

// One step of a value from its nearest whole number; at a limit the value is
// set to the limit and the bell rings without a redraw.
void Step(Console& con, const CalcState& state, float& value, int delta, float limit) {
  value = static_cast<float>(RoundToInt(value) + delta);
  if (delta < 0 ? value < limit : value > limit) {
    value = limit;
    Beep(con);
  } else {
    ShowReadout(con, state);
  }
}

void WriteLabel(Console& con, int row, Text label) {
  MoveCursor(con, row, 41);
  PutLine(con, label);
}

void SwitchTemperatureScale(Console& con, CalcState& state) {
  const bool toCelsius = state.tempUnit == 0;
  state.tempUnit = toCelsius ? 1 : 0;
  state.tempMax = toCelsius ? 10 : 50;
  const Text label = toCelsius ? "\xF8"
                                 "C."
                               : "\xF8"
                                 "F.";
  SetColors(con, kBlack, kLightGrey);
  WriteLabel(con, 6, label);
  WriteLabel(con, 14, label);
  state.temperature =
      toCelsius ? FahrenheitToCelsius(state.temperature) : CelsiusToFahrenheit(state.temperature);
  ShowReadout(con, state);
}

void SwitchWindUnit(Console& con, CalcState& state) {
  const bool toKph = state.windUnit == 0;
  state.windUnit = toKph ? 1 : 0;
  state.windMax = toKph ? 64 : 40;
  state.windMin = toKph ? 6 : 4;
  SetColors(con, kBlack, kLightGrey);
  WriteLabel(con, 10, toKph ? "KPH" : "MPH");
  state.windSpeed = toKph ? MphToKph(state.windSpeed) : KphToMph(state.windSpeed);
  if (state.windSpeed < (toKph ? kCalmBelowKph : kCalmBelowMph)) state.windSpeed = state.windMin;
  ShowReadout(con, state);
}

bool IsKey(KeyPress key, std::uint8_t upper) {
  return key.length == 1 && (key.codes[0] == upper || key.codes[0] == upper + ('a' - 'A'));
}

}  // namespace

KeyPress ReadKeyPress(Console& con) {
  KeyPress key;
  while (key.length == 0) key = PollKey(con);
  return key;
}

bool HandleKey(Console& con, CalcState& state, KeyPress key) {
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
    return false;
  } else if (IsKey(key, 'T')) {
    SwitchTemperatureScale(con, state);
  } else if (IsKey(key, 'W')) {
    SwitchWindUnit(con, state);
  } else {
    Beep(con);
  }
  return true;
}

void RunKeyLoop(Console& con, CalcState& state) {
  for (;;) {
    if (!HandleKey(con, state, ReadKeyPress(con))) ExitToShell(con);
  }
}

void ExitToShell(Console& con) {
  ResetTextWindow(con);
  SetColors(con, 7, 0, 0);
  ClearScreen(con);
  EndProgram(con);
}
